/*
 * Turns an opened road project into an area project in place and appends texts about the changes
 * to a log. ConvertRoadProjectToArea runs the helpers in a fixed order on the project and log they
 * share: path, luminance results, generated flags, road profile, schemes, R1 lines, report
 * options. A helper that finds nothing to change adds no text, while the generated flags and the
 * profile are reset and logged on every run.
 */
#include "app/edition_conversion.h"

#include <filesystem>

#include "app/orvalite_document.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "controls/control_text.h"
#include "controls/message_format.h"
#include "model/arrangement.h"
#include "model/rep_layout.h"
#include "project/proj_data.h"
#include "road/road_profile.h"
#include "road/road_scheme.h"

namespace {

// Dialog texts of the log; 2044, 2045 and 2050 take one text.
constexpr int kTextConverted = 2044;
constexpr int kTextNewPath = 2045;
constexpr int kTextRoadLuminance = 2336;
constexpr int kTextGeneratedFlags = 2046;
constexpr int kTextRoadProfile = 2047;
constexpr int kTextRoadSchemes = 2048;
constexpr int kTextR1Lines = 2049;
constexpr int kTextR1Line = 2050;
constexpr int kTextSchemesOverview = 2051;
constexpr int kTextImax = 2052;

constexpr const char* kLineBreak = "\r\n";
constexpr const char* kEntryEnd = "\r\n\r\n";
// Paths and names fit whole into a log entry.
constexpr std::size_t kMaxEntryLength = 4096;

// A dialog text with one text argument. The text table is data, so it is
// never used as a printf format.
std::string Formatted(int textNumber, const std::string& argument) {
    return FormatMessageText(GetControlText(textNumber), {argument}, kMaxEntryLength);
}

// A document without a path, or one whose path already has the extension, is left as it is and
// nothing is logged.
void TakeConvertedPath(COrvaliteDocument& document, const CString& extension, CString& log) {
    const CString path = document.GetPathName();
    if (path.empty())
        return;
    CString converted;
    ReplaceExtension(path, extension, converted);
    if (converted == path)
        return;
    std::error_code ec;
    if (std::filesystem::exists(converted, ec)) {
        // A plain save must not replace another project of that name.
        document.ForgetPathName();
        return;
    }
    // FALSE keeps the new path out of the recent file list; no file of that name exists yet.
    document.SetPathName(converted.c_str(), FALSE);
    log += Formatted(kTextNewPath, converted) + kEntryEnd;
}

void InvalidateRoadLuminance(CProjData& project, CString& log) {
    bool any = false;
    const CListCalc& calcs = project.GetCalcs();
    for (int16_t i = 0; i < calcs.GetCount(); ++i) {
        CCalc* calc = calcs.GetAt(i);
        if (calc->GetDefinition().GetKind() != static_cast<int16_t>(CalcKind::RoadLuminance))
            continue;
        calc->Invalidate(1);
        any = true;
    }
    // One text covers all the invalidated calculations, however many there are.
    if (any)
        log += GetControlText(kTextRoadLuminance) + kEntryEnd;
}

void RemoveRoadSchemes(CProjData& project, CString& log) {
    const int16_t count = project.GetRoadSchemes().GetCount();
    if (count == 0)
        return;
    // Runs from the last scheme to the first so that a removal never shifts an index still to be
    // visited: with three schemes it removes 2, 1, 0. RemoveRoadScheme hands the scheme back and
    // it is deleted here.
    for (int16_t i = static_cast<int16_t>(count - 1); i >= 0; --i)
        delete project.RemoveRoadScheme(i);
    log += GetControlText(kTextRoadSchemes) + kEntryEnd;
}

void ConvertR1Lines(CProjData& project, CString& log) {
    bool any = false;
    const CListArr& arrs = project.GetArrs();
    for (int16_t i = 0; i < arrs.GetCount(); ++i) {
        CArr* arr = arrs.GetAt(i);
        if (arr->GetKind() != static_cast<int16_t>(ArrKind::R1Line))
            continue;
        // The heading is written only before the first R1 line found. Two such lines give the
        // heading, two name lines and one closing blank line.
        if (!any)
            log += GetControlText(kTextR1Lines) + kLineBreak;
        any = true;
        arr->SetLine(arr->GetCount1(), arr->GetSpacing1());
        log += Formatted(kTextR1Line, arr->GetName()) + kLineBreak;
    }
    if (any)
        log += kLineBreak;
}

void AdjustReport(CRepLayout& report, CString& log) {
    if (report.GetSchemesOverview()) {
        report.SetSchemesOverview(0);
        log += GetControlText(kTextSchemesOverview) + kEntryEnd;
    }
    // The four options are cleared together as soon as one is set, but only while the luminaire
    // type information is on; otherwise they keep their values.
    if (report.GetLumTypeInfo() &&
        (report.GetImax70() || report.GetImax80() || report.GetImax85() || report.GetImax90())) {
        report.SetImax70(0);
        report.SetImax80(0);
        report.SetImax85(0);
        report.SetImax90(0);
        log += GetControlText(kTextImax) + kLineBreak;
    }
}

} // namespace

// Only the last extension is replaced: "a.b.ovr" with "ova" becomes "a.b.ova". The work is done on
// a copy, so path and result may be the same string.
void ReplaceExtension(const CString& path, const CString& extension, CString& result) {
    std::filesystem::path built(path);
    built.replace_extension(extension);
    result = built.string();
}

int ConvertRoadProjectToArea(COrvaliteDocument& document, const CString& extension, CString& log) {
    CProjData& project = *document.GetProject();
    // Logged before TakeConvertedPath, which may change or drop the path, so that the entry names
    // the file that was opened.
    log += Formatted(kTextConverted, document.GetPathName()) + kEntryEnd;
    TakeConvertedPath(document, extension, log);
    InvalidateRoadLuminance(project, log);
    project.ClearRoadGeneratedFlags();
    log += GetControlText(kTextGeneratedFlags) + kEntryEnd;
    project.SetRoadProfile(CRoadProfile());
    log += GetControlText(kTextRoadProfile) + kEntryEnd;
    RemoveRoadSchemes(project, log);
    ConvertR1Lines(project, log);
    AdjustReport(project.GetRepLayout(), log);
    // The Imax entry ends in a single line break, and this one completes its blank line.
    log += kLineBreak;
    return 1;
}

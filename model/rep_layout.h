//-----------------------------------------------------------------------------
// Report layout: which components the printed report contains, the date
// format, the report language and the switches of the report's sections.
// The project and the defaults for new projects each own one.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "base/text_encoding.h"

// Holds the report settings as one date-format code, one short language text and an array of
// 16-bit switches indexed by the private Switch enum. The named accessors are thin views on that
// array, so Reset, Copy, IsEqual, Read and Write treat the switches as one block in record order.
// Read picks a version by the record's tag, overwrites the switches that version stores and then
// applies its corrections. It does not call Reset first, so switches an older record lacks keep
// what the object held before.
class CObjArchive;

// Date formats; stored values. Any other code formats like DayMonthYear.
enum class DateFormat : uint8_t {
    DayMonthYear = 0, // "%d-%m-%Y"
    MonthDayYear = 1, // "%m-%d-%Y"
};

// Longest report language code.
constexpr int kReportLanguageLength = 3;
// Diagram types of the luminaire type information.
constexpr int16_t kDiagramPolar = 1;
// A stored 2 survives Read from tag 6803 on; records 6801 and 6802 are forced to kDiagramPolar
// whatever they hold.
constexpr int16_t kDiagramCartesian = 2;

class CRepLayout {
public:
    // Write puts this tag in the header, and Read finds it again in the kVersions table, whose row
    // for it counts all 29 switches. A new tag needs its own row there, or Read returns 0 for
    // records just written.
    static constexpr int16_t kArchiveTag = 6806;
    // The lowest tag with a row in kVersions. A tag without a row makes Read return 0 before it
    // stores any field.
    static constexpr int16_t kArchiveTagOldest = 6801;
    // Number of 16-bit switches the newest record stores.
    static constexpr int kSwitchCount = 29;

    CRepLayout() { Reset(); }
    // Needs no Reset, because Copy assigns the date format, the language and the whole switch
    // array.
    CRepLayout(const CRepLayout& other) { Copy(other); }
    // Resets before copying, so the self-assignment test must come first: without it, Reset would
    // wipe the source as well.
    CRepLayout& operator=(const CRepLayout& other);
    virtual ~CRepLayout() = default;

    // Every member to its default.
    void Reset();
    // Every member; the language as at most 3 characters.
    void Copy(const CRepLayout& other);

    uint8_t GetDateFormat() const { return m_dateFormat; }
    // Stores the code unchecked; an unknown one is kept and written back as it is, and
    // GetDatePattern falls back to day-month-year.
    void SetDateFormat(uint8_t format) { m_dateFormat = format; }
    // The strftime pattern of the date format; any unknown code gives that
    // of DayMonthYear.
    const char* GetDatePattern() const;
    const std::string& GetLanguage() const { return m_language; }
    // Keeps at most the first 3 characters.
    void SetLanguage(const std::string& language) {
        // The cut keeps the text within the 3 characters Read asks for and below the 4-byte
        // language field of the record.
        m_language = std::string(FirstCharacters(language, kReportLanguageLength));
    }

    // This pair and those below pass the raw 16-bit value through without a range check or
    // conversion to 0 or 1, and IsEqual compares these raw values: 1 and 2 count as different.
    int16_t GetInstallationData() const { return m_switches[kInstallationData]; }
    void SetInstallationData(int16_t v) { m_switches[kInstallationData] = v; }
    int16_t GetShowPageNumber() const { return m_switches[kShowPageNumber]; }
    void SetShowPageNumber(int16_t v) { m_switches[kShowPageNumber] = v; }
    int16_t GetShowFileName() const { return m_switches[kShowFileName]; }
    void SetShowFileName(int16_t v) { m_switches[kShowFileName] = v; }
    int16_t GetTitlePage() const { return m_switches[kTitlePage]; }
    void SetTitlePage(int16_t v) { m_switches[kTitlePage] = v; }
    int16_t GetTableOfContents() const { return m_switches[kTableOfContents]; }
    void SetTableOfContents(int16_t v) { m_switches[kTableOfContents] = v; }
    int16_t GetSummary() const { return m_switches[kSummary]; }
    void SetSummary(int16_t v) { m_switches[kSummary] = v; }
    int16_t Get3DViewFigure() const { return m_switches[k3DViewFigure]; }
    void Set3DViewFigure(int16_t v) { m_switches[k3DViewFigure] = v; }
    int16_t GetTopViewFigure() const { return m_switches[kTopViewFigure]; }
    void SetTopViewFigure(int16_t v) { m_switches[kTopViewFigure] = v; }
    int16_t GetLumTypeInfo() const { return m_switches[kLumTypeInfo]; }
    void SetLumTypeInfo(int16_t v) { m_switches[kLumTypeInfo] = v; }
    // kDiagramPolar or kDiagramCartesian.
    int16_t GetDiagramType() const { return m_switches[kDiagramType]; }
    // A 0 set here is written as 0 but comes back from Read as kDiagramPolar.
    void SetDiagramType(int16_t v) { m_switches[kDiagramType] = v; }
    int16_t GetFinancial() const { return m_switches[kFinancial]; }
    void SetFinancial(int16_t v) { m_switches[kFinancial] = v; }
    int16_t GetBottomViewFigure() const { return m_switches[kBottomViewFigure]; }
    void SetBottomViewFigure(int16_t v) { m_switches[kBottomViewFigure] = v; }
    int16_t GetLeftViewFigure() const { return m_switches[kLeftViewFigure]; }
    void SetLeftViewFigure(int16_t v) { m_switches[kLeftViewFigure] = v; }
    int16_t GetRightViewFigure() const { return m_switches[kRightViewFigure]; }
    void SetRightViewFigure(int16_t v) { m_switches[kRightViewFigure] = v; }
    int16_t GetFrontViewFigure() const { return m_switches[kFrontViewFigure]; }
    void SetFrontViewFigure(int16_t v) { m_switches[kFrontViewFigure] = v; }
    int16_t GetBackViewFigure() const { return m_switches[kBackViewFigure]; }
    void SetBackViewFigure(int16_t v) { m_switches[kBackViewFigure] = v; }
    int16_t GetSortByArrangement() const { return m_switches[kSortByArrangement]; }
    void SetSortByArrangement(int16_t v) { m_switches[kSortByArrangement] = v; }
    int16_t GetShowAimingPoints() const { return m_switches[kShowAimingPoints]; }
    void SetShowAimingPoints(int16_t v) { m_switches[kShowAimingPoints] = v; }
    // Defaults to 1. Records 6801 and 6802 store 11 switches, indices 0 to 10, so this one at
    // index 18 keeps its earlier value when they are read.
    int16_t GetShowAimingAngles() const { return m_switches[kShowAimingAngles]; }
    void SetShowAimingAngles(int16_t v) { m_switches[kShowAimingAngles] = v; }
    int16_t GetRotatePortrait() const { return m_switches[kRotatePortrait]; }
    void SetRotatePortrait(int16_t v) { m_switches[kRotatePortrait] = v; }
    int16_t GetRotateLandscape() const { return m_switches[kRotateLandscape]; }
    void SetRotateLandscape(int16_t v) { m_switches[kRotateLandscape] = v; }
    int16_t GetSchemesOverview() const { return m_switches[kSchemesOverview]; }
    void SetSchemesOverview(int16_t v) { m_switches[kSchemesOverview] = v; }
    int16_t GetImax70() const { return m_switches[kImax70]; }
    void SetImax70(int16_t v) { m_switches[kImax70] = v; }
    int16_t GetImax80() const { return m_switches[kImax80]; }
    void SetImax80(int16_t v) { m_switches[kImax80] = v; }
    int16_t GetImax85() const { return m_switches[kImax85]; }
    void SetImax85(int16_t v) { m_switches[kImax85] = v; }
    int16_t GetImax90() const { return m_switches[kImax90]; }
    void SetImax90(int16_t v) { m_switches[kImax90] = v; }
    // Defaults to 1 in a new object, yet Read sets it to 0 for tags 6801 to 6805, which do not
    // store it; otherwise the default would switch it on for old records.
    int16_t GetShowObtrusiveLight() const { return m_switches[kShowObtrusiveLight]; }
    void SetShowObtrusiveLight(int16_t v) { m_switches[kShowObtrusiveLight] = v; }
    int16_t GetShowULRInstallation() const { return m_switches[kShowULRInstallation]; }
    void SetShowULRInstallation(int16_t v) { m_switches[kShowULRInstallation] = v; }
    int16_t GetShowULRLuminaire() const { return m_switches[kShowULRLuminaire]; }
    void SetShowULRLuminaire(int16_t v) { m_switches[kShowULRLuminaire] = v; }

    // Every member equal.
    bool IsEqual(const CRepLayout& other) const;

    // The record with its header (6801 to 6806); 6806 is written. Members a
    // version does not store keep their values, then the version's
    // corrections apply.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    // Returns 1 without writing the fields when WriteObjectHeader sets its written flag, and 0 at
    // the first failed write. The date code goes out as the first of 12 bytes, the other 11 being
    // zero.
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    // The switches in record order.
    enum Switch {
        // The enumerators are both array indices and positions in the file, and kDefaultSwitches
        // follows the same order. Inserting or moving one would shift the meaning of stored
        // records; new switches belong at the end, with kSwitchCount and the version table
        // adjusted.
        kInstallationData,
        kShowPageNumber,
        kShowFileName,
        kTitlePage,
        kTableOfContents,
        kSummary,
        k3DViewFigure,
        kTopViewFigure,
        kLumTypeInfo,
        kDiagramType,
        kFinancial,
        kBottomViewFigure,
        kLeftViewFigure,
        kRightViewFigure,
        kFrontViewFigure,
        kBackViewFigure,
        kSortByArrangement,
        kShowAimingPoints,
        kShowAimingAngles,
        kRotatePortrait,
        kRotateLandscape,
        kSchemesOverview,
        kImax70,
        kImax80,
        // Index 24, which record 6804 leaves out. Its 25 values fill indices 0 to 23 and then,
        // shifted by one, index 25; this switch keeps its earlier value.
        kImax85,
        kImax90,
        kShowObtrusiveLight,
        kShowULRInstallation,
        // The last index, 28, must stay kSwitchCount - 1.
        kShowULRLuminaire,
    };

    // Held as a raw byte rather than a DateFormat, so that codes outside the enum survive reading
    // and writing.
    uint8_t m_dateFormat = 0;
    std::string m_language;
    int16_t m_switches[kSwitchCount] = {};
};

//-----------------------------------------------------------------------------
// The model coordinator: new projects and the short codes.
//-----------------------------------------------------------------------------
#include "app/model_coordinator.h"

#include <ctime>

#include "app/orvalite_document.h"
#include "model/cost_params.h"
#include "model/proj_info.h"
#include "model/rep_layout.h"
#include "project/def_settings.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

// Copies the defaults into a fresh project and turns an object's place in its project list into a
// short code. The lookups share one path: Project() fetches the document's project, the list gives
// the place, and ObserverCodeAt or LumTypeCodeAt maps it to characters. Codes are computed at each
// call, so they follow an object whose place changes. Without a project, each lookup gives its
// value for an absent object.
constexpr const char* kNewSwiModName = "*";
constexpr int kLetters = 26;

// The one-character type codes after the 52 letters: digits, then the other
// printable ASCII characters but the blank (which stands for "no type").
const std::string& ExtraTypeCodes() {
    // Built once, on the first call: 10 digits and the 32 other characters from '!' to '~', 42
    // codes in all.
    static const std::string codes = [] {
        std::string s = "0123456789";
        for (char c = '!'; c <= '~'; ++c)
            if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                s += c;
        return s;
    }();
    return codes;
}

} // namespace

std::string ObserverCodeAt(int index) {
    if (index < 0)
        return "";
    if (index < kLetters)
        return {static_cast<char>('A' + index), static_cast<char>('a' + index)};
    // The pairs of two different letters, first letter by first letter.
    int k = index - kLetters;
    // 26 first letters with 25 second letters each give 650 pairs, for the indices 26 to 675;
    // index 676 becomes "#677".
    if (k < kLetters * (kLetters - 1)) {
        const int first = k / (kLetters - 1);
        int second = k % (kLetters - 1);
        // Skips the equal pair, which the first 26 codes already use. Index 26 gives k = 0, first
        // 0, second 0 raised to 1: "Ab". Index 51 gives k = 25, first 1, second 0: "Ba".
        if (second >= first)
            ++second;
        return {static_cast<char>('A' + first), static_cast<char>('a' + second)};
    }
    return "#" + std::to_string(index + 1);
}

char LumTypeCodeAt(int index) {
    if (index < 0)
        return ' ';
    if (index < kLetters)
        return static_cast<char>('A' + index);
    if (index < 2 * kLetters)
        return static_cast<char>('a' + index - kLetters);
    const std::string& extra = ExtraTypeCodes();
    const size_t k = static_cast<size_t>(index - 2 * kLetters);
    // Index 52 gives '0', 62 gives '!' and 93 the last code; from 94 on types share the blank.
    return k < extra.size() ? extra[k] : ' ';
}

CModelCoordinator::~CModelCoordinator() = default;

const DocumentServices& CModelCoordinator::Services() const {
    // Static because the function returns a reference, which must outlive the call.
    static const DocumentServices kNone;
    return m_document ? m_document->Services() : kNone;
}

CProjData* CModelCoordinator::Project() const {
    return m_document ? m_document->GetProject() : nullptr;
}

void CModelCoordinator::InitNewProject(CProjData& project, const CDefSettings& defaults) const {
    const std::time_t now = std::time(nullptr);
    project.GetProjOpt() = defaults.GetProjOpt();
    CProjInfo& info = project.GetProjInfo();
    info.SetDesigner(defaults.GetDesignerName());
    info.SetCompany(defaults.designerAddress);
    info.SetDate(static_cast<int64_t>(now));
    project.GetCostParams() = defaults.costParams;
    project.GetRepLayout() = defaults.repLayout;
    project.SetRoadProfile(defaults.GetRoadProfile());
    // Built after the options are copied, because it reads the light regulation from the project's
    // own options.
    auto* mode = new CSwiMod(project.GetRoom(), kNewSwiModName, defaults.burningHoursPerYear,
                             project.GetProjOpt().lightRegulation);
    // The list owns the mode only once Add accepts it.
    if (!project.GetSwiMods().Add(mode))
        delete mode;
}

std::string CModelCoordinator::ObserverCode(const CObserver* observer, std::string& text) const {
    const CProjData* project = Project();
    text = project && observer ? ObserverCodeAt(project->GetObservers().Find(observer)) : "";
    return text;
}

int CModelCoordinator::ArrNumber(const CArr* arr) const {
    const CProjData* project = Project();
    return project && arr ? project->GetArrs().Find(arr) + 1 : 0;
}

int CModelCoordinator::SwiModNumber(const CSwiMod* mode) const {
    const CProjData* project = Project();
    const int index = project && mode ? project->GetSwiMods().Find(mode) : -1;
    // Tested before adding 1, so that absence stays -1 and does not become 0 as in ArrNumber.
    return index < 0 ? -1 : index + 1;
}

char CModelCoordinator::LumTypeCode(const CLumType* type) const {
    const CProjData* project = Project();
    return project && type ? LumTypeCodeAt(project->GetLumTypeIndex(type)) : ' ';
}

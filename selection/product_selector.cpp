//-----------------------------------------------------------------------------
// The product selector: selection runs and the merge.
//-----------------------------------------------------------------------------
#include "selection/product_selector.h"

#include <memory>

#include "controls/message.h"
#include "photometry/lum_type.h"
#include "selection/ask_options_dialog.h"
#include "selection/lum_type_selector.h"

namespace {

// Message: a type of this name is already in the list; replace it? (the name)
constexpr int kMessageReplaceType = 302;

// The question for a whole selection with names already in the list, and
// its buttons: replace all, keep all, ask for each (the default).
constexpr int kTextSameNamesQuestion = 2615;
constexpr int kButtonTexts[] = {2617, 2618, 2616};
constexpr int kDefaultButton = 2;

bool IsFileFormat(EInputFormat format) {
    switch (format) {
    case EInputFormat::Zanphot:
    case EInputFormat::Eulumdat:
    case EInputFormat::Ltli:
    case EInputFormat::Tm14:
    case EInputFormat::Ies:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CProductSelector::CanMerge(const std::string&, const CListLumType&) {
    return true;
}

bool CProductSelector::AddLuminaireType(CLumType*) {
    return true;
}

void CProductSelector::OnLuminaireTypeAdded(CLumType*) {}

bool CProductSelector::ReplaceLuminaireType(CLumType*, CLumType*) {
    return true;
}

void CProductSelector::OnLuminaireTypeReplaced(CLumType*, CLumType*) {}

void CProductSelector::ReleaseReplacedLuminaireType(CLumType* existing) {
    delete existing;
}

void CProductSelector::ShowDetails(const CLumType&) {}

double CProductSelector::GetLumTypeValue(const CLumType&) {
    return 0.0;
}

void CProductSelector::GetLumTypeNames(std::vector<std::string>&) {}

bool CProductSelector::LumTypeExists(const std::string&) {
    return false;
}

bool CProductSelector::IsFormatAllowed(EInputFormat format) const {
    if (format == EInputFormat::AnyFile) {
        for (EInputFormat allowed : m_inputFormats)
            if (IsFileFormat(allowed))
                return true;
        return false;
    }
    return m_inputFormats.Contains(format);
}

bool CProductSelector::SelectLuminaireTypes(EInputFormat format, const std::string& path,
                                            CWnd* parent, CListLumType* target) {
    // The answer is about this run alone.
    m_added = false;
    if (!IsFormatAllowed(format))
        return false;
    m_target = target;
    const std::unique_ptr<CVexLuminaireTypeSelector> selector(
        CreateLuminaireTypeSelector(format, path, parent, this));
    if (!selector)
        return false;
    selector->Run();
    return m_added;
}

int CProductSelector::AskMergeMode(const std::string&, const CListLumType& selected) {
    int known = 0;
    for (int16_t i = 0; i < selected.GetCount(); ++i)
        if (m_target && m_target->FindIndexByName(*selected.GetAt(i)) >= 0)
            ++known;
    if (known == 0)
        return kMergeSkip;
    if (!m_multipleSelection)
        return kMergeAsk;
    CAskOptionsDialog dialog(kTextSameNamesQuestion, 3, kButtonTexts, kDefaultButton, nullptr);
    switch (dialog.Ask()) {
    case 0:
        return kMergeReplace;
    case 2:
        return kMergeAsk;
    default: // the second button, or closed without one
        return kMergeSkip;
    }
}

void CProductSelector::Replace(int16_t index, CLumType* type) {
    CLumType* existing = m_target->SetAt(index, type);
    m_added = true;
    OnLuminaireTypeReplaced(existing, type);
    ReleaseReplacedLuminaireType(existing);
}

void CProductSelector::MergeLuminaireTypes(const std::string& selectionText,
                                           CListLumType& selected) {
    const auto discardAll = [&selected] {
        while (!selected.IsEmpty())
            delete selected.RemoveAt(static_cast<int16_t>(selected.GetCount() - 1));
    };
    if (!m_target || !CanMerge(selectionText, selected)) {
        discardAll();
        return;
    }
    m_mergeMode = AskMergeMode(selectionText, selected);
    // Each type leaves the selected list as it is dealt with, so that an
    // entry is either still to come or gone: nothing is freed twice.
    while (!selected.IsEmpty()) {
        CLumType* type = selected.RemoveAt(0);
        const int16_t index = m_target->FindIndexByName(*type);
        if (index < 0) {
            if (!AddLuminaireType(type)) {
                delete type;
                continue;
            }
            // The host holds the type now, listed or not (a full list).
            if (m_target->Add(type)) {
                m_added = true;
                OnLuminaireTypeAdded(type);
            }
            continue;
        }
        bool replace = false;
        if (m_mergeMode == kMergeAsk)
            replace = ShowMessage(kMessageYesNo, kMessageReplaceType,
                                  m_target->GetAt(index)->GetName()) == IDYES;
        else if (m_mergeMode == kMergeReplace)
            replace = true;
        if (replace && ReplaceLuminaireType(m_target->GetAt(index), type))
            Replace(index, type);
        else
            delete type;
    }
}

//-----------------------------------------------------------------------------
// The luminaire type selectors and the file dialog's filter.
//-----------------------------------------------------------------------------
#include "selection/lum_type_selector.h"

#include "selection/locate_database.h"
#include "selection/select_application_area_dlg.h"

#include "controls/control_text.h"
#include "photometry/lum_type.h"
#include "selection/add_luminaires_file_dlg.h"

namespace {

// Dialog texts of the filter's entries.
constexpr int kTextAllSupported = 2670;
constexpr int kTextAllFiles = 2671;

struct FilterEntry {
    EInputFormat format;
    int text;
    const char* patterns;
};

// The order of the rows does not matter, since the filter follows the order of the allowed
// formats. A format without a row adds nothing to the filter.
constexpr FilterEntry kFilterEntries[] = {
    {EInputFormat::Zanphot, 2668, "*.zph"},     {EInputFormat::Eulumdat, 2665, "*.eul;*.ldt"},
    {EInputFormat::Ltli, 2666, "*.ltl;*.ltli"}, {EInputFormat::Tm14, 2667, "*.cib;*.tm14"},
    {EInputFormat::Ies, 2669, "*.ies"},
};

// Gives nullptr for a format without a table row, such as Database or AnyFile, and callers have to
// test for it.
const FilterEntry* EntryOf(EInputFormat format) {
    for (const FilterEntry& entry : kFilterEntries)
        if (entry.format == format)
            return &entry;
    return nullptr;
}

} // namespace

void CVexLuminaireTypeSelector::AddSelected(const std::string& selectionText,
                                            CListLumType& selected) {
    m_host->MergeLuminaireTypes(selectionText, selected);
}

// Takes ownership of the type: it is deleted here when the list refuses it, so the caller must not
// use or delete it afterwards. Going through the virtual AddSelected lets an override see single
// types too.
void CVexLuminaireTypeSelector::AddOne(const std::string& selectionText, CLumType* type) {
    CListLumType one;
    if (!one.Add(type)) {
        delete type;
        return;
    }
    AddSelected(selectionText, one);
}

void CVexLuminaireTypeSelector::ShowDetails(const CLumType& type) {
    m_host->ShowDetails(type);
}

// Builds the single entries and the combined patterns in one pass. Ies followed by Eulumdat gives
// "*.ies;*.eul;*.ldt" as the combined patterns, and the result lists all supported, Ies, Eulumdat
// and all files, in that order.
std::string PhotometricFileFilter(const CListEInputFormat& formats) {
    std::string entries, combined;
    int contributed = 0;
    for (EInputFormat format : formats) {
        const FilterEntry* entry = EntryOf(format);
        if (!entry)
            continue;
        entries +=
            GetControlText(entry->text) + " (" + entry->patterns + ")|" + entry->patterns + "|";
        combined += (combined.empty() ? "" : ";") + std::string(entry->patterns);
        // Counts the formats that gave an entry, not the formats passed in, so Ies together with
        // AnyFile counts as one.
        ++contributed;
    }
    std::string filter;
    // With a single format the combined entry would only repeat that format's own entry.
    if (contributed > 1)
        filter = GetControlText(kTextAllSupported) + " (" + combined + ")|" + combined + "|";
    return filter + entries + GetControlText(kTextAllFiles) + " (*.*)|*.*||";
}

// m_allowedFormats is a reference, so the list the host returns must outlive this selector. It is
// declared before m_filter and therefore set first, which the filter's making relies on.
CVexLuminaireTypeSelectorFile::CVexLuminaireTypeSelectorFile(const std::string& path, CWnd* parent,
                                                             ISelectionHost* host)
    : CVexLuminaireTypeSelector(path, parent, host), m_allowedFormats(host->GetInputFormats()),
      m_filter(PhotometricFileFilter(m_allowedFormats)) {}

void CVexLuminaireTypeSelectorFile::Run() {
    // The dialog fills this list. After OK the merge takes the types over and empties it; after
    // Cancel they are still here and the loop below deletes them.
    CListLumType read;
    CVexAddLuminairesFileDlg dialog(m_path, "", m_filter, m_allowedFormats, read, m_parent, this);
    if (dialog.DoModal() == IDOK)
        AddSelected("", read);
    // Whatever is left was not handed over.
    while (!read.IsEmpty())
        delete read.RemoveAt(static_cast<int16_t>(read.GetCount() - 1));
}

void CVexLuminaireTypeSelectorDatabase::Run() {
    // The call may change m_path to the file the user picked, and the dialog below gets that path.
    // After Cancel m_path is empty and the run ends without the dialog.
    if (!LocateLuminaireDatabase(false, m_path, m_database, m_parent))
        return;
    CVexSelectApplicationAreaDialog dialog(m_path, m_database, m_parent, this,
                                           GetMultipleSelection()
                                               ? CVexSelectApplicationAreaDialog::kModeMany
                                               : CVexSelectApplicationAreaDialog::kModeOne);
    // The dialog's result is not looked at, because there is no list to hand over at this level.
    dialog.DoModal();
}

// The format alone decides the class; the path is not examined. A value outside the listed formats
// falls through to nullptr, which the caller has to check for.
CVexLuminaireTypeSelector* CreateLuminaireTypeSelector(EInputFormat format, const std::string& path,
                                                       CWnd* parent, ISelectionHost* host) {
    switch (format) {
    case EInputFormat::Database:
    case EInputFormat::DatabaseNamed:
        return new CVexLuminaireTypeSelectorDatabase(path, parent, host);
    case EInputFormat::Zanphot:
    case EInputFormat::Eulumdat:
    case EInputFormat::Ltli:
    case EInputFormat::Tm14:
    case EInputFormat::Ies:
    case EInputFormat::AnyFile:
        return new CVexLuminaireTypeSelectorFile(path, parent, host);
    }
    return nullptr;
}

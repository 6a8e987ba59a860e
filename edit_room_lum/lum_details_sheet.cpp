// The luminaire details sheet.
#include "edit_room_lum/lum_details_sheet.h"

// Copies the given type once and hands every page a pointer to that one copy, so a change stored
// by one page is visible to the others while the caller's type stays untouched. The pages do not
// own the copy; m_type is declared before them in the class and so is destroyed after them.
CLumDetailsSheet::CLumDetailsSheet(int captionText, const CLumType& type, int mode,
                                   const CListLumType* types, bool reciprocal)
    : COrvPropertySheet(0), m_captionText(captionText), m_type(std::make_unique<CLumType>(type)),
      m_mode(mode) {
    CLumType* work = m_type.get();
    m_description = std::make_unique<CLumDescriptionPage>(work, mode, types, reciprocal);
    m_dimensions = std::make_unique<CLumDimensionsPage>(work, mode);
    m_quality = std::make_unique<CLumQualityFigPage>(work, mode);
    m_polar = std::make_unique<CLumPolarPage>(work);
    m_cartesian = std::make_unique<CLumCartesianPage>(work);
    m_isoCandela = std::make_unique<CLumIsoCandelaPage>(work);
    // The pages in their order with their help ids, view-only and edit.
    const struct {
        CPropertyPage* page;
        UINT viewHelp, editHelp;
    } pages[] = {{m_description.get(), 26209, 26210}, {m_dimensions.get(), 26203, 26204},
                 {m_quality.get(), 26212, 26213},     {m_polar.get(), 26200, 26201},
                 {m_cartesian.get(), 26206, 26207},   {m_isoCandela.get(), 26215, 26216}};
    // The table's order is the order in which the pages are added to the sheet.
    for (const auto& p : pages) {
        p.page->m_nIDHelp = mode == kLumDetailsEdit ? p.editHelp : p.viewHelp;
        AddPage(p.page);
    }
}

BOOL CLumDetailsSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionText);
    SetControlText(IDOK, 1);
    // With nothing to confirm outside edit mode, the Cancel button takes another text and is
    // centred.
    if (m_mode == kLumDetailsEdit) {
        SetControlText(IDCANCEL, 2);
    } else {
        SetControlText(IDCANCEL, 3);
        CenterCancelButton();
    }
    return result;
}

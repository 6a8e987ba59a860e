// The luminaire details sheet.
#include "edit_room_lum/lum_details_sheet.h"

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
    AddPage(m_description.get());
    AddPage(m_dimensions.get());
    AddPage(m_quality.get());
    AddPage(m_polar.get());
    AddPage(m_cartesian.get());
    AddPage(m_isoCandela.get());
}

BOOL CLumDetailsSheet::OnInitDialog() {
    const BOOL result = COrvPropertySheet::OnInitDialog();
    SetCaption(m_captionText);
    SetControlText(IDOK, 1);
    if (m_mode == kLumDetailsEdit) {
        SetControlText(IDCANCEL, 2);
    } else {
        SetControlText(IDCANCEL, 3);
        CenterCancelButton();
    }
    return result;
}

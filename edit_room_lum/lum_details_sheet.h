//-----------------------------------------------------------------------------
// The luminaire details sheet: one luminaire type on its pages
// (description, dimensions, quality figures and the intensity diagrams),
// worked on a copy. View-only mode changes nothing and has only a Close
// button; in edit mode the caller copies the edited type back with CopyTo
// after IDOK.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>
#include <vector>

#include "controls/orv_property_sheet.h"
#include "edit_room_lum/lum_description_page.h"
#include "edit_room_lum/lum_details_mode.h"
#include "edit_room_lum/lum_diagram_page.h"
#include "edit_room_lum/lum_dimensions_page.h"
#include "edit_room_lum/lum_quality_fig_page.h"
#include "photometry/lum_type.h"

class CLumDetailsSheet : public COrvPropertySheet {
public:
    // Caption 285 with kLumDetailsEdit for changing a type, 308 with
    // kLumDetailsViewOnly elsewhere; types: the project's list the name
    // must stay unique in; reciprocal: maintenance factors as 1/factor.
    CLumDetailsSheet(int captionText, const CLumType& type, int mode, const CListLumType* types,
                     bool reciprocal);

    BOOL OnInitDialog() override;
    // The working copy into the type: name, values and a new copy of the
    // data set.
    void CopyTo(CLumType& type) const { type.Copy(*m_type); }

    const CLumType& GetWorkingCopy() const { return *m_type; }
    int GetMode() const { return m_mode; }

private:
    int m_captionText;
    // The working copy; its data set, which the iso-candela diagram refers
    // to, stays the same object while the sheet lives.
    std::unique_ptr<CLumType> m_type;
    int m_mode;
    std::unique_ptr<CLumDescriptionPage> m_description;
    std::unique_ptr<CLumDimensionsPage> m_dimensions;
    std::unique_ptr<CLumQualityFigPage> m_quality;
    std::unique_ptr<CLumPolarPage> m_polar;
    std::unique_ptr<CLumCartesianPage> m_cartesian;
    std::unique_ptr<CLumIsoCandelaPage> m_isoCandela;
};

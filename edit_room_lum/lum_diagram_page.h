//-----------------------------------------------------------------------------
// The diagram pages of the luminaire details sheet: the polar, cartesian
// and iso-candela diagrams of the type's data set, painted into the page's
// group box. Each page owns its diagram, made from the data set as it is
// when the sheet is built.
//-----------------------------------------------------------------------------
#pragma once

#include <memory>

#include "controls/orv_property_page.h"
#include "controls/orv_txt_edit.h"
#include "drawing/draw_cartesian_obj.h"
#include "drawing/draw_iso_candela_obj.h"
#include "drawing/draw_polar.h"
#include "photometry/lum_type.h"

class CLumDiagramPage : public COrvPropertyPage {
public:
    // The template's name label, name edit and group box, and their texts.
    struct Controls {
        int nameLabel, nameLabelText, nameEdit, group, groupText;
    };

    CLumDiagramPage(UINT templateId, int captionText, const Controls& controls, CLumType* type);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnPaint() override;

    CDrawLumDatObj* GetDiagram() const { return m_diagram.get(); }
    // Paints the diagram into the group box of the page's window.
    void PaintDiagram();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Places the diagram in the picture rectangle (MM_LOMETRIC, top above
    // bottom).
    virtual void PlaceDiagram(CDC* dc, const CRect& picture) = 0;

    CLumType* m_type;
    Controls m_controls;
    std::unique_ptr<CDrawLumDatObj> m_diagram;
    COrvTxtEdit m_name;
};

class CLumPolarPage : public CLumDiagramPage {
public:
    explicit CLumPolarPage(CLumType* type);

protected:
    void PlaceDiagram(CDC* dc, const CRect& picture) override;
};

class CLumCartesianPage : public CLumDiagramPage {
public:
    explicit CLumCartesianPage(CLumType* type);

protected:
    void PlaceDiagram(CDC* dc, const CRect& picture) override;
};

class CLumIsoCandelaPage : public CLumDiagramPage {
public:
    explicit CLumIsoCandelaPage(CLumType* type);

    // Samples the diagram's values (once) before it is drawn.
    BOOL OnSetActive() override;

protected:
    void PlaceDiagram(CDC* dc, const CRect& picture) override;
};

/*
 * Draws the figures of a report: project and result views, luminaire diagrams, pictures and road
 * schemes. One element class covers all four kinds and branches on its kind. For a view, the
 * content and rectangle are set first, then BuildScene collects the drawing objects, fits the
 * projection and settles the scale, and Draw only paints the result. Clones share the projection,
 * diagram, picture and objects with the element that owns them, so the owner must live until they
 * have been drawn. The figure paragraph owns its element, runs these steps during layout and
 * prints the scale below the drawing.
 */
#include "report/rep_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/numbers.h"
#include "calc/calculation.h"
#include "controls/dib.h"
#include "controls/jpeg_dib.h"
#include "drawing/draw_cartesian_obj.h"
#include "drawing/draw_polar.h"
#include "drawing/draw_road_scheme.h"
#include "drawing/view_projection.h"
#include "model/rep_layout.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"
#include "report/rep_context.h"

namespace {

// One decade of the standard scale series; each further decade is ten times
// the one before.
constexpr float kScaleDecade[] = {10.0f, 12.5f, 15.0f, 20.0f, 25.0f, 30.0f, 40.0f, 50.0f, 75.0f};

// The smallest scale denominator a project view may print at.
float MinReportScale(const CProjData* project) {
    // Without a project the limit is 1:25.
    return project ? project->GetProjOpt().view2D.minReportScale : 25.0f;
}

} // namespace

// Translates a figure content into the kind number the scene source expects. 2-D and 3-D views
// share kind 1 and are told apart by a separate flag. 0 means there is nothing to build, and
// BuildScene stops there.
int FigureSceneKind(int content) {
    switch (content) {
    case kFigureContent2D:
    case kFigureContent3D:
        return 1;
    case kFigureContentIso:
        return 2;
    case kFigureContentFilledIso:
        return 3;
    case kFigureContentMountain:
        return 6;
    case kFigureContentGraphicalTable:
        return 4;
    default:
        return 0;
    }
}

// Finds the smallest standard scale that is not below s: 62 gives 75, while 80 passes the whole
// first decade and gives 10 x 10 = 100.
float RoundUpToFigureScale(float s) {
    // Written as a negation so that a value that is not a number also ends here, at 10.
    if (!(s > kScaleDecade[0]))
        return kScaleDecade[0];
    for (double decade = 1.0; decade < 1e30; decade *= 10.0)
        for (float step : kScaleDecade) {
            const double value = step * decade;
            if (value >= s)
                return static_cast<float>(value);
        }
    // Reached only by values beyond the last decade tried; they are returned unrounded.
    return s;
}

// Scales are denominators, so a larger number means a smaller drawing. 3-D views and mountain
// plots get 20 percent of room and ignore the preset. The others get 5 percent and a standard
// scale, but never a denominator below the preset. With preset 25, a fitted 20 becomes 21 and
// prints at 25, while a fitted 50 becomes 52.5 and prints at 75.
float FigureScale(float fitted, float preset, bool threeDOrMountain) {
    if (threeDOrMountain)
        return fitted * 1.2f;
    const float s = fitted * 1.05f;
    return s > preset ? RoundUpToFigureScale(s) : preset;
}

std::string FormatFigureScale(float scale) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "1:%-.2f", static_cast<double>(scale));
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        // Trailing zeros go first, then a bare point: 12.5 is written 1:12.50 and becomes 1:12.5,
        // and 100 is written 1:100.00 and becomes 1:100. The point stops the loop before it
        // reaches the zeros of the whole number.
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

CRepFigureElement::CRepFigureElement(int view, const CProjData* project, int pageWidth,
                                     int pageHeight, CRepSceneSource scene, CRepSceneBounds bounds,
                                     CRepSceneZoom zoom, CRepSceneTransform transform)
    : m_scale(MinReportScale(project)), m_projection(new CViewProjection), m_project(project),
      m_scene(std::move(scene)), m_bounds(std::move(bounds)), m_zoom(std::move(zoom)),
      m_transform(std::move(transform)), m_pageWidth(pageWidth), m_pageHeight(pageHeight) {
    // Any view other than 2 starts as a 2-D view from above. SetContent is given no calculation
    // here, so the scale taken from the project stays.
    if (view == 2)
        SetContent(kFigureContent3D, kView3D, nullptr);
    else
        SetContent(kFigureContent2D, kViewTop, nullptr);
    SetBorders(kRepBorderTop);
}

CRepFigureElement::CRepFigureElement(const CLumType& type, int diagramType,
                                     const CRepContext& context)
    : m_kind(kFigureLumDiagram) {
    const CLumDat* data = type.GetLumDat();
    // Without photometric data, or with a diagram type other than 1 and 2, m_diagram stays null.
    // GetHeight then falls back to the rectangle, and Draw paints only the borders.
    if (!data)
        return;
    auto caption = [&context](int n) { return CString(context.Text(n).c_str()); };
    if (diagramType == 1) {
        auto* polar = new CDrawPolar(*data);
        polar->SetLeftCaption(1, caption(316));
        polar->SetRightCaption(1, caption(303));
        polar->SetMarkerText(caption(318));
        m_diagram = polar;
    } else if (diagramType == 2) {
        auto* cartesian = new CDrawCartesianObj(*data);
        cartesian->SetLeftCaption(1, caption(317));
        cartesian->SetRightCaption(1, caption(303));
        cartesian->SetRowTitles(caption(320), caption(321));
        cartesian->SetVerticalTitle(caption(319));
        m_diagram = cartesian;
    }
}

CRepFigureElement::CRepFigureElement(const uint8_t* jpeg, size_t size)
    : m_kind(kFigurePicture), m_picture(new CDib) {
    // With no bytes nothing is loaded. The picture object still exists, so SetFigureRect and Draw
    // look at its size and header rather than at the pointer alone.
    if (jpeg && size > 0)
        LoadJpeg(jpeg, size, *m_picture);
}

CRepFigureElement::CRepFigureElement(int viewType, int roadKind, int arrangement, int lanes,
                                     const CRepContext& context)
    : m_kind(kFigureRoadScheme), m_projection(new CViewProjection), m_viewType(viewType),
      m_roadKind(roadKind), m_roadValue1(arrangement), m_roadValue2(lanes) {
    // Spacing, carriageway width, central reserve, tilt, overhang, height.
    const int captions[] = {423, 408, 406, 436, 425, 421};
    // The texts are copied now because the element does not keep the context. The order must match
    // the arguments of the road drawing in BuildRoadScene, and m_roadCaptions must not hold more
    // entries than this table.
    for (size_t i = 0; i < m_roadCaptions.size(); ++i)
        m_roadCaptions[i] = context.Text(captions[i]);
    m_projection->SetViewType(viewType);
}

// The page's copy shares the projection, picture and objects and deletes
// none of them.
CRepFigureElement::CRepFigureElement(const CRepFigureElement& other)
    : CRepPageElement(other), m_kind(other.m_kind), m_scale(other.m_scale),
      m_projection(other.m_projection), m_diagram(other.m_diagram), m_picture(other.m_picture),
      m_calc(other.m_calc), m_project(other.m_project), m_figureRect(other.m_figureRect),
      m_content(other.m_content), m_viewType(other.m_viewType), m_objects(other.m_objects),
      m_pageWidth(other.m_pageWidth), m_pageHeight(other.m_pageHeight),
      m_roadKind(other.m_roadKind), m_roadValue1(other.m_roadValue1),
      m_roadValue2(other.m_roadValue2), m_roadCaptions(other.m_roadCaptions) {
    // This flag makes the destructor leave the shared objects alone. The scene, bounds, zoom and
    // transform functions are not copied, so a project view has to be built before it is cloned:
    // the clone has no source to build from.
    m_pageOwned = 1;
}

// Only the original deletes what the pointers name. A clone must not be drawn after its original
// has gone.
CRepFigureElement::~CRepFigureElement() {
    if (m_pageOwned)
        return;
    delete m_diagram;
    delete m_picture;
    delete m_projection;
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        delete *it;
}

CRepPageElement* CRepFigureElement::Clone() const {
    return new CRepFigureElement(*this);
}

// A calculation brings its own smallest scale, which replaces the current one. Without a
// calculation m_scale keeps its value, so changing the content alone does not reset it.
void CRepFigureElement::SetContent(int content, int viewType, const CCalc* calc) {
    m_content = content;
    m_viewType = viewType;
    m_calc = calc;
    if (m_projection)
        m_projection->SetViewType(viewType);
    if (calc)
        m_scale = calc->GetPresOpt().GetSettings().minReportScale;
}

// The rectangle is changed in place, so the caller sees the area really used and can go on laying
// out from it.
void CRepFigureElement::SetFigureRect(CRect& rect) {
    if (m_kind == kFigureLumDiagram) {
        // The diagram draws y-up in 0.1 mm: page y down becomes negative y.
        if (rect.top > 0)
            rect.top = -rect.top;
        if (rect.bottom > 0)
            rect.bottom = -rect.bottom;
        if (m_diagram)
            m_diagram->SetRect(rect);
    } else if (m_kind == kFigurePicture) {
        const CSize size = m_picture ? m_picture->GetSize() : CSize{0, 0};
        if (size.cx > 0 && size.cy > 0) {
            // The smaller ratio keeps the proportions and fits both sides, with the top left
            // corner fixed. A picture of 400 x 200 in a rectangle of 1000 x 1000 gets ratio 2.5
            // and takes 1000 x 500.
            const double r = std::min(static_cast<double>(rect.right - rect.left) / size.cx,
                                      static_cast<double>(rect.bottom - rect.top) / size.cy);
            rect.right = rect.left + static_cast<int>(size.cx * r);
            rect.bottom = rect.top + static_cast<int>(size.cy * r);
        } else {
            // A picture without size takes no room: the rectangle shrinks to its top left corner.
            rect.right = rect.left;
            rect.bottom = rect.top;
        }
    }
    m_figureRect = rect;
    SetRect(rect);
}

// A quarter turn when the report settings ask for it on this paper: 3-D
// views about the vertical, 2-D and result views in the view plane; the
// mountain plot never.
void CRepFigureElement::Rotate() {
    if (!m_project || m_content == kFigureContentMountain)
        return;
    const CRepLayout& settings = m_project->GetRepLayout();
    // Square paper counts as portrait.
    const bool landscape = m_pageWidth > m_pageHeight;
    if (!(landscape ? settings.GetRotateLandscape() : settings.GetRotatePortrait()))
        return;
    // The quarter turn is added to the placement already in the projection. BuildScene therefore
    // sets the view type and the calculation's frame before it calls this; set afterwards, they
    // would replace the turn.
    CPlacement placement = m_projection->GetViewPlacement();
    const double quarter = kPi / 2.0;
    if (m_content == kFigureContent3D)
        placement.SetAngles(placement.GetRot() + quarter, placement.GetTilt90(),
                            placement.GetTilt0(), placement.GetSpin());
    else
        placement.SetAngles(placement.GetRot(), placement.GetTilt90(), placement.GetTilt0(),
                            placement.GetSpin() + quarter);
    m_projection->SetTransform(placement);
}

// The road drawing alone, fitted into the rectangle at whatever scale that
// gives: the figure is schematic and prints no scale.
void CRepFigureElement::BuildRoadScene(CDC* dc) {
    // The objects are built only once; a second call keeps them and the projection as they are.
    if (!m_objects.empty())
        return;
    const auto& c = m_roadCaptions;
    m_objects.push_back(new CDrawRoadSchemeObj(m_roadKind, m_roadValue1, m_roadValue2, c[0], c[1],
                                               c[2], c[3], c[4], c[5]));
    m_projection->SetDeviceRect(dc, m_figureRect);
    m_projection->SetViewType(m_viewType);
    m_projection->SetKind(kProjParallel);
    // The 0 and the two empty vectors mean that no bounds are given.
    m_projection->FitToScene(dc, m_objects, 0, CVector3D(), CVector3D());
}

// Prepares all that Draw needs for project views and road schemes; diagrams and pictures have no
// scene and return at once. The steps depend on each other: the objects decide the 3-D view type,
// the placement must be final before fitting, and the scale can only be read from a fitted
// projection.
void CRepFigureElement::BuildScene(CDC* dc) {
    if (m_kind == kFigureRoadScheme && m_projection) {
        BuildRoadScene(dc);
        return;
    }
    if (m_kind != kFigureProjectView || !m_projection)
        return;
    const int sceneKind = FigureSceneKind(m_content);
    if (sceneKind == 0 || !m_scene)
        return;
    const bool threeD = m_content == kFigureContent3D;
    // The source adds the objects to m_objects, and the destructor of this element deletes them. A
    // 3-D view shows the project itself, so it passes no calculation.
    m_scene(sceneKind, threeD, threeD ? nullptr : m_calc, m_objects);
    if (threeD) {
        // One object of type 0 is enough to choose the front view; otherwise the general 3-D view
        // is used. This overrides the view type given to SetContent.
        const bool withRoom = std::any_of(m_objects.begin(), m_objects.end(),
                                          [](CDrawObj* o) { return o->GetType() == 0; });
        m_viewType = withRoom ? kViewFront : kView3D;
        m_projection->SetViewType(m_viewType);
        // Clearing the calculation skips the transform below and lets the bounds and zoom
        // functions see a view without one.
        m_calc = nullptr;
    }
    // Results are seen from the calculation's own frame.
    if (m_calc && m_transform) {
        CPlacement placement;
        m_transform(sceneKind, *m_calc, placement);
        m_projection->SetTransform(placement);
    }
    m_projection->SetDeviceRect(dc, m_figureRect);
    m_projection->SetKind(threeD ? kProjPerspective : kProjParallel);
    Rotate();
    // Given bounds (or the grid's) except for the mountain plot, which
    // always fits its objects.
    CVector3D first, second;
    const bool mountain = m_content == kFigureContentMountain;
    // The tests run from left to right, so a mountain plot does not ask for bounds, and a missing
    // function or a false answer falls back to fitting the objects.
    const bool useBounds = !mountain && m_bounds && m_bounds(m_calc, threeD, first, second);
    m_projection->FitToScene(dc, m_objects, useBounds ? 1 : 0, first, second);
    const float zoom = m_zoom ? m_zoom(m_calc, threeD) : 1.0f;
    // A zoom of zero or less is replaced by 1.
    m_projection->SetZoom(zoom > 0.0f ? zoom : 1.0f);
    // m_scale goes in as the preset and comes out as the scale really printed, which GetScale then
    // hands to the scale line. It is put back into the projection because rounding and added room
    // make it differ from the fitted one.
    m_scale = FigureScale(m_projection->GetScale(dc), m_scale,
                          threeD || m_content == kFigureContentMountain);
    m_projection->SetScale(dc, m_scale);
}

// A diagram works out its own height for the given rectangle. The other kinds take the height of
// the rectangle, which SetFigureRect has already adapted for a picture.
int CRepFigureElement::GetHeight(CDC* dc, const CRect& rect) const {
    if (m_kind == kFigureLumDiagram && m_diagram)
        return m_diagram->GetHeight(dc, rect);
    return rect.Height();
}

// Paints what is already there and builds nothing: a view whose BuildScene has not run has no
// objects to show. The borders are drawn for every kind, even when the content is missing.
void CRepFigureElement::Draw(CDC* dc) {
    DrawBorders(dc);
    if ((m_kind == kFigureProjectView || m_kind == kFigureRoadScheme) && m_projection) {
        m_projection->DrawObjectList(dc, m_objects);
    } else if (m_kind == kFigureLumDiagram && m_diagram) {
        // The diagram needs another mapping mode, so the state of the device context is saved and
        // restored; without that, later elements would be drawn in the wrong units.
        const int saved = dc->SaveDC();
        // In this mode a unit is 0.1 mm and y grows upwards, which is why SetFigureRect made the
        // vertical positions negative.
        dc->SetMapMode(MM_LOMETRIC);
        // The diagrams place their plot in the rectangle; on a printer they
        // draw into their print rectangle.
        auto* polar = dynamic_cast<CDrawPolar*>(m_diagram);
        if (auto* cartesian = dynamic_cast<CDrawCartesianObj*>(m_diagram))
            cartesian->GetPlotRect(m_figureRect);
        else if (polar)
            polar->Layout(dc, m_figureRect);
        // The print rectangle is taken from the diagram's own rectangle, so it has to follow
        // Layout.
        if (polar)
            polar->SetPrintRect(polar->GetRect());
        // A rectangle without width means the diagram was given no room, and it is not drawn.
        if (m_diagram->GetRect().Width() != 0)
            m_diagram->DrawIfVisible(dc);
        dc->RestoreDC(saved);
    } else if (m_kind == kFigurePicture && m_picture && m_picture->GetHeader()) {
        // True-colour devices: the picture's palette changes nothing seen.
        m_picture->Draw(dc, m_figureRect.left, m_figureRect.top, m_figureRect.Width(),
                        m_figureRect.Height());
    }
}

CRepFigure::CRepFigure(const std::string& title, CRepChapter* chapter, CRepContext* context)
    : CRepParagraph(title, chapter, context), m_scaleLabel(context, ""), m_scaleValue(context, "") {
    m_newPage = 1;
    m_scaleLabel.SetHAlign(2);
    m_scaleValue.SetHAlign(2);
    const CRepSources& sources = context->GetSources();
    // The page size is copied here and later decides between the portrait and landscape rotation
    // settings, so the context must know it before a figure is made. The figure starts as a 2-D
    // view until SetContent says otherwise.
    m_element = std::make_unique<CRepFigureElement>(
        1, sources.project, context->GetPageWidth(), context->GetPageHeight(), sources.figureScene,
        sources.figureBounds, sources.figureZoom, sources.figureTransform);
}

CRepFigure::~CRepFigure() = default;

void CRepFigure::SetContent(int content, int viewType, const CCalc* calc) {
    if (m_element)
        m_element->SetContent(content, viewType, calc);
}

void CRepFigure::Prepare() {
    CRepParagraph::Prepare();
    // The borders are handed over only now, so changes to m_elementBorders made before this call
    // still count.
    if (m_element)
        m_element->SetBorders(m_elementBorders);
    m_presetScale = MinReportScale(m_context->GetSources().project);
    m_included = 1;
}

// Puts the figure and, if wanted, its scale on the given page and returns that same page; no
// further page is asked for. The figure rectangle must be set beforehand, because the scene is
// fitted into it.
CRepPage* CRepFigure::Layout(CDC* dc, CRepPage* page) {
    if (!m_element)
        return page;
    // Building comes before adding, since a clone of the element cannot build its scene, and the
    // scale printed below is known only afterwards.
    m_element->BuildScene(dc);
    page->AddElement(m_element.get(), true);
    if (!m_showScale)
        return page;
    m_scaleValue.SetText(FormatFigureScale(m_element->GetScale()));
    m_scaleLabel.SetText(m_context->Text(48));
    // The height is measured after the text is set, and it serves for both lines.
    const int h = m_scaleValue.GetTextExtent(dc, false).cy;
    const CRect& r = m_element->GetFigureRect();
    // Both lines stand below the figure at its right edge, 150 units wide, the label above the
    // value. With right 1000, bottom 800 and h 40, the label takes 800 to 840 and the value 840 to
    // 880, both from 850 to 1000. They lie outside the figure rectangle, so room must be left
    // under it.
    m_scaleLabel.SetRect(CRect(r.right - 150, r.bottom, r.right, r.bottom + h));
    m_scaleValue.SetRect(CRect(r.right - 150, r.bottom + h, r.right, r.bottom + 2 * h));
    // The paragraph keeps both: the page shows them without owning them.
    page->AddElement(&m_scaleLabel, false);
    page->AddElement(&m_scaleValue, false);
    return page;
}

#pragma once

// Figures of the printed report: a page element that draws a view of the
// project or a luminaire picture into its rectangle, and the paragraph
// that owns one such element and prints its scale "1:N" below it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/draw_obj.h"
#include "report/rep_component.h"

class CCalc;
class CDib;
class CDrawLumDatObj;
class CLumType;
class CPlacement;
class CProjData;
class CViewProjection;

constexpr int kFigureProjectView = 0;
constexpr int kFigureLumDiagram = 1;
constexpr int kFigureRoadScheme = 2;
constexpr int kFigurePicture = 3;

constexpr int kFigureContent2D = 1;
constexpr int kFigureContent3D = 2;
constexpr int kFigureContentIso = 3;
constexpr int kFigureContentFilledIso = 4;
constexpr int kFigureContentMountain = 5;
constexpr int kFigureContentGraphicalTable = 6;
constexpr int kFigureContentTextualTable = 7;

// The scene kind the scene builder fills for a figure content; 0 builds
// nothing (the textual value table).
int FigureSceneKind(int content);

// The first value of the standard scale series 10, 12.5, 15, 20, 25, 30,
// 40, 50, 75, 100, ... that is not below s. Past 40000 the series goes on
// by its own pattern (50000, 75000, 100000, ...) so that the printed scale
// is always one the figure fits at.
float RoundUpToFigureScale(float s);

// The scale a figure prints at: x · 1.2 for 3-D views and the mountain
// plot, otherwise x · 1.05 rounded up to the series, never below preset.
float FigureScale(float fitted, float preset, bool threeDOrMountain);

// "1:N" with trailing zeros and a trailing point removed (1:250, 1:12.5).
std::string FormatFigureScale(float scale);

// Fills the drawing objects of a report scene: scene kind, 3-D view, the
// calculation or none, the objects to append (the figure owns them).
using CRepSceneSource =
    std::function<void(int sceneKind, bool is3D, const CCalc* calc, CDrawObjArray& out)>;
// Given bounds: true with the two corners, false to fit the objects.
using CRepSceneBounds =
    std::function<bool(const CCalc* calc, bool is3D, CVector3D& first, CVector3D& second)>;
// The presentation's size factor of the figure.
using CRepSceneZoom = std::function<float(const CCalc* calc, bool is3D)>;
// The placement a result figure's calculation is seen from.
using CRepSceneTransform =
    std::function<void(int sceneKind, const CCalc& calc, CPlacement& placement)>;

class CRepFigureElement : public CRepPageElement {
public:
    // A project view: content 2 (3-D, view type 7) when view is 2,
    // otherwise content 1 (top view).
    CRepFigureElement(int view, const CProjData* project, int pageWidth, int pageHeight,
                      CRepSceneSource scene, CRepSceneBounds bounds = {}, CRepSceneZoom zoom = {},
                      CRepSceneTransform transform = {});
    // A light-distribution diagram of the type: diagramType 1 polar,
    // 2 cartesian, any other none. Captions from the report's texts.
    CRepFigureElement(const CLumType& type, int diagramType, const CRepContext& context);
    // A luminaire picture decoded from JPEG data; an empty picture when the
    // data is empty or cannot be decoded.
    CRepFigureElement(const uint8_t* jpeg, size_t size);
    // The schematic road in the view type (5 cross-section, 1 plan): road
    // kind, arrangement and lanes passed to the road drawing, whose
    // dimension captions are report texts.
    CRepFigureElement(int viewType, int roadKind, int arrangement, int lanes,
                      const CRepContext& context);
    ~CRepFigureElement() override;

    CRepPageElement* Clone() const override;
    void Draw(CDC* dc) override;

    // With a calculation the preset scale becomes the smallest report
    // scale of the calculation's result views.
    void SetContent(int content, int viewType, const CCalc* calc);
    const CCalc* GetCalc() const { return m_calc; }
    // Stores the rectangle; a picture keeps its aspect ratio in the
    // rectangle's top-left corner and the adjusted rectangle is written back.
    void SetFigureRect(CRect& rect);
    // A diagram's height for the rectangle, otherwise the rectangle's.
    int GetHeight(CDC* dc, const CRect& rect) const;
    // Builds the drawing objects, fits the projection and sets the scale
    // (the road figure keeps its scale). Once, after SetFigureRect and
    // before the element is copied.
    void BuildScene(CDC* dc);

    int GetKind() const { return m_kind; }
    int GetContent() const { return m_content; }
    int GetViewType() const { return m_viewType; }
    float GetScale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    const CRect& GetFigureRect() const { return m_figureRect; }
    CViewProjection* GetProjection() const { return m_projection; }
    CDib* GetPicture() const { return m_picture; }
    CDrawLumDatObj* GetDiagram() const { return m_diagram; }
    const CDrawObjArray& GetObjects() const { return m_objects; }

private:
    CRepFigureElement(const CRepFigureElement& other);
    void Rotate();
    void BuildRoadScene(CDC* dc);

    int m_kind = kFigureProjectView;
    float m_scale = 25.0f;
    CViewProjection* m_projection = nullptr;
    CDrawLumDatObj* m_diagram = nullptr;
    CDib* m_picture = nullptr;
    const CCalc* m_calc = nullptr;
    const CProjData* m_project = nullptr;
    CRepSceneSource m_scene;
    CRepSceneBounds m_bounds;
    CRepSceneZoom m_zoom;
    CRepSceneTransform m_transform;
    CRect m_figureRect;
    int m_content = kFigureContent2D;
    int m_viewType = 1;
    CDrawObjArray m_objects;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    // The road figure's kind, arrangement, lanes and captions.
    int m_roadKind = 0;
    int m_roadValue1 = 0;
    int m_roadValue2 = 0;
    std::array<std::string, 6> m_roadCaptions;
};

class CRepFigure : public CRepParagraph {
public:
    CRepFigure(const std::string& title, CRepChapter* chapter, CRepContext* context);
    ~CRepFigure() override;

    CRepPage* Layout(CDC* dc, CRepPage* page) override;
    void Prepare() override;
    void SetContent(int content, int viewType, const CCalc* calc);

    CRepFigureElement* GetElement() const { return m_element.get(); }
    float GetPresetScale() const { return m_presetScale; }
    void SetShowScale(bool show) { m_showScale = show ? 1 : 0; }
    const CRepTextElement& GetScaleValue() const { return m_scaleValue; }

protected:
    float m_presetScale = 10.0f;
    int m_showScale = 1;
    int m_elementBorders = 0;
    CRepTextElement m_scaleLabel;
    CRepTextElement m_scaleValue;
    std::unique_ptr<CRepFigureElement> m_element;
};

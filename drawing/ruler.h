//-----------------------------------------------------------------------------
// What the rulers of screen views, report figures and mountain plots share:
// placing a ruler on a world or grid axis with its first whole step, the
// angle of texts along a drawn segment, the label text of a value, texts
// centred on a point, and drawing one graduated ruler.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "base/vector.h"
#include "platform/dc.h"

class CGrid;
class CViewProjection;

// A ruler placed between two world points: it measures one world
// coordinate (or one of a grid's own), from its first whole unit at start
// to its last at end.
struct RulerPlacement {
    CVector3D start;
    CVector3D end;
    // Signed: negative when the measured value falls from start to end.
    double unit = 0.0;
    // Units from start to the first whole multiple of the label spacing.
    int offset = 0;
    double startValue = 0.0;
    std::string title;
};

// Places a ruler from p0 to p1 with the given unit, whose label spacing is
// labelUnits units. A world axis is taken unless gridFrame is set or the
// grid is oblique; the grid's A-B or A-C direction otherwise, and when no
// world axis matches. False when neither fits (or a grid is needed and
// there is none).
bool PlaceRuler(const CVector3D& p0, const CVector3D& p1, double unit, int labelUnits,
                const CGrid* grid, bool gridFrame, RulerPlacement& out);

// Escapement degrees of text along the drawn device segment: the segment's
// angle, negated where logical y runs down the device (the projection's
// vertical scale is negative), rounded half away from zero.
int RulerTextDegrees(const CPoint segment[2], const CViewProjection& proj);

// The value as "%.2f" without trailing zeros and point; never "-0".
std::string RulerLabel(double value);

// Writes the text with the selected font, turned by degrees, centred on the
// logical point.
void TextOutCentred(CDC* dc, CPoint anchor, const std::string& text, int degrees);

// A light or normal "Arial" of the cell height (logical units), turned by
// degrees, in the attributes of ruler labels.
void CreateRulerFont(CFont& font, int height, int degrees, int weight);

// One logical inch in x and y, signed as logical coordinates run.
CSize LogicalInch(CDC* dc);

// One inch of paper in world metres at the view's scale.
double InchMetres(CDC* dc, const CViewProjection& proj);

// How one ruler is graduated and labelled. Lengths are world metres; font
// heights are LOGFONT heights (negative: character height).
struct RulerStyle {
    // Ticks 0 .. tickCount, one unit apart.
    int tickCount = 0;
    // Tick length of tick i.
    std::function<double(int)> tickLength;
    // Whether tick i is labelled.
    std::function<bool(int)> labelled;
    // Whether tick i is drawn at all; every tick when empty.
    std::function<bool(int)> ticked;
    // Label anchor: this far beyond the tick's end.
    double labelGap = 0.0;
    // Title anchor: this far out from the ruler's middle.
    double titleOffset = 0.0;
    bool withLabels = true;
    bool withTitle = true;
    int labelHeight = 0;
    int titleHeight = 0;
    int labelWeight = FW_LIGHT;
    int titleWeight = FW_NORMAL;
};

// Draws the ruler line, its ticks along outward, labels and title with the
// current pen; the value of tick i is start value + i units. Nothing when
// no part of the line is visible.
void DrawGraduatedRuler(CDC* dc, CViewProjection* proj, const RulerPlacement& ruler,
                        const CVector3D& direction, const CVector3D& outward,
                        const RulerStyle& style);

// Of the nested tick intervals (in units, finest first, each a multiple of
// the one before), the finest whose ticks stand far enough apart on the
// device to be told apart: at least three pen widths and three pixels.
// The coarsest when none does.
int VisibleTickInterval(CDC* dc, CViewProjection* proj, const RulerPlacement& ruler,
                        std::initializer_list<int> intervals);

// The style of the screen and report rulers with one inch of inch logical
// units: labels from 5 units up, titles from 3.
RulerStyle PaperRulerStyle(const RulerPlacement& ruler, int inch, int labelHeightDivisor);

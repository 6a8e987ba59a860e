//-----------------------------------------------------------------------------
// What a report is made from: the project, the report and dialog texts,
// the program's own lines and the few functions of the program the report
// asks (codes, numbers, figure scenes, the status bar), as plain data.
//-----------------------------------------------------------------------------
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class CProjData;
class CStringTable;

// The summary chapter of an edition: the room's (indoor), the general one
// (area) or the road's, each with its paragraphs.
enum class SummaryKind { Room, General, Road };

// What the report is generated from. The texts and the project stay the
// caller's and must outlive the report.
struct CRepSources {
    const CProjData* project = nullptr;
    // The report texts ("RPT") and the dialog texts ("DLG", status texts).
    const CStringTable* reportTexts = nullptr;
    const CStringTable* dialogTexts = nullptr;
    // The program's built-in line that begins the footer's information
    // line and the title page's program line, and the support line.
    std::string applicationText;
    std::string supportText;
    std::string editionTitle;
    std::string version;
    // The document's file (empty for a project never saved).
    std::string pathName;
    // The summary the edition prints.
    SummaryKind summaryKind = SummaryKind::Room;
    // Shows a text in a pane of the main frame's status bar; none without
    // a main frame.
    std::function<void(int pane, const std::string& text)> status;
    // The preference to print factors as their reciprocals.
    bool useReciprocalFactors = false;
    // The two-letter code of an observer (the model coordinator's); none
    // leaves the code column empty.
    std::function<std::string(const class CObserver*)> observerCode;
    // The one-character code of a luminaire type (the model coordinator's);
    // none leaves the code cells empty.
    std::function<char(const class CLumType*)> lumTypeCode;
    // The numbers of an arrangement (0 for none) and of a switching mode
    // (the model coordinator's); none numbers everything 0.
    std::function<int(const class CArr*)> arrNumber;
    std::function<int(const class CSwiMod*)> swiModNumber;
    // The edition offers result types (direct, indirect, both): the
    // results tables show the result type of each calculation.
    bool showResultTypes = false;
    // The time taken as now for a project without a date (0: the clock).
    std::time_t now = 0;
    // Appends further chapters at the end of each build.
    std::function<void(class CReport& report)> extraChapters;
    // The drawing objects of a report figure's scene (scene kind, 3-D view,
    // calculation or none, objects appended; the figure owns them from then on).
    std::function<void(int sceneKind, bool is3D, const class CCalc* calc,
                       std::vector<class CDrawObj*>& out)>
        figureScene;
    // Given bounds of a report figure's scene (calculation or none, 3-D view):
    // true with the two corners when the presentation asks for them, else
    // false and the figure fits its objects.
    std::function<bool(const class CCalc* calc, bool is3D, class CVector3D& first,
                       class CVector3D& second)>
        figureBounds;
    // The presentation's size factor of a report figure (1 when none).
    std::function<float(const class CCalc* calc, bool is3D)> figureZoom;
    // The view of a result figure (scene kind, calculation): the placement
    // the calculation's results are seen from; none keeps the figure's view
    // type.
    std::function<void(int sceneKind, const class CCalc& calc, class CPlacement& placement)>
        figureTransform;
};

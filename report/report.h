//-----------------------------------------------------------------------------
// The report of a project for one print or preview job: its components in
// report order, its pages, the template page and the font cache; and what
// it is made from (the project, the report texts, the program's lines).
//-----------------------------------------------------------------------------
#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"

class CProjData;
class CRepComponent;
class CRepGenerator;
class CRepLayout;
class CRepPage;
class CRepToc;
class CStringTable;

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
    // 0 indoor editions, 1 area, 2 road.
    int summaryKind = 0;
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

class CReport {
public:
    explicit CReport(CRepGenerator* generator, const CRepSources& sources);
    CReport(const CReport&) = delete;
    CReport& operator=(const CReport&) = delete;
    ~CReport();

    // Creates the components from the report settings, replacing those of
    // an earlier build.
    void Build();
    // The report owns the component from now on (appended last).
    void AppendComponent(CRepComponent* component);
    void GetComponents(std::vector<CRepComponent*>& list) const;
    int GetChapterNumber(const CRepComponent* component) const;
    // A new page like the template page, numbered after the last.
    CRepPage* NewPage();
    // Deletes every page (before generating again).
    void ClearPages();
    void SetToc(CRepToc* toc);
    CRepToc* GetToc() const { return m_toc; }
    void SetTemplatePage(CRepPage* page);
    CRepPage* GetTemplatePage() const { return m_templatePage.get(); }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CRepPage* GetPage(int number) const;
    // Draws page number (1-based); nothing outside the pages.
    void PrintPage(CDC* dc, int number);
    // One font per face, size and weight, kept as long as the report.
    CFont* GetFont(const std::string& face, float points, int weight);
    int GetFontCount() const { return static_cast<int>(m_fonts.size()); }
    bool HasTitlePage() const { return m_titlePage != 0; }
    // True when page is the title page's first page.
    bool IsTitlePage(const CRepPage* page) const;

    const CRepSources& GetSources() const { return m_sources; }
    const CProjData& GetProject() const { return *m_sources.project; }
    const CRepLayout& GetSettings() const;
    CRepGenerator* GetGenerator() const { return m_generator; }
    int GetPageWidth() const;
    int GetPageHeight() const;
    // Report and dialog text n (empty when missing).
    const std::string& Text(int n) const;
    const std::string& DialogText(int n) const;
    void ShowStatus(int pane, const std::string& text) const;
    // The project date when set, else now, by the strftime pattern.
    std::string FormatDate(int64_t date, const char* pattern, bool withTime) const;

private:
    void DeleteComponents();
    // The calculation results chapter's paragraphs of one calculation, as
    // its report presentation forms ask.
    void AddResultParagraphs(const class CCalc& calc, class CRepChapter* chapter);

    CRepGenerator* m_generator;
    CRepSources m_sources;
    CRepToc* m_toc = nullptr;
    std::vector<std::unique_ptr<CRepPage>> m_pages;
    std::vector<CRepComponent*> m_components;
    std::unique_ptr<CRepPage> m_templatePage;
    int m_titlePage = 0;
    struct FontEntry {
        std::string face;
        float points;
        int weight;
        std::unique_ptr<CFont> font;
    };
    std::vector<FontEntry> m_fonts;
};

//-----------------------------------------------------------------------------
// The project document: one project with its model coordinator. It makes
// new projects from the defaults, opens and saves project files (a save
// never leaves a half-written file), asks to save changes, loads the
// project's R-tables and report texts, and keeps count of its project views
// and result views. What it asks of the program it is given at construction
// (DocumentServices); a test makes one without an application.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "platform/document.h"
#include "platform/safe_file_write.h"

class CCalc;
class CCalcController;
class CCmdUI;
class CDocumentRoadHost;
class CDefSettings;
class CListMICalculation;
class CLum;
class CListTICalculation;
class CModelCoordinator;
class CProjData;
class CProjectView;
class CRoadLayer;
struct CalcEdition;
struct CalcEditServices;
struct EditionFlags;

// The calculation offer of the application's edition.
CalcEdition CalcEditionOf(const EditionFlags& flags);
class CRoadProfile;
class ILumTypeSelector;
struct DocumentState;
struct CRepSources;

// The road design must be made anew when the edited profile differs from the
// stored one in what the design depends on, in its requirement sets or in
// its road position (by 0.01 m or more, summed over the coordinates).
bool ProfileNeedsRegeneration(const CRoadProfile& stored, const CRoadProfile& edited);

// The obtrusive light sheet on copies of the project's two lists: IDOK or
// IDCANCEL.
using ObtrusiveLightSheetRun = std::function<int(CListMICalculation&, CListTICalculation&)>;

class COrvaliteDocument : public CDocument {
    DECLARE_DYNCREATE(COrvaliteDocument)
public:
    // A document without an application (as the framework makes one of
    // the class by name): no questions, the built-in defaults.
    COrvaliteDocument();
    // A document given the application's services.
    explicit COrvaliteDocument(const DocumentServices& services);
    ~COrvaliteDocument() override;

    // What the document, its coordinator, calculation run and views ask of
    // the program.
    const DocumentServices& Services() const { return m_services; }

    virtual CProjData* GetProject() const { return m_project.get(); }
    CModelCoordinator& GetCoordinator() const { return *m_coordinator; }
    CCalcController& GetCalcController() const { return *m_calcController; }
    // Road design of the document; the report's preparation calls its
    // ComputeForReport.
    CRoadLayer& GetRoadLayer() const { return *m_roadLayer; }
    // The defaults for new projects (null without an application).
    CDefSettings* GetDefSettings() const { return m_services.Defaults(); }
    // Archive edition code of the file last read; 0 for a legacy text project.
    int32_t GetFileEdition() const { return m_fileEdition; }
    // After a conversion the project is one of the converting edition.
    void SetFileEdition(int32_t edition) { m_fileEdition = edition; }
    // The document keeps its title but no path: the next save asks for one.
    void ForgetPathName() { m_strPathName.clear(); }
    int32_t GetProjectViewCount() const { return m_projectViewCount; }

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
    BOOL OnSaveDocument(const char* path) override;
    BOOL SaveModified() override;
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    void DeleteContents() override;

    // The R-table folder (per-machine setting "RTables") into the project;
    // an empty setting loads nothing.
    void LoadRTables();
    // Drops the R-tables nothing uses, then loads the folder again.
    void ReloadRTables();
    // The report text table for the project's report language.
    void LoadReportTexts();

    // Save (57603) and Save As (57604): whether the project was written.
    BOOL Save();
    BOOL SaveAs();

    // A new frame with a view of the kind showing calc; project views count.
    CProjectView* OpenView(int kind, CCalc* calc);
    // Closes the result views showing calc, or every result view for null.
    void CloseResultViews(CCalc* calc);
    // Repaints the result views showing calc.
    void RepaintObjectViews(CCalc* calc);
    // Before printing and print preview: the road schemes and calculations
    // the report shows are computed; whether the report may go on.
    BOOL PrepareReport();
    // What a print job's report is made from: the project, the report and
    // dialog texts, the program's lines, the observer codes and the
    // preference for reciprocal factors.
    CRepSources ReportSources() const;
    // Show Results (33000): computes what the result views need and opens
    // the screen forms of every calculation that shows any.
    void ShowResults();
    // Switching Modes (33017): the dialog on rows built from the project;
    // after OK the rows are stored, hint 1 and modified.
    void EditSwitchingModes();
    // Observers (33011): the dialog; after OK hint 2 and modified.
    void EditObservers();
    // Room (33015): the room sheet; on OK the document is modified and the
    // views get hint 0. TRUE when the project took the edited room.
    BOOL EditRoom();
    // Obstacles (33063): the obstacle list; each command that changed the
    // project updates the views and marks the document modified.
    void EditObstacles();
    // Individual Luminaires (33009): the individual luminaires sheet; on OK
    // the document is modified and the views get hint 2.
    void EditIndividualLums();
    // Arranged Luminaires (33005): the arrangement list; each change it or
    // its sheet commits updates the views and marks the document modified.
    void EditArrangements();

    // Calculations: Calculations (33001) runs the calculation list; after a
    // change the document is modified and the views get hint 1. Quality
    // Figures (33004) runs the table; when Calculate All ran in it, the
    // views get hint 2 after it closed.
    void EditCalculations();
    void ShowQualityFigures();

    // Presentation (33003): the presentation dialog. After OK, and after
    // Cancel once an options sheet wrote into a calculation, the document
    // is modified and the views get hint 1; Show Results in the dialog
    // then shows the results.
    void EditPresentation();
    // Drawings (33006): the drawing list on the project, without a parent
    // window; each change it commits updates the views (hint 1 for a
    // changed drawing, 2 otherwise) and marks the document modified.
    void EditDrawings();

    // The state the enable rules of the document's commands look at.
    DocumentState GetDocumentState();
    // The way every command that edits the project in a modal dialog ends:
    // runModal shows the dialog; after OK, take (when given) takes the edit
    // into the project, the document is marked modified and then the views
    // get the hint, none for kNoHint. True after OK.
    static constexpr LPARAM kNoHint = -1;
    bool EditInDialog(const std::function<int()>& runModal, LPARAM hint,
                      const std::function<void()>& take = {});

    // After OK of the profile sheet: the edited profile is stored and the
    // document marked modified; when the design depends on what changed,
    // the road layer warns first and then makes the design anew.
    void TakeEditedProfile(const CRoadProfile& edited);
    // Profile (33012): the road profile sheet over a copy of the project's
    // profile; after OK the copy goes through TakeEditedProfile.
    void EditProfile();
    // Before the road schemes editor: false after message 184 (no luminaire
    // types), message 185 (no R-tables) or when the road layer's question
    // before generated objects are replaced is declined.
    bool ConfirmSchemesEditor();
    // Schemes (33016): after ConfirmSchemesEditor, the road schemes editor;
    // it stores what it keeps and makes the road design anew itself.
    void EditSchemes();
    // Obtrusive Light (33064): the sheet runs on copies of the two lists;
    // after OK each list whose copy differs is replaced by it and the
    // document marked modified; the other copies, and after Cancel both,
    // are deleted.
    void EditObtrusiveLight(const ObtrusiveLightSheetRun& runSheet);
    // The same with the obtrusive light sheet.
    void EditObtrusiveLight();
    // Room (Il)luminances (33002): the room illuminances dialog on the
    // project's switching modes; Compute All runs the calculation
    // controller with the room's UGR setting.
    void ShowRoomIlluminances();

    // Adding luminaire types from the luminaire database (33048) and from
    // photometric files (33049) through the product selector. Both end
    // alike: when the run put types into the project, the document is
    // marked modified and the views get hint 3.
    void AddLumTypesFromDatabase(ILumTypeSelector& selector);
    void AddLumTypesFromFiles(ILumTypeSelector& selector);
    // One run of the input format (database or any file) from its setting's
    // path, ended as both commands end; the project luminaire types dialog
    // runs it too.
    void AddLumTypes(ILumTypeSelector& selector, int inputFormat);
    // Project Luminaires (33010): the project luminaire types dialog.
    void EditProjectLums();
    // The two adding commands into the command map, run through the
    // application's product selector.
    void MapAddLumTypeCommands();
    // Grids (33008): the grid list; each accepted sheet and each confirmed
    // deletion is committed through the model coordinator at once.
    void EditGrids();
    // Application Fields (33007): the field list; every committed change
    // updates the views and marks the document modified.
    void EditFields();
    // Project Options (33013): the project options sheet; after OK the
    // document is marked modified and the views get hint 2.
    void EditProjectOptions();
    // Project Information (33014): the project information sheet on a copy;
    // after OK the project takes the copy and the document is marked
    // modified, without a view update.
    void EditProjectInfo();
    // Report Setup (33031): the sheet on the project's report settings and
    // calculations; on OK the document is modified, and when the report
    // language changed the report texts are loaded again.
    void OnReportSetup();

    // Cost Calculation (33020) and Cost Parameters (33021): after OK the
    // document is marked modified; the views get no hint.
    void EditCosts();
    void EditCostParams();

private:
    // The calculation commands into the command map.
    void MapCalculationCommands();
    // The Drawings command into the command map.
    void MapDrawingCommands();
    // The cost commands into the command map.
    void MapCostCommands();
    // What the calculation dialogs need of the document and the application.
    CalcEditServices CalcServices();
    // The presentation command into the command map.
    void MapPresentationCommand();
    // Enables a command of the document when its rule holds.
    void UpdateCommand(CCmdUI* ui);
    // The attached selector's run of the input format from the path; the
    // ending both adding commands share.
    void RunLumTypeSelection(ILumTypeSelector& selector, int inputFormat, const CString& path);
    // The Application Fields command into the command map.
    void MapFieldCommands();
    // The Obtrusive Light and Room (Il)luminances commands into the map.
    void MapObtrusiveLightCommands();
    // The editor of a luminaire of the project, opened from the obtrusive
    // light sheet: its arrangement's sheet or the individual luminaires
    // sheet. After OK the document is modified and the views get hint 2.
    int EditLumOfProject(CLum* lum);

    // Reads the file into a new project: false after the messages.
    bool ReadProjectFile(const char* path);
    // The file's bytes; false when it cannot be read or is larger than
    // maxBytes.
    static bool ReadFileBytes(const char* path, std::uintmax_t maxBytes,
                              std::vector<uint8_t>& bytes);
    bool IsLegacyTextProject(const char* path) const;
    // Notes the file as this document opened or saved it.
    void NoteDiskFile(const char* path);
    // Whether a save to the path may go on: yes unless the file there is
    // the one this document opened or saved and another program has since
    // replaced or changed it, and the user does not want it overwritten
    // (nobody to ask: never).
    bool MayOverwrite(const char* path);
    std::vector<CProjectView*> ProjectViews() const;

    DocumentServices m_services;
    std::unique_ptr<CProjData> m_project;
    std::unique_ptr<CModelCoordinator> m_coordinator;
    std::unique_ptr<CCalcController> m_calcController;
    std::unique_ptr<CDocumentRoadHost> m_roadHost;
    std::unique_ptr<CRoadLayer> m_roadLayer;
    int32_t m_projectViewCount = 1;
    int32_t m_fileEdition = 0;
    // The file as this document last opened or saved it.
    std::string m_diskPath;
    std::optional<FileIdentity> m_diskFile;
};

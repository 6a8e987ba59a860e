// The menu buttons of the program's dialogs used as a person uses them:
// the dialog opened from the main menu, the button's menu opened with a
// click or with Alt and its underlined letter, the item chosen with a click
// or its letter, and each command checked by what it did to the project or
// to the schemes editor's grid. A menu whose commands never reach the
// dialog shows here as an item that changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/orvalite_document.h"
#include "app/proj_lum.h"
#include "controls/tests/temp_folder.h"
#include "edit_field_grid_calc/appl_fields_dlg.h"
#include "edit_field_grid_calc/drawings_dlg.h"
#include "edit_field_grid_calc/field_type_table.h"
#include "edit_room_lum/arrs_dlg.h"
#include "edit_room_lum/obstacles_dlg.h"
#include "orvalite_fixture.h"
#include "platform/mdi.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/sheet_driver.h"
#include "platform/testing/ui_driver.h"
#include "project/proj_data.h"
#include "road_design/schemes_editor_dlg.h"

namespace {

namespace fs = std::filesystem;
using orv::testing::ModalWindow;
using orv::testing::ProcessEvents;

// What a test step sees: the project and the dialog that owns the button.
struct Session {
    CProjData* project = nullptr;
    CWnd* dialog = nullptr;
    // Captions of the editors that the commands opened (and that were OK'd).
    std::vector<std::string> editors;
};

// Runs before an item is chosen; returns the check to run after it.
using Check = std::function<void(Session&)>;
using Prepare = std::function<Check(Session&)>;

struct ItemCase {
    UINT id;
    Prepare prepare;
};

struct MenuButtonDialog {
    const char* name;
    int32_t edition;
    const char* sample;
    UINT open;  // the main menu's command that opens the dialog
    int button; // the menu button
    std::vector<ItemCase> items;
    // The editors the items open are answered with Return (OK).
    bool editors;
};

// ---- The schemes editor ---------------------------------------------------------

CSchemesEditorDlg& Editor(Session& s) {
    return *dynamic_cast<CSchemesEditorDlg*>(s.dialog);
}
int Col(int scheme) {
    return kSchemeFirstCol + scheme;
}
// Whole scheme columns selected by clicks on their headers, as a person does.
void ClickHeaders(Session& s, const std::vector<int>& schemes) {
    CSchemesSpreadSheet& grid = Editor(s).GetGrid();
    bool first = true;
    for (int scheme : schemes) {
        ASSERT_TRUE(orv::testing::ClickCell(&grid, Col(scheme), 0, false, !first));
        first = false;
    }
}
// The scheme's spacing typed over, which leaves it uncomputed.
void TypeSpacing(Session& s, int scheme, const std::string& spacing) {
    CSchemesSpreadSheet& grid = Editor(s).GetGrid();
    ASSERT_TRUE(orv::testing::ClickCell(&grid, Col(scheme), kSchemeRowSpacing));
    orv::testing::KeyClicks(spacing);
    orv::testing::KeyClick(VK_RETURN);
    ASSERT_FALSE(grid.GetCellCheck(Col(scheme), kSchemeRowComputed));
    ASSERT_EQ(grid.GetCellText(Col(scheme), kSchemeRowFirstFigure), "");
}
// The scheme optimised: its spacing moved off the typed one, its figures
// shown and its computed box set.
void ExpectOptimised(Session& s, int scheme, const std::string& typed) {
    CSchemesSpreadSheet& grid = Editor(s).GetGrid();
    EXPECT_NE(grid.GetCellText(Col(scheme), kSchemeRowSpacing), typed);
    EXPECT_NE(grid.GetCellText(Col(scheme), kSchemeRowFirstFigure), "");
    EXPECT_TRUE(grid.GetCellCheck(Col(scheme), kSchemeRowComputed));
}

// In this order on the Road sample's two schemes: the second optimised
// alone, duplicated, the copy and the second optimised together, a scheme
// added, the first deleted.
std::vector<ItemCase> SchemeItems() {
    using E = CSchemesEditorDlg;
    return {
        {E::kCmdOptimizeIndividual,
         [](Session& s) -> Check {
             TypeSpacing(s, 1, "30");
             ClickHeaders(s, {1});
             return [](Session& s) { ExpectOptimised(s, 1, "30.00"); };
         }},
        {E::kCmdDuplicate,
         [](Session& s) -> Check {
             ClickHeaders(s, {1});
             const int before = Editor(s).GetGrid().GetSchemeCount();
             return [before](Session& s) {
                 CSchemesSpreadSheet& grid = Editor(s).GetGrid();
                 ASSERT_EQ(grid.GetSchemeCount(), before + 1);
                 for (int row : {kSchemeRowHeight, kSchemeRowSpacing, kSchemeRowFirstFigure})
                     EXPECT_EQ(grid.GetCellText(Col(before), row), grid.GetCellText(Col(1), row))
                         << "row " << row;
                 EXPECT_EQ(grid.GetCellComboText(Col(before), kSchemeRowArrangement),
                           grid.GetCellComboText(Col(1), kSchemeRowArrangement));
             };
         }},
        {E::kCmdOptimizeOverall,
         [](Session& s) -> Check {
             TypeSpacing(s, 2, "30");
             ClickHeaders(s, {1, 2});
             return [](Session& s) {
                 ExpectOptimised(s, 2, "30.00");
                 CSchemesSpreadSheet& grid = Editor(s).GetGrid();
                 EXPECT_EQ(grid.GetCellText(Col(2), kSchemeRowSpacing),
                           grid.GetCellText(Col(1), kSchemeRowSpacing))
                     << "one spacing for both";
             };
         }},
        {E::kCmdAdd,
         [](Session& s) -> Check {
             const int before = Editor(s).GetGrid().GetSchemeCount();
             return [before](Session& s) {
                 CSchemesSpreadSheet& grid = Editor(s).GetGrid();
                 ASSERT_EQ(grid.GetSchemeCount(), before + 1);
                 EXPECT_NE(grid.GetCellText(Col(before), kSchemeRowSpacing), "");
                 EXPECT_EQ(grid.GetCellText(Col(before), kSchemeRowFirstFigure), "");
             };
         }},
        {E::kCmdDelete,
         [](Session& s) -> Check {
             CSchemesSpreadSheet& grid = Editor(s).GetGrid();
             const int before = grid.GetSchemeCount();
             const std::string nextArrangement =
                 grid.GetCellComboText(Col(1), kSchemeRowArrangement);
             ClickHeaders(s, {0});
             return [before, nextArrangement](Session& s) {
                 CSchemesSpreadSheet& grid = Editor(s).GetGrid();
                 ASSERT_EQ(grid.GetSchemeCount(), before - 1);
                 EXPECT_EQ(grid.GetCellComboText(Col(0), kSchemeRowArrangement), nextArrangement);
             };
         }},
    };
}

// ---- The list dialogs: each item adds one object through its editor ----------

using Count = std::function<int(const CProjData&)>;

// Every item adds one object; `kind` (when given) checks the added one's kind.
std::vector<ItemCase> AddingItems(const std::vector<UINT>& ids, Count count,
                                  std::function<void(const CProjData&, UINT)> kind = {}) {
    std::vector<ItemCase> items;
    for (UINT id : ids)
        items.push_back({id, [id, count, kind](Session& s) -> Check {
                             const int before = count(*s.project);
                             const std::size_t editors = s.editors.size();
                             return [id, count, kind, before, editors](Session& s) {
                                 EXPECT_EQ(s.editors.size(), editors + 1) << "its editor opened";
                                 ASSERT_EQ(count(*s.project), before + 1);
                                 if (kind)
                                     kind(*s.project, id);
                             };
                         }});
    return items;
}

void ExpectFieldOfCommand(const CProjData& p, UINT id) {
    const CListField& fields = p.GetFields();
    bool found = false;
    for (int16_t i = 0; i < fields.GetCount(); ++i)
        found = found || FieldTypeEntryOf(fields.GetAt(i)->GetType())->addCommand == id;
    EXPECT_TRUE(found) << "a field of the kind of command " << id;
}

int ObstacleCount(const CProjData& p) {
    return static_cast<int>(p.GetObstacles().GetCount());
}

// Block, pillar and half pillar are added as their editor opens; a poly
// block's editor refuses an outline without points, with its message.
std::vector<ItemCase> ObstacleItems() {
    std::vector<ItemCase> items = AddingItems({36500, 36502, 36503}, ObstacleCount);
    items.push_back({36501, [](Session& s) -> Check {
                         Answerer::Press(IDOK);
                         const int before = ObstacleCount(*s.project);
                         const std::size_t editors = s.editors.size();
                         return [before, editors](Session& s) {
                             EXPECT_EQ(s.editors.size(), editors + 1) << "its editor opened";
                             EXPECT_EQ(ObstacleCount(*s.project), before);
                             EXPECT_EQ(Answerer::PendingPresses(), 0u) << "its message showed";
                         };
                     }});
    return items;
}

std::vector<MenuButtonDialog> Dialogs() {
    return {
        {"SchemesEditor", kEditionRoad, "road.OVR", kCmdSchemes, CSchemesEditorDlg::kModifyButton,
         SchemeItems(), false},
        {"ApplicationFields", kEditionArea, "pitch.OVA", kCmdApplFields, CApplFieldsDlg::kAddId,
         // Kinds of every edition, of the Area alone, of Area and Road.
         AddingItems(
             {FieldTypeEntryOf(0)->addCommand, FieldTypeEntryOf(1)->addCommand,
              FieldTypeEntryOf(6)->addCommand, FieldTypeEntryOf(18)->addCommand},
             [](const CProjData& p) { return static_cast<int>(p.GetFields().GetCount()); },
             ExpectFieldOfCommand),
         true},
        {"Obstacles", kEditionArea, "pitch.OVA", kCmdObstacles, CObstaclesDlg::kAddId,
         ObstacleItems(), true},
        {"Drawings", kEditionIndoor, "office.OVI", kCmdDrawings, CDrawingsDlg::kAddId,
         AddingItems(
             {CDrawingsDlg::kAddRectangle, CDrawingsDlg::kAddLine, CDrawingsDlg::kAddArc,
              CDrawingsDlg::kAddText},
             [](const CProjData& p) { return static_cast<int>(p.GetDrawings().GetCount()); }),
         true},
        {"Arrangements", kEditionIndoor, "office.OVI", kCmdArrangedLums, CArrsDlg::kAddId,
         AddingItems({38000, 38005, 38003},
                     [](const CProjData& p) { return static_cast<int>(p.GetArrs().GetCount()); }),
         true},
        {"LuminaireTypes",
         kEditionIndoor,
         "office.OVI",
         kCmdProjectLums,
         CProjLum::kAddId,
         {{CProjLum::kAddFromFile,
           [](Session& s) -> Check {
               Answerer::Select({"lamp.ldt"});
               Answerer::Press(IDOK);
               Answerer::Press(IDCANCEL);
               const int before = s.project->GetLumTypes().GetCount();
               return [before](Session& s) {
                   EXPECT_EQ(s.project->GetLumTypes().GetCount(), before + 1);
                   EXPECT_EQ(Answerer::PendingPresses(), 0u);
               };
           }}},
         false},
    };
}

// Schemes' Optimise items live on the second button.
int ButtonOf(const MenuButtonDialog& d, UINT id) {
    if (id == CSchemesEditorDlg::kCmdOptimizeIndividual ||
        id == CSchemesEditorDlg::kCmdOptimizeOverall)
        return CSchemesEditorDlg::kOptimiseButton;
    return d.button;
}

struct MenuButtonParam {
    MenuButtonDialog dialog;
    bool keys;
};

void PrintTo(const MenuButtonParam& p, std::ostream* os) {
    *os << p.dialog.name << (p.keys ? " by keys" : " by mouse");
}

std::vector<MenuButtonParam> Params() {
    std::vector<MenuButtonParam> params;
    for (const MenuButtonDialog& d : Dialogs())
        for (bool keys : {false, true})
            params.push_back({d, keys});
    return params;
}

class DialogMenuButtons : public OrvaliteFixture,
                          public ::testing::WithParamInterface<MenuButtonParam> {
protected:
    void SetUp() override {
        OrvaliteFixture::SetUp();
        m_app = std::make_unique<COrvaliteApp>(GetParam().dialog.edition);
    }
    void TearDown() override {
        if (m_started) {
            for (POSITION pos = m_app->GetFirstDocTemplatePosition(); pos;) {
                CDocTemplate* t = m_app->GetNextDocTemplate(pos);
                for (POSITION d = t->GetFirstDocPosition(); d;)
                    t->GetNextDoc(d)->SetModifiedFlag(FALSE);
            }
            orv::testing::StopApplication(m_app.get());
        }
        OrvaliteFixture::TearDown();
    }

    bool Start() {
        const fs::path sample = m_files.Path() / GetParam().dialog.sample;
        fs::copy_file(fs::path(ORV_SAMPLES_DIR) / GetParam().dialog.sample, sample);
        fs::copy_file(fs::path(ORV_READER_FIXTURES) / "ldt_isym2_three_blocks.ldt",
                      m_files.Path() / "lamp.ldt");
        Answerer::Press(IDOK); // the first start's defaults warning
        m_started = orv::testing::StartApplication(m_app.get(), {"orvalite", sample.string()});
        Answerer::Reset();
        if (m_started) {
            m_app->Settings().SetString(RegRoot::PerMachine, "", "Zanphot",
                                        m_files.Path().string());
            orv::testing::ActivateWindow(m_app->m_pMainWnd);
        }
        return m_started;
    }
    CProjData* Project() {
        auto* frame = dynamic_cast<CMDIFrameWnd*>(m_app->m_pMainWnd);
        auto* doc = dynamic_cast<COrvaliteDocument*>(frame ? frame->GetActiveDocument() : nullptr);
        return doc ? doc->GetProject() : nullptr;
    }

    // Opens the button's menu and chooses the item, by mouse or by keys.
    static void Choose(CWnd* dialog, int button, UINT id, bool keys) {
        bool chosen = false;
        // The click that opens the menu runs events itself: the choice
        // waits until the menu shows.
        const auto done = std::make_shared<bool>(false);
        orv::testing::AtEveryPump([&chosen, id, keys, done] {
            if (*done)
                return true;
            if (orv::testing::OpenPopupItems().empty())
                return false;
            chosen =
                keys ? orv::testing::ChoosePopupItemWithKeys(id) : orv::testing::ClickPopupItem(id);
            if (!chosen)
                orv::testing::CloseMenus();
            return true;
        });
        const bool opened = keys ? orv::testing::PressDialogMnemonic(dialog, button)
                                 : orv::testing::ClickDialogControl(dialog, button);
        ProcessEvents();
        *done = true;
        EXPECT_TRUE(opened) << "button " << button;
        EXPECT_TRUE(chosen) << "item " << id << " in the open menu";
    }

    TempFolder m_files;
    bool m_started = false;
};

TEST_P(DialogMenuButtons, EveryItemDoesItsWork) {
    const MenuButtonDialog& d = GetParam().dialog;
    const bool keys = GetParam().keys;
    ASSERT_TRUE(Start());
    Session session;
    session.project = Project();
    ASSERT_NE(session.project, nullptr);
    const auto over = std::make_shared<bool>(false);
    const auto list = std::make_shared<CWnd*>(nullptr);
    bool ran = false;
    orv::testing::AtEveryPump([&, over, list] {
        if (*over)
            return true;
        CWnd* modal = ModalWindow();
        if (!modal || !modal->IsWindowVisible())
            return false;
        *list = modal;
        *over = true;
        ran = true;
        session.dialog = modal;
        EXPECT_TRUE(orv::testing::ActivateWindow(modal));
        // The editors the items open: OK'd with Return, each once.
        const auto editorsOver = std::make_shared<bool>(false);
        if (d.editors)
            orv::testing::AtEveryPump([&session, list, editorsOver] {
                if (*editorsOver)
                    return true;
                CWnd* editor = ModalWindow();
                if (editor && editor != *list && editor->IsWindowVisible()) {
                    session.editors.push_back(editor->GetWindowText());
                    orv::testing::ActivateWindow(editor);
                    orv::testing::KeyClick(VK_RETURN);
                    if (ModalWindow() == editor)
                        orv::testing::KeyClick(VK_ESCAPE);
                }
                return false;
            });
        for (const ItemCase& item : d.items) {
            SCOPED_TRACE("item " + std::to_string(item.id));
            const Check check = item.prepare(session);
            Choose(modal, ButtonOf(d, item.id), item.id, keys);
            ProcessEvents();
            check(session);
            orv::testing::ActivateWindow(modal);
        }
        *editorsOver = true;
        orv::testing::KeyClick(VK_ESCAPE);
        return true;
    });
    ASSERT_TRUE(orv::testing::ChooseMenuCommandWithMouse(m_app->m_pMainWnd, d.open));
    ProcessEvents();
    *over = true;
    EXPECT_TRUE(ran) << "the dialog opened";
    EXPECT_EQ(ModalWindow(), nullptr) << "the dialog closed";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogMenuButtons, ::testing::ValuesIn(Params()),
                         [](const auto& info) {
                             return std::string(info.param.dialog.name) +
                                    (info.param.keys ? "_Keys" : "_Mouse");
                         });

} // namespace

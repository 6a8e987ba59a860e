// The application field dialogs: which controls each type shows, the help
// context of the general dialog, the live update that waits for valid
// basic values and writes lanes and central reserve only when valid, the
// sports sizes, the rotation in degrees, the order of OK's checks with the
// focus the coordinator's refusals put, the preview's objects, and
// pictures of the dual carriageway and the three sports dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "controls/control_ops.h"
#include "controls/tests/message_capture.h"
#include "drawing/draw_obj.h"
#include "edit_field_grid_calc/field_type_table.h"
#include "edit_field_grid_calc/tests/field_fixture.h"
#include "platform/button.h"
#include "platform/testing/reference_picture.h"
#include "project/def_settings.h"

namespace {

// The checks, commits and answers the tests read (m_checks, m_commits, m_checkCode) come from the
// base fixture and build up over the dialogs of one test. A test that loops over several types
// therefore clears them before the next type.
class FieldDialog : public FieldFixture {
protected:
    // A field of the type with the built-in default's values.
    CField DefaultField(FieldType type, const std::string& name = "Pitch") {
        // Copied by value, so what a dialog writes into the field leaves the defaults as they were
        // for the next call.
        CField field = *m_defaults.GetFieldDefault(static_cast<int16_t>(type))->GetField();
        field.SetName(name);
        return field;
    }
    // A control counts as shown in every state but hidden, so this does not tell whether it is
    // enabled.
    static bool Shown(CFieldEditDlg& dialog, int id) {
        return GetControlWindowState(dialog.GetDlgItem(id)) != kStateHidden;
    }
    // The cast is unchecked: the id must be that of a button of the dialog's template. The result
    // is 1 for a checked button and 0 for a clear one.
    static int Checked(CFieldEditDlg& dialog, int id) {
        return static_cast<CButton*>(dialog.GetDlgItem(id))->GetCheck();
    }

    CDefSettings m_defaults;
};

TEST_F(FieldDialog, EachTypeShowsItsOwnControls) {
    struct Case {
        FieldType type;
        int16_t drivingSide;
        bool lanes, reserve, driving;
    };
    // The tennis row has driving side 1 and still expects no driving controls: the type decides
    // what shows, not the stored side. The dual carriageway comes twice, so that both radio
    // buttons are seen checked once.
    const Case cases[] = {
        {FieldType::General, 0, false, false, false},
        {FieldType::Tennis, 1, false, false, false},
        {FieldType::SingleCarriageway, 1, true, false, false},
        {FieldType::DualCarriageway, 0, true, true, true},
        {FieldType::DualCarriageway, 1, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CField field = DefaultField(c.type);
        field.SetDrivingSide(c.drivingSide);
        // A width set here makes the text expected below independent of the type's default: 7.5
        // must show with two decimals as 7.50.
        field.SetWidth(7.5f);
        Run(field, 0, [&](CFieldEditDlg& dialog) {
            EXPECT_EQ(Shown(dialog, CApplFieldDlg::kLanesId), c.lanes);
            EXPECT_EQ(Shown(dialog, 4033), c.lanes) << "the lanes label";
            EXPECT_EQ(Shown(dialog, CApplFieldDlg::kReserveId), c.reserve);
            for (const int id : {4023, 4031})
                EXPECT_EQ(Shown(dialog, id), c.reserve) << "label and unit " << id;
            for (const int id : {4008, CApplFieldDlg::kRightHandId, CApplFieldDlg::kLeftHandId})
                EXPECT_EQ(Shown(dialog, id), c.driving) << id;
            EXPECT_TRUE(Shown(dialog, CApplFieldDlg::kWidthId));
            if (c.driving) {
                // The comparison gives 0 or 1 and is held against the check state. With side 1 the
                // left button must be 1 and the right 0, so a pair with both or neither checked
                // fails.
                EXPECT_EQ(Checked(dialog, CApplFieldDlg::kLeftHandId), c.drivingSide == 1);
                EXPECT_EQ(Checked(dialog, CApplFieldDlg::kRightHandId), c.drivingSide == 0);
            }
            EXPECT_EQ(Text(dialog, CApplFieldDlg::kNameId), "Pitch");
            EXPECT_EQ(Text(dialog, CApplFieldDlg::kWidthId), "7.50");
        });
    }
}

TEST_F(FieldDialog, TheGeneralDialogTakesTheHelpContextOfTheAddCommand) {
    // Badminton is Add command 36000, dual carriageway 36002, volleyball 36015.
    const std::pair<int16_t, UINT> spotChecks[] = {{12, 25600}, {7, 25602}, {4, 25615}};
    // The loop below takes the add command from the type table, so a wrong entry there could go
    // unnoticed. These literals tie three entries to fixed numbers: 36015 is 15 past 36000, which
    // gives 25615 for type 4.
    for (const auto& [type, help] : spotChecks) {
        CField field;
        field.SetType(type);
        CApplFieldDlg dialog(nullptr, &field, Coordinator(), &Project(), 1056, 0, nullptr);
        EXPECT_EQ(dialog.m_nIDHelp, help) << "type " << type;
    }
    // The range ends at 15 because types 16 to 18 have dialogs of their own. The dialogs are only
    // constructed, never run: the help context must be set by then.
    for (int16_t type = 0; type <= 15; ++type) {
        CField field;
        field.SetType(type);
        CApplFieldDlg dialog(nullptr, &field, Coordinator(), &Project(), 1056, 0, nullptr);
        EXPECT_EQ(dialog.m_nIDHelp, 25600 + FieldTypeEntryOf(type)->addCommand - 36000);
    }
    // The sports dialogs are made through the fixture's factory and must leave the help context at
    // 0.
    for (const FieldType type :
         {FieldType::Softball, FieldType::Baseball, FieldType::AthleticTrack}) {
        CField field = DefaultField(type);
        EXPECT_EQ(MakeDialog(nullptr, &field, Coordinator(), &Project(), 2160, 0)->m_nIDHelp, 0u);
    }
}

TEST_F(FieldDialog, NothingChangesWhileABasicValueIsInvalid) {
    CField field = DefaultField(FieldType::General);
    MessageCapture messages;
    Run(field, 0, [&](CFieldEditDlg& dialog) {
        // Taken once the dialog is up, so that refreshes made while it opened do not count.
        const int refreshes = dialog.GetRefreshCount();
        // The blank X comes first, so the valid width typed next meets a dialog that already holds
        // an invalid basic value.
        SetText(dialog, CApplFieldDlg::kXId, "");
        SetText(dialog, CApplFieldDlg::kWidthId, "12");
        EXPECT_FLOAT_EQ(field.GetWidth(), 10.0f) << "the blank X holds every value back";
        EXPECT_FLOAT_EQ(field.GetPlacement().GetPosition().x, 0.0f);
        EXPECT_EQ(dialog.GetRefreshCount(), refreshes) << "the preview stays as it was";

        // OK must stop at the blank edit: one message, the focus on X, the dialog still open and
        // the coordinator not asked.
        dialog.OnOK();
        EXPECT_EQ(orv::testing::ModalWindow(), &dialog);
        EXPECT_EQ(messages.boxes.size(), 1u) << "the edit's own message";
        EXPECT_EQ(dialog.GetFocusControlId(), CApplFieldDlg::kXId);
        EXPECT_TRUE(m_checks.empty());

        // A valid X releases the held-back width as well: the update reads the edits afresh, so 12
        // and 3 arrive together. That is one refresh, not one for each value held back.
        SetText(dialog, CApplFieldDlg::kXId, "3");
        EXPECT_FLOAT_EQ(field.GetWidth(), 12.0f);
        EXPECT_FLOAT_EQ(field.GetPlacement().GetPosition().x, 3.0f);
        EXPECT_EQ(dialog.GetRefreshCount(), refreshes + 1);
    });
}

TEST_F(FieldDialog, LanesAndReserveAreWrittenOnlyWhenValid) {
    CField field = DefaultField(FieldType::DualCarriageway);
    // A reserve set here gives the test a known value to find again after the edit was blanked.
    field.SetCentralReserve(1.5f);
    MessageCapture messages;
    Run(field, 0, [&](CFieldEditDlg& dialog) {
        // Both edits are now invalid, 7 lanes and a blank reserve. Neither is a basic value, so
        // the Y typed next must still reach the field while lanes stay at 2 and the reserve at
        // 1.5.
        SetText(dialog, CApplFieldDlg::kLanesId, "7");
        SetText(dialog, CApplFieldDlg::kReserveId, "");
        SetText(dialog, CApplFieldDlg::kYId, "5");
        EXPECT_FLOAT_EQ(field.GetPlacement().GetPosition().y, 5.0f) << "the rest updates";
        EXPECT_EQ(field.GetLanes(), 2);
        EXPECT_FLOAT_EQ(field.GetCentralReserve(), 1.5f);
        // Lanes and reserve are judged separately: 4 lanes are stored although the reserve is
        // still blank.
        SetText(dialog, CApplFieldDlg::kLanesId, "4");
        EXPECT_EQ(field.GetLanes(), 4);
        // The field keeps its 4 lanes while the edit shows 7, so the OK below has something to
        // refuse.
        SetText(dialog, CApplFieldDlg::kLanesId, "7");

        // The test sets both buttons of the pair itself and then sends the click notification,
        // since the dialog takes the side over when it is told of the click.
        static_cast<CButton*>(dialog.GetDlgItem(CApplFieldDlg::kLeftHandId))->SetCheck(1);
        static_cast<CButton*>(dialog.GetDlgItem(CApplFieldDlg::kRightHandId))->SetCheck(0);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CApplFieldDlg::kLeftHandId, BN_CLICKED), 0);
        EXPECT_EQ(field.GetDrivingSide(), 1);

        // Each OK ends at the first bad edit. The first stops at the lanes and the second, with 3
        // lanes typed, at the reserve, which makes two messages and no call to the coordinator.
        dialog.OnOK();
        EXPECT_EQ(orv::testing::ModalWindow(), &dialog) << "7 lanes is refused";
        EXPECT_EQ(dialog.GetFocusControlId(), CApplFieldDlg::kLanesId);
        SetText(dialog, CApplFieldDlg::kLanesId, "3");
        dialog.OnOK();
        EXPECT_EQ(dialog.GetFocusControlId(), CApplFieldDlg::kReserveId) << "then the reserve";
        EXPECT_EQ(messages.boxes.size(), 2u);
        EXPECT_TRUE(m_checks.empty());
    });
    // No OK got through, yet the field has 3 lanes: the live update writes into the caller's field
    // while the user types.
    EXPECT_EQ(field.GetLanes(), 3);
}

TEST_F(FieldDialog, SportsSizesGiveWidthAndLength) {
    struct Case {
        FieldType type;
        std::vector<std::pair<int, std::string>> typed;
        float width, length;
    };
    // Only the listed edits are typed; the others keep what the default gave them. The baseball
    // row leaves the dialog's first size edit, 4071, alone. The track is the one row whose width
    // and length differ, so it would show the two being swapped.
    const Case cases[] = {
        {FieldType::Softball, {{4093, "16"}, {4098, "55"}, {4099, "5"}}, 60.0f, 60.0f},
        {FieldType::Baseball, {{4072, "107.5"}}, 125.5f, 125.5f},
        {FieldType::AthleticTrack, {{4046, "8"}}, 174.0f, 89.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CField field = DefaultField(c.type);
        Run(field, 0, [&](CFieldEditDlg& dialog) {
            // The count is compared with greater-than because the rows type different numbers of
            // edits, three for softball and one for the others.
            const int refreshes = dialog.GetRefreshCount();
            for (const auto& [id, text] : c.typed)
                SetText(dialog, id, text);
            EXPECT_GT(dialog.GetRefreshCount(), refreshes) << "the preview follows";
        });
        EXPECT_FLOAT_EQ(field.GetWidth(), c.width);
        EXPECT_FLOAT_EQ(field.GetLength(), c.length);
    }
}

// The same field goes through two dialogs, which tests the conversion both ways: 90 typed is
// stored as about 1.5708, and the second dialog must turn that back into 90.0.
TEST_F(FieldDialog, RotationIsStoredInRadiansAndShownInDegrees) {
    CField field = DefaultField(FieldType::Tennis);
    Run(field, 0, [&](CFieldEditDlg& dialog) {
        EXPECT_EQ(Text(dialog, CApplFieldDlg::kRotId), "0.0");
        SetText(dialog, CApplFieldDlg::kRotId, "90");
    });
    // The comparison is in double precision, so a detour of the angle through float would fail
    // here.
    EXPECT_DOUBLE_EQ(field.GetPlacement().GetRot(), 90 * kRadPerDeg);
    Run(field, 1,
        [&](CFieldEditDlg& dialog) { EXPECT_EQ(Text(dialog, CApplFieldDlg::kRotId), "90.0"); });
}

// Per dialog: the name edit, the first size edit, X, and the missing-name
// message.
struct DialogIds {
    FieldType type;
    int name, firstSize, x, missingName;
};
// Football stands for the types that share the general dialog. The other three rows have their own
// edit ids and their own message for a missing name.
const DialogIds kDialogs[] = {
    {FieldType::Football, CApplFieldDlg::kNameId, CApplFieldDlg::kWidthId, CApplFieldDlg::kXId,
     126},
    {FieldType::Softball, 4049, 4093, 4054, 278},
    {FieldType::Baseball, 4067, 4071, 4081, 284},
    {FieldType::AthleticTrack, 4103, 4046, 4108, 290},
};

TEST_F(FieldDialog, OkChecksTheNameFirstAndFocusesByTheCoordinatorsMessage) {
    // The coordinator's message and where it puts the focus (0: it stays).
    const std::pair<int, bool> refusals[] = {{127, true}, {149, true},  {150, true},  {19, false},
                                             {69, false}, {152, false}, {161, false}, {199, false}};
    // One capture serves all four dialogs, so the boxes are cleared for each type; otherwise
    // boxes[0] would still be the first dialog's message.
    MessageCapture messages;
    for (const DialogIds& d : kDialogs) {
        SCOPED_TRACE(static_cast<int>(d.type));
        CField field = DefaultField(d.type);
        messages.boxes.clear();
        Run(field, 0, [&](CFieldEditDlg& dialog) {
            SetText(dialog, d.name, "");
            EXPECT_EQ(field.GetName(), "Pitch") << "a blank name is not copied";
            // The focus starts on X, which is neither the name nor the first size edit, so finding
            // it on one of those proves that OK moved it.
            dialog.FocusControl(d.x);
            dialog.OnOK();
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].text, Err(d.missingName));
            EXPECT_EQ(dialog.GetFocusControlId(), d.name);
            EXPECT_TRUE(m_checks.empty());

            SetText(dialog, d.name, "Main pitch");
            EXPECT_EQ(field.GetName(), "Main pitch");
            // True in the list stands for the name edit and false for the first size edit. Code
            // 127 must lead to the name in every dialog; code 19 leads to the width in the general
            // dialog and to 4093 in the softball one.
            for (const auto& [code, onName] : refusals) {
                m_checkCode = code;
                dialog.FocusControl(d.x);
                dialog.OnOK();
                EXPECT_EQ(dialog.GetFocusControlId(), onName ? d.name : d.firstSize) << code;
            }
            m_checkCode = 5; // a message of no focus list
            dialog.FocusControl(d.x);
            dialog.OnOK();
            EXPECT_EQ(dialog.GetFocusControlId(), d.x);
            EXPECT_EQ(m_commits, 0);
            EXPECT_EQ(orv::testing::ModalWindow(), &dialog);

            // With code 0 the coordinator accepts, so this OK commits, and the count must then be
            // exactly 1 after all the refusals.
            m_checkCode = 0;
            dialog.OnOK();
        });
        EXPECT_EQ(m_commits, 1);
        // The refused tries may have left entries too, so the accepted one is looked for at the
        // end. Its stored field is null because no field of the project is being changed.
        ASSERT_FALSE(m_checks.empty());
        EXPECT_EQ(m_checks.back().name, "Main pitch");
        EXPECT_EQ(m_checks.back().stored, nullptr);
        // The next dialog expects no check while its name is blank and exactly one commit, so both
        // start from nothing again.
        m_checks.clear();
        m_commits = 0;
    }
}

TEST_F(FieldDialog, OkChecksTheValueEditsInTheirOrder) {
    // The dual carriageway uses every edit of the general dialog.
    const std::vector<int> orders[] = {
        {CApplFieldDlg::kXId, CApplFieldDlg::kYId, CApplFieldDlg::kZId, CApplFieldDlg::kLengthId,
         CApplFieldDlg::kWidthId, CApplFieldDlg::kRotId, CApplFieldDlg::kLanesId,
         CApplFieldDlg::kReserveId},
        {4093, 4098, 4099, 4054, 4055, 4056, 4061},
        {4071, 4072, 4081, 4082, 4083, 4088},
        {4046, 4108, 4109, 4110, 4115},
    };
    // Runs parallel to the orders above: the same index must mean the same dialog in both, and the
    // loop's bound of 4 must grow with them.
    const FieldType types[] = {FieldType::DualCarriageway, FieldType::Softball, FieldType::Baseball,
                               FieldType::AthleticTrack};
    MessageCapture messages;
    for (int d = 0; d < 4; ++d) {
        SCOPED_TRACE(static_cast<int>(types[d]));
        CField field = DefaultField(types[d]);
        Run(field, 0, [&](CFieldEditDlg& dialog) {
            // The texts are kept before blanking, so that each edit can later get back a value its
            // dialog accepts.
            std::vector<std::string> values;
            for (const int id : orders[d]) {
                values.push_back(Text(dialog, id));
                SetText(dialog, id, "");
            }
            // Every edit starts blank, so OK number i must stop at edit i, and restoring that edit
            // moves the next stop on by one. The general dialog goes through the position before
            // the sizes, while the sports dialogs begin with the sizes.
            for (std::size_t i = 0; i < orders[d].size(); ++i) {
                dialog.OnOK();
                EXPECT_EQ(dialog.GetFocusControlId(), orders[d][i]) << i;
                SetText(dialog, orders[d][i], values[i]);
            }
            EXPECT_TRUE(m_checks.empty()) << "no check before every edit passed";
            // With the last edit restored this OK reaches the coordinator, and it is the only one
            // that does.
            dialog.OnOK();
        });
        EXPECT_EQ(m_checks.size(), 1u);
        // That makes 8 messages for the dual carriageway, 7 for softball, 6 for baseball and 5 for
        // the track.
        EXPECT_EQ(messages.boxes.size(), orders[d].size()) << "one message per edit";
        m_checks.clear();
        messages.boxes.clear();
    }
}

TEST_F(FieldDialog, ThePreviewDrawsTheOtherFieldsAndTheWorkingOneInRed) {
    CField* court = Project().GetFields().FindByName("Court");
    ASSERT_NE(court, nullptr);
    // The dialog edits a copy. The project's own court is passed along as the stored field, which
    // is how the preview knows which one to leave out.
    CField working = *court;
    Run(
        working, 1,
        [&](CFieldEditDlg& dialog) {
            const CDrawObjArray& objects = dialog.PreviewObjects();
            std::vector<int> types;
            for (const CDrawObj* object : objects)
                types.push_back(object->GetType());
            // Rulers, room, the road (not the court being changed), the edit.
            EXPECT_EQ(types,
                      (std::vector<int>{kDrawScreenAxes, kDrawRoom, kDrawField, kDrawField}));
            // The field under edit comes last in the array, after the project's fields; index 2 is
            // the road, which stays black.
            EXPECT_EQ(objects.back()->GetOwnColor(), RGB(255, 0, 0));
            EXPECT_EQ(objects[2]->GetOwnColor(), RGB(0, 0, 0));
        },
        court);
}

TEST_F(FieldDialog, PicturesOfTheDualCarriagewayAndTheSportsDialogs) {
    const std::string folder = PictureFolder();
    struct Picture {
        FieldType type;
        int caption;
        const char* file;
    };
    const Picture pictures[] = {
        {FieldType::DualCarriageway, 1551, "appl_field_4002_dual.png"},
        {FieldType::Softball, 2160, "appl_field_4003_softball.png"},
        {FieldType::Baseball, 2182, "appl_field_4005_baseball.png"},
        {FieldType::AthleticTrack, 2202, "appl_field_4004_athletic.png"},
    };
    for (const Picture& p : pictures) {
        CField field = DefaultField(p.type, "New field");
        CPlacement placement = field.GetPlacement();
        // Only the position is replaced, in a copy of the placement, because the field takes its
        // placement as a whole.
        placement.SetPosition(CVector3D(4.0f, 6.0f, 0.0f), kAimTilt90);
        field.SetPlacement(placement);
        // The dialog is made here and not by Run, because each picture needs its own caption. The
        // owner outlives DoModal, so the plain pointer stays valid in the task.
        const auto dialog = MakeDialog(nullptr, &field, Coordinator(), &Project(), p.caption, 0);
        CFieldEditDlg* d = dialog.get();
        // Posted before DoModal, which does not return until the dialog ends: the task runs inside
        // the modal loop and has to end the dialog itself.
        orv::testing::PostTask([&, d] {
            ASSERT_TRUE(orv::testing::ActivateWindow(d));
            EXPECT_EQ(d->GetWindowText(), Dlg(p.caption));
            // The outline too, not only the markings, is drawn in red.
            int width = 0, height = 0;
            const std::vector<COLORREF> pixels =
                orv::testing::WindowPixels(&d->Monitor(), &width, &height);
            const auto red = std::count(pixels.begin(), pixels.end(), RGB(255, 0, 0));
            // The limit grows with the preview: at 300 by 200 pixels more than 250 must be red, so
            // a few stray red pixels do not pass.
            EXPECT_GT(red, (width + height) / 2) << "red pixels of the field under edit";
            EXPECT_TRUE(orv::testing::SaveWindowImage(d, folder + "/" + p.file));
            EXPECT_MATCHES_REFERENCE(folder + "/" + p.file);
            d->EndDialog(IDCANCEL);
        });
        d->DoModal();
    }
}

} // namespace

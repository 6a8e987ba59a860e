// The luminaire details sheet: view-only and edit mode, the description
// page's checks and what it stores, the dimensions page's rows and shapes,
// the quality figures' Calculate, and pictures of the six pages.
#include <cmath>

#include "edit_room_lum/tests/lum_details_fixture.h"
#include "photometry/lum_dat_check.h"
#include "platform/dc.h"
#include "platform/testing/input_driver.h"
#include "platform/testing/tab_driver.h"

using orv::testing::Click;

namespace {

// Plain enums, so that the ids convert to int where the control functions expect one.
enum : int { kName = 7061, kLumFactor = 7058, kLampFactor = 7057, kWattage = 7063, kFlux = 7054 };
enum : int { kGeometryList = 7006, kOpticalList = 7007 };
constexpr int kGeometryEdits[3] = {7009, 7010, 7008};
// The order matters, not the size of the ids: entry 0 belongs to length[0], as the sphere test
// shows by typing 0.25 there and reading it back. Sorting the ids would break that match.
constexpr int kOpticalEdits[3] = {7015, 7016, 7014};
// In the order of the flux code, so index 3 is N4.
constexpr int kCieEdits[5] = {7086, 7087, 7088, 7089, 7090};
// Page positions in the sheet; the pictures test expects six pages in all.
enum : int { kDescription = 0, kDimensions = 1, kQuality = 2 };

using Details = LumDetailsFixture;

// Puts in two values that edit mode refuses, a name already taken and an empty lamp flux. Leaving
// the page without a message shows that view-only mode neither checks nor stores the fields.
TEST_F(Details, ViewOnlyHasNoOkHidesCalculateAndChangesNothing) {
    CLumDetailsSheet sheet(308, *m_type, kLumDetailsViewOnly, &m_types, false);
    const int result = Run(sheet, [&] {
        EXPECT_FALSE(sheet.GetDlgItem(IDOK)->IsWindowVisible());
        EXPECT_EQ(sheet.GetDlgItem(IDCANCEL)->GetWindowText(), "Close");
        CPropertyPage* description = sheet.GetPage(kDescription);
        // The casts give the list one element type; enumerators mixed with plain ints would not
        // form an initializer list.
        for (int id : {int(kName), int(kLumFactor), int(kWattage), int(kFlux), 7059, 7048})
            EXPECT_EQ(GetControlWindowState(description->GetDlgItem(id)), kStateReadOnly) << id;
        // Read-only stops the user's typing but not SetWindowText, so the bad values do reach the
        // fields.
        SetEditText(description, kName, "Other type");
        SetEditText(description, kFlux, "");
        EXPECT_TRUE(description->OnKillActive());
        // A property page gets its window when it is first activated, so the page is made active
        // before its controls are looked up.
        sheet.SetActivePage(kQuality);
        CPropertyPage* quality = sheet.GetPage(kQuality);
        EXPECT_EQ(GetControlWindowState(quality->GetDlgItem(CLumQualityFigPage::kCalculate)),
                  kStateHidden);
    });
    // Nothing in the step closes the sheet, so Run ends it with Cancel after the step.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(sheet.GetWorkingCopy().GetName(), "Downlight 1x36W");
    EXPECT_EQ(sheet.GetWorkingCopy().GetLumDat()->GetLampFlux(), 1000.0f);
}

// Both types are in the list passed to the sheet, so the name check has to leave out the type
// being edited. Otherwise its unchanged name would be refused as a duplicate.
TEST_F(Details, NameOfAnotherTypeIsRefusedItsOwnIsAccepted) {
    CLumDetailsSheet sheet(285, *m_type, kLumDetailsEdit, &m_types, false);
    Run(sheet, [&] {
        CPropertyPage* page = sheet.GetPage(kDescription);
        SetEditText(page, kName, "Other type");
        EXPECT_FALSE(page->OnKillActive());
        const auto messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("already exists"), std::string::npos);
        SetEditText(page, kName, "Downlight 1x36W");
        EXPECT_TRUE(page->OnKillActive());
        SetEditText(page, kName, "New name");
        EXPECT_TRUE(page->OnKillActive());
    });
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(sheet.GetWorkingCopy().GetName(), "New name");
    // The project's type changes only through CopyTo.
    EXPECT_EQ(m_type->GetName(), "Downlight 1x36W");
    // The sheet edits a working copy, which outlives the window. The caller decides after the
    // modal run whether to write it back.
    sheet.CopyTo(*m_type);
    EXPECT_EQ(m_type->GetName(), "New name");
}

// The two empty fields mean different things: an empty wattage is stored as not given, while an
// empty lamp flux keeps the user on the page.
TEST_F(Details, EmptyWattageIsNotGivenEmptyFluxIsRefused) {
    CLumDetailsSheet sheet(285, *m_type, kLumDetailsEdit, &m_types, false);
    Run(sheet, [&] {
        CPropertyPage* page = sheet.GetPage(kDescription);
        SetEditText(page, kWattage, "");
        SetEditText(page, kFlux, "");
        EXPECT_FALSE(page->OnKillActive());
        EXPECT_EQ(TakeMessages().size(), 1u);
        // The refused flux must also hold back the wattage typed with it: the working copy keeps
        // its 42 W until the page passes as a whole.
        EXPECT_TRUE(sheet.GetWorkingCopy().GetLumDat()->HasPowerConsumption());
        SetEditText(page, kFlux, "2500");
        EXPECT_TRUE(page->OnKillActive());
    });
    const CLumDat* d = sheet.GetWorkingCopy().GetLumDat();
    EXPECT_FALSE(d->HasPowerConsumption());
    EXPECT_EQ(d->GetLampFlux(), 2500.0f);
}

// The page holds the user to its ranges only for what is typed there: a
// power or lamp flux a photometric file or the database gave, left as
// shown, passes OK and is kept; typed, the same value is refused.
TEST_F(Details, FileValuesLeftAsShownPassOkTypedOnesAreHeldToThePage) {
    // The wattage bound is exclusive for typed values: 9000 passes, while 10000 and 12000 are
    // refused. The same 10000 and 12000 pass when they come with the type and the field is left
    // alone. A flux of -1 stands for not given and must survive OK unchanged.
    const struct {
        const char* name;
        float power;
        float flux;
        int typedInto; // 0: nothing typed
        const char* typed;
        bool ok;
        float powerAfter;
        float fluxAfter;
    } cases[] = {
        {"power_of_a_high_mast_from_a_file", 12000.0f, 2000.0f, 0, nullptr, true, 12000.0f,
         2000.0f},
        {"power_at_the_page_s_bound_from_a_file", 10000.0f, 2000.0f, 0, nullptr, true, 10000.0f,
         2000.0f},
        // The most any way in gives.
        {"power_of_a_megawatt_from_a_file", kMaxLuminairePowerW, 2000.0f, 0, nullptr, true,
         kMaxLuminairePowerW, 2000.0f},
        {"lamp_flux_not_given_by_the_file", 42.0f, -1.0f, 0, nullptr, true, 42.0f, -1.0f},
        {"power_beyond_the_page_typed", 42.0f, 2000.0f, kWattage, "12000", false, 42.0f, 2000.0f},
        {"power_at_the_page_s_bound_typed", 42.0f, 2000.0f, kWattage, "10000", false, 42.0f,
         2000.0f},
        {"power_within_the_page_typed", 12000.0f, 2000.0f, kWattage, "9000", true, 9000.0f,
         2000.0f},
        {"lamp_flux_beyond_the_page_typed", 42.0f, 2000.0f, kFlux, "1000000", false, 42.0f,
         2000.0f},
        {"lamp_flux_within_the_page_typed", 42.0f, -1.0f, kFlux, "3450", true, 42.0f, 3450.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLumDat* d = m_type->GetLumDat();
        // Both values are set anew for each case because m_type is shared by the whole loop. This
        // has to come before the sheet is built, since the sheet works on a copy.
        d->SetPowerConsumption(c.power);
        d->SetLampFlux(c.flux);
        CLumDetailsSheet sheet(285, *m_type, kLumDetailsEdit, &m_types, false);
        const int result = Run(sheet, [&] {
            CPropertyPage* page = sheet.GetPage(kDescription);
            if (c.typedInto != 0) {
                // Cases with typedInto 0 skip this, so their fields keep the text the page filled
                // in.
                orv::testing::TypeOver(page->GetDlgItem(c.typedInto), c.typed);
            }
            ASSERT_TRUE(orv::testing::ClickDialogControl(&sheet, IDOK));
            orv::testing::ProcessEvents();
        });
        // A refused OK leaves the sheet open, and Run then closes it with Cancel. IDCANCEL
        // together with one message therefore marks a refusal.
        EXPECT_EQ(result, c.ok ? IDOK : IDCANCEL);
        EXPECT_EQ(TakeMessages().size(), c.ok ? 0u : 1u);
        const CLumDat* after = sheet.GetWorkingCopy().GetLumDat();
        // Compared exactly: an untouched value must come back as the same float, not as one read
        // again from the rounded text on show.
        EXPECT_EQ(after->GetPowerConsumption(), c.powerAfter);
        EXPECT_EQ(after->GetLampFlux(), c.fluxAfter);
    }
}

// The last constructor argument turns on the reciprocal display. The user types 1/x and the type
// keeps x: 1.25 is stored as 0.8 and 2 as 0.5. Typing 0.5 would mean a factor of 2, and it is
// refused.
TEST_F(Details, ReciprocalFactorsAreStoredAsTheirInverse) {
    CLumDetailsSheet sheet(285, *m_type, kLumDetailsEdit, &m_types, true);
    Run(sheet, [&] {
        CPropertyPage* page = sheet.GetPage(kDescription);
        EXPECT_EQ(page->GetDlgItem(7077)->GetWindowText(), "Luminaire maintenance factor (1/x):");
        SetEditText(page, kLumFactor, "0.5");
        EXPECT_FALSE(page->OnKillActive());
        EXPECT_EQ(TakeMessages().size(), 1u);
        SetEditText(page, kLumFactor, "1.25");
        SetEditText(page, kLampFactor, "2");
        EXPECT_TRUE(page->OnKillActive());
    });
    // The luminaire factor goes to flux factor 2 and the lamp factor to flux factor 1; the
    // numbering does not follow the order of typing.
    EXPECT_FLOAT_EQ(sheet.GetWorkingCopy().GetFluxFactor2(), 0.8f);
    EXPECT_FLOAT_EQ(sheet.GetWorkingCopy().GetFluxFactor1(), 0.5f);
}

TEST_F(Details, ShapeRowsFollowTheKindAndUnusedLengthsAreZero) {
    CLumDetailsSheet sheet(285, *m_type, kLumDetailsEdit, &m_types, false);
    Run(sheet, [&] {
        sheet.SetActivePage(kDimensions);
        CPropertyPage* page = sheet.GetPage(kDimensions);
        auto* geometry = static_cast<COrvComboBox*>(page->GetDlgItem(kGeometryList));
        auto* optical = static_cast<COrvComboBox*>(page->GetDlgItem(kOpticalList));
        // The fixture's type has a box for both shapes, so all three length rows are showing at
        // the start.
        for (int id : kGeometryEdits)
            EXPECT_TRUE(page->GetDlgItem(id)->IsWindowVisible()) << id;
        // Housing: none; luminous area: a sphere of the optical length.
        geometry->SelectItemData(kShapeNone);
        // Selecting from code does not notify the page, so the message a user's choice would cause
        // is sent by hand. Without it the rows would still be those of the box.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(kGeometryList, CBN_SELCHANGE), 0);
        optical->SelectItemData(kShapeSphere);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(kOpticalList, CBN_SELCHANGE), 0);
        for (int id : kGeometryEdits)
            EXPECT_FALSE(page->GetDlgItem(id)->IsWindowVisible()) << id;
        // A sphere needs a single length, so the first row stays, relabelled as the diameter, and
        // the second goes.
        EXPECT_TRUE(page->GetDlgItem(kOpticalEdits[0])->IsWindowVisible());
        EXPECT_FALSE(page->GetDlgItem(kOpticalEdits[1])->IsWindowVisible());
        EXPECT_EQ(page->GetDlgItem(7029)->GetWindowText(), "Diameter:");
        SetEditText(page, kOpticalEdits[0], "0.25");
        EXPECT_TRUE(page->OnKillActive());
    });
    const CLumDat* d = sheet.GetWorkingCopy().GetLumDat();
    EXPECT_EQ(d->GetGeometry().kind, kShapeNone);
    // The box had lengths 0.3, 1.2 and 0.1. Those the new kind does not use must be cleared rather
    // than stay behind the hidden rows.
    for (float length : d->GetGeometry().length)
        EXPECT_EQ(length, 0.0f);
    EXPECT_EQ(d->GetOpticalShape().kind, kShapeSphere);
    EXPECT_FLOAT_EQ(d->GetOpticalShape().length[0], 0.25f);
    EXPECT_EQ(d->GetOpticalShape().length[1], 0.0f);
    // The read-only aiming offset keeps the exact angle.
    EXPECT_EQ(d->GetBAngle(), m_type->GetLumDat()->GetBAngle());
}

// The fields stay empty while the data set has no flux code. Calculate fills them and stores the
// code in the working copy, and the project's type stays without one because CopyTo is not called.
TEST_F(Details, FluxCodeStaysEmptyUntilCalculate) {
    ASSERT_FALSE(m_type->GetLumDat()->HasCIECodes());
    CLumDetailsSheet sheet(285, *m_type, kLumDetailsEdit, &m_types, false);
    Run(sheet, [&] {
        sheet.SetActivePage(kQuality);
        CPropertyPage* page = sheet.GetPage(kQuality);
        for (int id : kCieEdits)
            EXPECT_EQ(page->GetDlgItem(id)->GetWindowText(), "") << id;
        // SendMessage returns after the page has handled the click, so the fields can be read at
        // once.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(CLumQualityFigPage::kCalculate, BN_CLICKED), 0);
        for (int id : kCieEdits)
            EXPECT_NE(page->GetDlgItem(id)->GetWindowText(), "") << id;
        // A cosine downlight sends everything down: N4 = 100.
        EXPECT_EQ(page->GetDlgItem(kCieEdits[3])->GetWindowText(), "100");
    });
    EXPECT_TRUE(sheet.GetWorkingCopy().GetLumDat()->HasCIECodes());
    EXPECT_FALSE(m_type->GetLumDat()->HasCIECodes());
}

TEST_F(Details, PicturesOfThePages) {
    CLumDetailsSheet sheet(285, *m_type, kLumDetailsEdit, &m_types, false);
    bool saved = true;
    Run(sheet, [&] {
        ASSERT_EQ(sheet.GetPageCount(), 6);
        for (int k = 0; k < sheet.GetPageCount(); ++k) {
            sheet.SetActivePage(k);
            orv::testing::ProcessEvents();
            // The save stands before "&& saved", so a failed picture does not stop the later pages
            // from being written.
            saved = orv::testing::SaveWindowImage(
                        &sheet, PicturePath("lum_details_page_" + std::to_string(k) + ".png")) &&
                    saved;
        }
    });
    EXPECT_TRUE(saved);
}

// Every label of the description page shows its text whole and stays
// clear of the fields beside it ("Colour:" and "Number of lamps:" ran into
// their fields).
TEST_F(Details, DescriptionLabelsFitAndLeaveTheirFieldsClear) {
    CLumDetailsSheet sheet(285, *m_type, kLumDetailsEdit, &m_types, false);
    Run(sheet, [&] {
        orv::testing::ProcessEvents();
        CPropertyPage* page = sheet.GetPage(kDescription);
        // Gives a control's rectangle in the page's client coordinates, so that labels and fields
        // can be compared with each other.
        const auto place = [page](CWnd* w) {
            CRect r;
            w->GetWindowRect(&r);
            page->ScreenToClient(&r);
            return r;
        };
        std::vector<CWnd*> labels, fields;
        // Walks the page's direct children and sorts them by window class; controls of other
        // classes, such as buttons, are passed over.
        for (CWnd* w = page->GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT)) {
            if (w->GetClassName() == "Static")
                labels.push_back(w);
            else if (w->GetClassName() == "Edit")
                fields.push_back(w);
        }
        // The counts keep the loops below from passing on empty lists. They have to be adjusted
        // when a label or field is added to the page.
        ASSERT_EQ(labels.size(), 19u);
        ASSERT_EQ(fields.size(), 16u);
        for (CWnd* label : labels) {
            const CString text = label->GetWindowText();
            CClientDC dc(label);
            // A new device context starts with the system font, so the label's own font is
            // selected before measuring. The old one is put back before the context is destroyed.
            CFont* old = dc.SelectObject(label->GetFont());
            const int width = dc.GetTextExtent(text).cx;
            dc.SelectObject(old);
            const CRect r = place(label);
            EXPECT_LE(width, r.Width()) << text << " is cut";
            for (CWnd* field : fields) {
                const CRect f = place(field);
                // Two rectangles are apart if one ends before the other begins in either
                // direction. Touching edges are allowed: a label ending at 100 and a field
                // starting at 100 pass.
                const bool apart = r.right <= f.left || f.right <= r.left || r.bottom <= f.top ||
                                   f.bottom <= r.top;
                EXPECT_TRUE(apart) << text << " runs into field " << field->GetDlgCtrlID();
            }
        }
    });
}

} // namespace

namespace {

// At the size the sheet opens with, every tab lies inside the tab bar, in
// full and without scroll arrows, in both modes; a picture of the edit mode.
TEST_F(Details, EveryTabIsShownInFullAtTheDefaultSize) {
    // A new sheet for each mode, so that both are measured at the size they open with.
    for (const int mode : {kLumDetailsViewOnly, kLumDetailsEdit}) {
        CLumDetailsSheet sheet(308, *m_type, mode, &m_types, false);
        Run(sheet, [&] {
            orv::testing::ProcessEvents();
            orv::testing::TabBarLayout layout;
            ASSERT_TRUE(
                orv::testing::GetTabBarLayout(sheet.GetDlgItem(AFX_IDC_TAB_CONTROL), &layout));
            EXPECT_EQ(layout.tabs.size(), 6u);
            EXPECT_FALSE(layout.scrollArrows) << mode;
            // Holds the width the tabs need with whole titles against the bar. Tabs could lie
            // inside the bar and still have shortened titles, which the edge checks below would
            // not notice.
            EXPECT_LE(layout.fullWidth, layout.bar.Width()) << "no title shortened";
            for (const CRect& tab : layout.tabs) {
                EXPECT_GE(tab.left, layout.bar.left) << mode;
                EXPECT_LE(tab.right, layout.bar.right) << mode;
            }
            if (mode == kLumDetailsEdit) {
                const std::string folder = ORV_EDIT_ROOM_LUM_TEST_OUTPUT;
                std::filesystem::create_directories(folder);
                EXPECT_TRUE(
                    orv::testing::SaveWindowImage(&sheet, folder + "/lum_details_tabs.png"));
            }
        });
    }
}

} // namespace

//-----------------------------------------------------------------------------
// Test helper for the luminaire sheets: a small project (a room with its
// corner at (1, 2, 0), 4 m wide, 6 m long and 3 m high, luminaire types,
// switching modes, luminaires), the links the sheets take from the program,
// and a run of the individual luminaires sheet with a step inside it.
//-----------------------------------------------------------------------------
#pragma once

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "calc/room.h"
#include "controls/message_format.h"
#include "edit_room_lum/individual_lums_sheet.h"
#include "edit_room_lum/lum_index.h"
#include "edit_room_lum/lum_page.h"
#include "edit_room_lum/lum_view_page.h"
#include "edit_room_lum/tests/lum_details_fixture.h"
#include "platform/testing/sheet_driver.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

class LumSheetFixture : public LumDetailsFixture {
protected:
    void SetUp() override {
        LumDetailsFixture::SetUp();
        m_project = std::make_unique<CProjData>();
        CRoom room;
        room.SetPosition(CVector3D(1, 2, 0));
        room.SetWidth(4);
        room.SetLength(6);
        room.SetHeight(3);
        room.SetWorkingPlaneHeight(0.8f);
        m_project->ChangeRoom(room);
        AddMode("*");
    }
    void TearDown() override {
        m_sheet.reset();
        m_project.reset();
        LumDetailsFixture::TearDown();
    }

    CProjData& Project() { return *m_project; }
    CLumType* AddType(const std::string& name) {
        CLumType* type = MakeType(name).release();
        m_project->AddLumType(type);
        return type;
    }
    CSwiMod* AddMode(const std::string& name) {
        auto* mode = new CSwiMod(m_project->GetRoom(), name, 1000.0f, 0);
        m_project->GetSwiMods().Add(mode);
        return mode;
    }
    // An individual luminaire of the type, member of the modes with their
    // levels (fractions); by default of mode 0 at full output.
    CLum* AddLum(const CVector3D& at, CLumType* type,
                 std::initializer_list<std::pair<int, float>> modes = {{0, 1.0f}}) {
        auto* lum = new CLum(at, type);
        for (const auto& [mode, level] : modes)
            m_project->AddLum(lum, static_cast<int16_t>(mode), level);
        if (!m_project->GetLums().Contains(lum))
            m_project->GetLums().InsertAt(0, lum);
        return lum;
    }
    // The codes the coordinator gives: 'A' for the first type and so on.
    CLumSheetLinks Links() {
        CLumSheetLinks links;
        links.project = m_project.get();
        links.lumTypeCode = [this](const CLumType* type) {
            const int index = m_project->GetLumTypeIndex(type);
            return index < 0 ? ' ' : static_cast<char>('A' + index);
        };
        links.updateRoomGrids = [this] { ++m_roomGridUpdates; };
        return links;
    }

    // Runs the individual luminaires sheet; the step runs inside it with
    // the luminaire page active, then the sheet is cancelled unless an OK
    // of the step committed (only a commit refits the room-part grids).
    int RunSheet(const std::function<void()>& step, CLum* select = nullptr) {
        m_sheet = std::make_unique<CIndividualLumsSheet>(CIndividualLumsSheet::kCaptionText,
                                                         Links(), select);
        orv::testing::PostTask([this, step] {
            orv::testing::ActivateWindow(m_sheet.get());
            const int updates = m_roomGridUpdates;
            step();
            if (m_roomGridUpdates == updates)
                m_sheet->EndDialog(IDCANCEL);
        });
        return m_sheet->DoModal();
    }
    CLumPage& Page() { return m_sheet->GetLumPage(); }
    COrvSpreadSheet& Grid() { return Page().Grid(); }
    CLumIndex* Working(int i) { return m_sheet->GetWorkingLum(i); }
    void PressOK() { orv::testing::Click(m_sheet->GetDlgItem(IDOK)); }
    void PressButton(CWnd* page, int id) { orv::testing::Click(page->GetDlgItem(id)); }
    // Near the left end, where radio buttons have their circle.
    static void ClickRadio(CWnd* page, int id) { orv::testing::ClickBox(page->GetDlgItem(id)); }
    // Types the text into the cell and ends the edit with Enter.
    void TypeInCell(int col, int row, const std::string& text) {
        ASSERT_TRUE(orv::testing::ClickCell(&Grid(), col, row));
        orv::testing::TypeText(text);
        orv::testing::PressKey(VK_RETURN);
    }
    // The text of the message with its arguments filled in.
    template <typename... Args> std::string Expected(int number, const Args&... args) {
        const std::initializer_list<MessageArg> list{MessageArg(args)...};
        return FormatMessageText(m_messageTexts.GetText(number),
                                 std::span<const MessageArg>(list.begin(), list.size()));
    }
    static bool Near(const CVector3D& a, const CVector3D& b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
               std::fabs(a.z - b.z) < 1e-4f;
    }

    std::unique_ptr<CProjData> m_project;
    std::unique_ptr<CIndividualLumsSheet> m_sheet;
    int m_roomGridUpdates = 0;
};

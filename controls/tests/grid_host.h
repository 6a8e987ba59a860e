// Test helper: a dialog from a test template that holds one grid, observes
// it and records every notification and every WM_CLOSE it receives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "controls/message.h"
#include "controls/orv_spread_sheet.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/testing/sheet_driver.h"
#include "platform/testing/ui_driver.h"

inline constexpr int kGridHostTemplate = 9100;
inline constexpr int kGridId = 1010;

struct Note {
    int code;
    int a;
    int b;
    bool operator==(const Note&) const = default;
};

inline void PrintTo(const Note& n, std::ostream* os) {
    *os << "{" << n.code << ", " << n.a << ", " << n.b << "}";
}

class GridHost : public CDialog, public COrvObserver {
public:
    GridHost() : CDialog(kGridHostTemplate), grid(kGridId) {}

    COrvSpreadSheet grid;
    std::vector<Note> notes;
    // Runs inside each notification, after it was recorded.
    std::function<void(const Note&)> onNotify;
    int closes = 0;
    // IDOK commands (Return where the dialog manager takes it).
    int oks = 0;
    int wrongSubject = 0;

    void Notify(int subjectId, int code, int a, int b) override {
        if (subjectId != kGridId)
            ++wrongSubject;
        notes.push_back({code, a, b});
        if (onNotify)
            onNotify(notes.back());
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLOSE) {
            ++closes;
            return 0;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            ++oks;
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

    // The notifications of one code, in order.
    std::vector<Note> Of(int code) const {
        std::vector<Note> out;
        for (const Note& n : notes)
            if (n.code == code)
                out.push_back(n);
        return out;
    }

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kGridId, grid); }
};

class GridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool added = false;
        if (!added)
            AddResourceFolder(ORV_CONTROLS_TEST_DATA);
        added = true;
    }

    // Shows the host with a grid of that size, focused and observed.
    void Open(int cols, int rows, int fixedRows = 1, int fixedCols = 1, int selectionMode = 3,
              int operationMode = 0) {
        host = std::make_unique<GridHost>();
        ASSERT_TRUE(host->Create(kGridHostTemplate));
        initResult = host->grid.Initialize(cols, rows, fixedRows, fixedCols, selectionMode,
                                           operationMode, host.get());
        host->grid.SetObserver(host.get());
        host->ShowWindow(SW_SHOW);
        orv::testing::ActivateWindow(host.get());
        host->grid.SetFocus();
        orv::testing::ProcessEvents();
        host->notes.clear();
    }

    // Also lets go of a message table a test of the grid's checks set.
    void TearDown() override {
        host.reset();
        orv::testing::ProcessEvents();
        SetMessageTextTable(nullptr);
    }

    COrvSpreadSheet& Grid() { return host->grid; }

    std::unique_ptr<GridHost> host;
    int initResult = -1;
};

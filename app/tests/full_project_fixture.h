// Test helper: the program with the full test project open as a document,
// and a dialog run modally with test steps inside its loop.
#pragma once

#include <functional>
#include <string>

#include "app/model_coordinator.h"
#include "base/obj_archive.h"
#include "controls/orv_spread_sheet.h"
#include "document_fixture.h"
#include "model/observer.h"
#include "platform/testing/sheet_driver.h"
#include "project/project_file.h"
#include "project/testing/project_builder.h"

class FullProjectFixture : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        std::vector<uint8_t> image;
        ASSERT_TRUE(WriteProjectImage(*BuildFullProject(), kFileKindIndoor, image));
        const auto path = m_files.Path() / "full.OVI";
        WriteBytes(path, image);
        m_doc = Open(path);
        ASSERT_NE(m_doc, nullptr);
    }
    CProjData& Project() { return *m_doc->GetProject(); }
    CModelCoordinator& Co() { return m_doc->GetCoordinator(); }
    CCalc* Calc(const std::string& name) {
        for (int16_t i = 0; i < Project().GetCalcs().GetCount(); ++i)
            if (Project().GetCalcs().GetAt(i)->GetName() == name)
                return Project().GetCalcs().GetAt(i);
        return nullptr;
    }

    // Runs the dialog modally: the steps run inside its loop, and a dialog
    // they left open is cancelled. The dialog's result.
    template <class Dialog>
    static int RunDialog(Dialog& dialog, const std::function<void(Dialog&)>& steps) {
        bool ran = false;
        orv::testing::PostTask([&] {
            ran = true;
            ASSERT_TRUE(orv::testing::ActivateWindow(&dialog));
            steps(dialog);
            if (dialog.IsWindowVisible())
                dialog.EndDialog(IDCANCEL);
        });
        const int result = dialog.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }
    // The same for a command of the document that runs a dialog.
    static void RunCommand(const std::function<void()>& command,
                           const std::function<void(CWnd*)>& steps) {
        bool ran = false;
        orv::testing::PostTask([&] {
            ran = true;
            CWnd* dialog = orv::testing::ModalWindow();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(orv::testing::ActivateWindow(dialog));
            steps(dialog);
            if (dialog->IsWindowVisible())
                dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        command();
        EXPECT_TRUE(ran);
    }

    // Selects the whole rows first to last with the row headers.
    static void SelectRows(COrvSpreadSheet& grid, int first, int last) {
        ASSERT_TRUE(orv::testing::ClickCell(&grid, 0, first));
        if (last != first) {
            ASSERT_TRUE(orv::testing::ClickCell(&grid, 0, last, /*shift*/ true));
        }
    }
    // The control with the focus once the modal dialog is active again (a
    // message box takes the activation while it is shown).
    static int FocusId() {
        orv::testing::ActivateWindow(orv::testing::ModalWindow());
        CWnd* focus = CWnd::GetFocus();
        return focus ? focus->GetDlgCtrlID() : -1;
    }

    COrvaliteDocument* m_doc = nullptr;
};

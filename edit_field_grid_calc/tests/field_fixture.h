// Test helper for the application field dialogs: the texts and the full
// project of the calculation tests, a coordinator whose check answers
// with a chosen code and whose commit stores the edit as the model's own
// would, and the field dialog that belongs to a type.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit_field_grid_calc/appl_field_dlg.h"
#include "edit_field_grid_calc/tests/calc_fixture.h"
#include "model/field.h"
#include "platform/testing/ui_driver.h"

class FieldFixture : public CalcFixture {
protected:
    struct CheckCall {
        const CField* stored;
        std::string name;
        int mode;
    };

    // Refuses with m_checkCode unless it is 0. A commit of a change copies
    // the edit into the project's field; of a new field, with m_commitAdds,
    // appends it (the project then owns it).
    FieldCoordinator Coordinator() {
        FieldCoordinator coordinator;
        coordinator.check = [this](const CField* stored, CField& edited, int mode, int& code) {
            m_checks.push_back({stored, edited.GetName(), mode});
            code = m_checkCode;
            return m_checkCode == 0 ? 1 : 0;
        };
        coordinator.commit = [this](CField* stored, CField* edited, int mode) {
            ++m_commits;
            if (mode == 1)
                Project().ChangeField(Project().GetFields().Find(stored), *edited);
            else if (m_commitAdds)
                Project().GetFields().Add(edited);
        };
        return coordinator;
    }

    static std::unique_ptr<CFieldEditDlg> MakeDialog(CField* existing, CField* working,
                                                     FieldCoordinator coordinator,
                                                     CProjData* project, int caption, int mode) {
        switch (static_cast<FieldType>(working->GetType())) {
        case FieldType::Softball:
            return std::make_unique<CApplFieldSoftballDlg>(existing, working, coordinator, project,
                                                           caption, mode, nullptr);
        case FieldType::Baseball:
            return std::make_unique<CApplFieldBaseballDlg>(existing, working, coordinator, project,
                                                           caption, mode, nullptr);
        case FieldType::AthleticTrack:
            return std::make_unique<CApplFieldAthleticDlg>(existing, working, coordinator, project,
                                                           caption, mode, nullptr);
        default:
            return std::make_unique<CApplFieldDlg>(existing, working, coordinator, project, caption,
                                                   mode, nullptr);
        }
    }

    // Runs the type's dialog on the working field; the step runs inside
    // it, and the dialog is cancelled afterwards unless it ended. The
    // dialog's result.
    int Run(CField& working, int mode, const std::function<void(CFieldEditDlg&)>& step,
            CField* existing = nullptr) {
        const auto dialog = MakeDialog(existing, &working, Coordinator(), &Project(), 1056, mode);
        CFieldEditDlg* d = dialog.get();
        orv::testing::PostTask([d, step] {
            ASSERT_TRUE(orv::testing::ActivateWindow(d));
            step(*d);
            if (orv::testing::ModalWindow() == d)
                d->EndDialog(IDCANCEL);
        });
        return static_cast<int>(dialog->DoModal());
    }

    static void SetText(CFieldEditDlg& dialog, int id, const std::string& text) {
        dialog.GetDlgItem(id)->SetWindowText(text);
    }
    static std::string Text(CFieldEditDlg& dialog, int id) {
        return dialog.GetDlgItem(id)->GetWindowText();
    }

    std::vector<CheckCall> m_checks;
    int m_checkCode = 0;
    int m_commits = 0;
    bool m_commitAdds = false;
};

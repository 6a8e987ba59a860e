// Test helper: steps in the modal dialog that the next action of a list
// dialog opens, and a probe for a dialog that must not open.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/testing/ui_driver.h"

// The dialog of the class that the next action opens: counted, the step
// runs in it, then its OK (when ok) and Cancel unless it has ended.
template <class Dialog>
void InNextModal(int& count, const std::function<void(Dialog&)>& step, bool ok) {
    orv::testing::PostTask([&count, step, ok] {
        auto* dialog = dynamic_cast<Dialog*>(orv::testing::ModalWindow());
        ASSERT_NE(dialog, nullptr);
        ++count;
        step(*dialog);
        if (ok && orv::testing::ModalWindow() == dialog)
            dialog->OnOK();
        if (orv::testing::ModalWindow() == dialog)
            dialog->EndDialog(IDCANCEL);
    });
}

// Runs the action, counting a dialog of the class that it opens although
// none is expected; the probe runs when the action returned.
template <class Dialog> void ProbeNoModal(int& count, const std::function<void()>& action) {
    orv::testing::PostTask([&count] {
        if (auto* dialog = dynamic_cast<Dialog*>(orv::testing::ModalWindow())) {
            ++count;
            dialog->EndDialog(IDCANCEL);
        }
    });
    action();
    orv::testing::ProcessEvents();
}

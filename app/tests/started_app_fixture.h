// Test helper: the program started in this process as its main does, and
// ended as the user closes its window.
#pragma once

#include <memory>

#include "orvalite_fixture.h"
#include "platform/testing/ui_driver.h"

class StartedAppFixture : public OrvaliteFixture {
protected:
    // Starts the program with the arguments after its name; a first start
    // answers the defaults warning.
    bool Start(bool firstStart = true) {
        if (firstStart)
            Answerer::Press(IDOK);
        const bool running = orv::testing::StartApplication(m_app.get(), {"orvalite"});
        if (running)
            orv::testing::ActivateWindow(m_app->m_pMainWnd);
        return running;
    }

    // Ends the run as the user closes the window; a new application object,
    // set up as the next start will do it, reads the settings left.
    void Stop() {
        EXPECT_EQ(orv::testing::StopApplication(m_app.get()), 0);
        m_app = std::make_unique<COrvaliteApp>();
        EXPECT_TRUE(m_app->SetupEdition(kEditionIndoor));
    }
};

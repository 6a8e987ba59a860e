// Test helper: the test application started in this process, with its
// settings in a folder of the test's own, and files written there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/printer.h"
#include "platform/registry.h"
#include "platform/testing/ui_driver.h"
#include "stand_in_fixture.h"
#include "test_app.h"

class TestApplication : public ::testing::Test {
protected:
    void SetUp() override {
        UseStandInTemplates();
        m_folder = std::filesystem::temp_directory_path() / ("orv_app_" + std::to_string(getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        orv::registry::UseFolder((m_folder / "config").string());
        TestLog().clear();
        // No system printer is ever reached: one pretended, "PDF" the default.
        orv::testing::SetSystemPrinters({"Office"}, "");
        m_app = std::make_unique<CTextApp>();
    }

    void TearDown() override {
        Quit();
        orv::registry::UseMemory();
        orv::testing::UseRealPrinters();
        std::filesystem::remove_all(m_folder);
    }

    // Starts with the arguments after the program name.
    bool Start(std::vector<std::string> arguments = {}) {
        arguments.insert(arguments.begin(), "orv_test_app");
        const bool running = orv::testing::StartApplication(m_app.get(), arguments);
        if (running)
            orv::testing::ActivateWindow(m_app->m_pMainWnd);
        return running;
    }

    // Ends the application without questions: unsaved changes are dropped.
    void Quit() {
        if (!m_app)
            return;
        for (POSITION t = m_app->GetFirstDocTemplatePosition(); t;) {
            CDocTemplate* docTemplate = m_app->GetNextDocTemplate(t);
            for (POSITION d = docTemplate->GetFirstDocPosition(); d;)
                docTemplate->GetNextDoc(d)->SetModifiedFlag(FALSE);
        }
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
    }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const std::string path = (m_folder / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    CTextMainFrame* Frame() const { return m_app->MainFrame(); }
    CTextView* ActiveView() const { return dynamic_cast<CTextView*>(Frame()->GetActiveView()); }
    CTextDoc* ActiveDoc() const { return dynamic_cast<CTextDoc*>(Frame()->GetActiveDocument()); }

    std::filesystem::path m_folder;
    std::unique_ptr<CTextApp> m_app;
};

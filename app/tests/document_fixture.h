// Test helper: the program started in this process, with its project
// document template, files written and read back byte for byte, and the
// message boxes shown since the last reset.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/orvalite_document.h"
#include "orvalite_fixture.h"
#include "platform/testing/ui_driver.h"

class DocumentFixture : public OrvaliteFixture {
protected:
    void SetUp() override {
        OrvaliteFixture::SetUp();
        m_app = std::make_unique<COrvaliteApp>(Edition());
        Answerer::Press(IDOK); // the first start's defaults warning
        ASSERT_TRUE(orv::testing::StartApplication(m_app.get(), CommandLine()));
        Answerer::Reset();
    }

    void TearDown() override {
        // Whatever is still open closes without questions.
        for (POSITION pos = m_app->GetFirstDocTemplatePosition(); pos;) {
            CDocTemplate* t = m_app->GetNextDocTemplate(pos);
            for (POSITION d = t->GetFirstDocPosition(); d;)
                t->GetNextDoc(d)->SetModifiedFlag(FALSE);
        }
        orv::testing::StopApplication(m_app.get());
        OrvaliteFixture::TearDown();
    }

    // The edition the program is built as.
    virtual int32_t Edition() const { return kEditionIndoor; }
    // The program's command line, its name first.
    virtual std::vector<std::string> CommandLine() const { return {"orvalite"}; }

    CDocTemplate* Template() const {
        POSITION pos = m_app->GetFirstDocTemplatePosition();
        return m_app->GetNextDocTemplate(pos);
    }
    COrvaliteDocument* NewDocument() {
        return dynamic_cast<COrvaliteDocument*>(Template()->OpenDocumentFile(nullptr));
    }
    COrvaliteDocument* Open(const std::filesystem::path& path) {
        return dynamic_cast<COrvaliteDocument*>(m_app->OpenDocumentFile(path.c_str()));
    }

    static std::string Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // The message as a box shows it, with its arguments.
    static std::string Box(int number, const std::string& a = "", const std::string& b = "") {
        std::string text = Message(number);
        for (const std::string* arg : {&a, &b})
            if (const auto at = text.find("%s"); at != std::string::npos)
                text.replace(at, 2, *arg);
        return text;
    }

    TempFolder m_files;
};

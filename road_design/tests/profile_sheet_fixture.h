// Test helper: the road profile sheet over a profile copy, run modally with
// a step inside it.
#pragma once

#include <memory>

#include "road/road_profile.h"
#include "road_design/profile_opt_page.h"
#include "road_design/profile_sheet.h"
#include "road_design/tests/road_dialogs_fixture.h"

// A kind of file only these tests write.
inline RequirementFileSetup TestFileSetup(int32_t fileKind = 0) {
    RequirementFileSetup files;
    files.kind.signature = "Orvalite Road Requirement file";
    files.kind.fileKind = fileKind;
    files.kind.version = "4.5b";
    files.editionTitle = "Orvalite Indoor";
    return files;
}

class ProfileSheetFixture : public RoadDialogsFixture {
protected:
    void TearDown() override {
        m_sheet.reset();
        RoadDialogsFixture::TearDown();
    }
    // Project use unless defaults is set; the step runs inside the sheet,
    // which is cancelled after it unless the step ended it.
    int Run(bool defaults, const std::function<void()>& step) {
        m_sheet = std::make_unique<CProfileSheet>(
            defaults ? kProfileSheetDefaultsCaption : kProfileSheetProjectCaption, &m_profile,
            defaults, !defaults, !defaults, TestFileSetup());
        m_ended = false;
        orv::testing::PostTask([this, step] {
            orv::testing::ActivateWindow(m_sheet.get());
            step();
            if (!m_ended)
                m_sheet->EndDialog(IDCANCEL);
        });
        return m_sheet->DoModal();
    }
    // OK of the sheet; true when it ended the sheet.
    bool PressOK() {
        orv::testing::Click(m_sheet->GetDlgItem(IDOK));
        m_ended = !m_sheet->GetSafeHwnd() || !m_sheet->IsWindowVisible();
        return m_ended;
    }
    CProfileOptPage& Options() { return m_sheet->GetOptionsPage(); }
    CProfileQualityFigPage& Requirements() { return m_sheet->GetRequirementsPage(); }

    CRoadProfile m_profile;
    std::unique_ptr<CProfileSheet> m_sheet;
    bool m_ended = false;
};

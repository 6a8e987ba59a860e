// The Obtrusive Light command of the document with a scripted sheet in
// place of the dialog: the sheet edits copies, and only a changed list
// marks the document modified; Cancel leaves the project as it was.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "project/mi_calculation.h"
#include "project/ti_calculation.h"

namespace {

class ObtrusiveLightCommand : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        CObserver* observer = AddObserver("Window", {30, 0, 5});
        CField* field = MakeField("Pitch", FieldType::Football, {10, 10, 0});
        Project().GetFields().Add(field);
        CSwiMod* mode = Project().GetSwiMods().GetAt(0);
        Project().GetMICalcs().Add(new CMICalculation(observer, mode, 2500.0f));
        Project().GetTICalcs().Add(new CTICalculation(observer, mode, field, 1.0f));
        Project().GetTICalcs().Add(new CTICalculation(observer, mode, field, 2.0f));
        m_mi = Project().GetMICalcs().GetAt(0);
        m_ti = Project().GetTICalcs().GetAt(0);
    }

    CMICalculation* m_mi = nullptr;
    CTICalculation* m_ti = nullptr;
};

TEST_F(ObtrusiveLightCommand, OkWithoutChangesLeavesTheDocumentNotModified) {
    int runs = 0;
    m_doc->EditObtrusiveLight([&](CListMICalculation& mi, CListTICalculation& ti) {
        ++runs;
        EXPECT_EQ(mi.GetCount(), 1);
        EXPECT_EQ(ti.GetCount(), 2);
        return IDOK;
    });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(Project().GetMICalcs().GetAt(0), m_mi);
    EXPECT_EQ(Project().GetTICalcs().GetAt(0), m_ti);
}

TEST_F(ObtrusiveLightCommand, AChangedThresholdIncrementReplacesOnlyThatList) {
    m_doc->EditObtrusiveLight([](CListMICalculation&, CListTICalculation& ti) {
        ti.GetAt(1)->SetAdaptationLuminance(4.0f);
        return IDOK;
    });
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(Project().GetMICalcs().GetAt(0), m_mi);
    ASSERT_EQ(Project().GetTICalcs().GetCount(), 2);
    EXPECT_NE(Project().GetTICalcs().GetAt(0), m_ti);
    EXPECT_EQ(Project().GetTICalcs().GetAt(1)->GetAdaptationLuminance(), 4.0f);
}

TEST_F(ObtrusiveLightCommand, CancelDeletesBothCopiesAndChangesNothing) {
    m_doc->EditObtrusiveLight([](CListMICalculation& mi, CListTICalculation& ti) {
        delete mi.RemoveAt(0);
        ti.GetAt(0)->SetAdaptationLuminance(9.0f);
        return IDCANCEL;
    });
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(Project().GetMICalcs().GetCount(), 1);
    EXPECT_EQ(Project().GetMICalcs().GetAt(0), m_mi);
    EXPECT_EQ(Project().GetTICalcs().GetAt(0)->GetAdaptationLuminance(), 1.0f);
}

} // namespace

// Copies of the obtrusive-light lists for a sheet, and taking them back: a
// list is replaced by its copy only when the copy differs from it (another
// count, or an element unequal at its position); the copies that are not
// taken, and all of them when nothing is taken, are deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/switching_mode.h"
#include "model/field.h"
#include "model/observer.h"
#include "project/obtrusive_light_copies.h"
#include "project/proj_data.h"

namespace {

class ObtrusiveLightCopies : public ::testing::Test {
protected:
    void SetUp() override {
        m_mode = new CSwiMod(nullptr, "*", 2000.0f, 0);
        m_p.GetSwiMods().Add(m_mode);
        m_observer = new CObserver("Window", CVector3D(30, 0, 5), 0);
        m_p.GetObservers().Add(m_observer);
        m_field = new CField;
        m_field->SetName("Pitch");
        m_p.GetFields().Add(m_field);
        for (float limit : {2500.0f, 7500.0f})
            m_p.GetMICalcs().Add(new CMICalculation(m_observer, m_mode, limit));
        for (float adaptation : {1.0f, 2.0f})
            m_p.GetTICalcs().Add(new CTICalculation(m_observer, m_mode, m_field, adaptation));
        m_mi = Elements(m_p.GetMICalcs());
        m_ti = Elements(m_p.GetTICalcs());
    }

    template <class List> static std::vector<const void*> Elements(const List& list) {
        std::vector<const void*> v;
        for (int16_t i = 0; i < list.GetCount(); ++i)
            v.push_back(list.GetAt(i));
        return v;
    }

    CProjData m_p;
    CSwiMod* m_mode = nullptr;
    CObserver* m_observer = nullptr;
    CField* m_field = nullptr;
    // The project's elements before the sheet.
    std::vector<const void*> m_mi, m_ti;
};

TEST_F(ObtrusiveLightCopies, AreClonesInOrderAndEqualCopiesTakeNothing) {
    CObtrusiveLightCopies copies(m_p);
    ASSERT_EQ(copies.GetMICalcs().GetCount(), 2);
    ASSERT_EQ(copies.GetTICalcs().GetCount(), 2);
    EXPECT_NE(copies.GetMICalcs().GetAt(0), m_p.GetMICalcs().GetAt(0)) << "not a copy";
    EXPECT_EQ(copies.GetMICalcs().GetAt(1)->GetLimit(), 7500.0f);
    EXPECT_EQ(copies.GetTICalcs().GetAt(1)->GetAdaptationLuminance(), 2.0f);

    const ObtrusiveLightTaken taken = copies.TakeInto(m_p);
    EXPECT_FALSE(taken.Any());
    EXPECT_EQ(Elements(m_p.GetMICalcs()), m_mi);
    EXPECT_EQ(Elements(m_p.GetTICalcs()), m_ti);
    EXPECT_EQ(copies.GetMICalcs().GetCount(), 0) << "the copies are deleted";
    EXPECT_EQ(copies.GetTICalcs().GetCount(), 0);
}

TEST_F(ObtrusiveLightCopies, OneChangedThresholdIncrementReplacesOnlyItsList) {
    CObtrusiveLightCopies copies(m_p);
    CTICalculation* edited = copies.GetTICalcs().GetAt(1);
    edited->SetAdaptationLuminance(5.0f);

    const ObtrusiveLightTaken taken = copies.TakeInto(m_p);
    EXPECT_FALSE(taken.maxIntensities);
    EXPECT_TRUE(taken.thresholdIncrements);
    EXPECT_EQ(Elements(m_p.GetMICalcs()), m_mi);
    ASSERT_EQ(m_p.GetTICalcs().GetCount(), 2);
    EXPECT_EQ(m_p.GetTICalcs().GetAt(1), edited) << "the copy itself moved in";
    EXPECT_EQ(m_p.GetTICalcs().GetAt(0)->GetAdaptationLuminance(), 1.0f);
    EXPECT_EQ(m_p.GetTICalcs().GetAt(1)->GetAdaptationLuminance(), 5.0f);
    EXPECT_EQ(copies.GetTICalcs().GetCount(), 0) << "the project owns them now";
}

TEST_F(ObtrusiveLightCopies, AnotherCountReplacesTheListEvenWithEqualElements) {
    CObtrusiveLightCopies copies(m_p);
    // The sheet deleted the last calculation: the first is still equal.
    delete copies.GetMICalcs().RemoveAt(1);
    const ObtrusiveLightTaken taken = copies.TakeInto(m_p);
    EXPECT_TRUE(taken.maxIntensities);
    EXPECT_FALSE(taken.thresholdIncrements);
    ASSERT_EQ(m_p.GetMICalcs().GetCount(), 1);
    EXPECT_EQ(m_p.GetMICalcs().GetAt(0)->GetLimit(), 2500.0f);
    EXPECT_NE(m_p.GetMICalcs().GetAt(0), m_mi[0]);

    // And the other way round: one added.
    CObtrusiveLightCopies more(m_p);
    more.GetTICalcs().Add(new CTICalculation(m_observer, m_mode, m_field, 3.0f));
    EXPECT_TRUE(more.TakeInto(m_p).thresholdIncrements);
    EXPECT_EQ(m_p.GetTICalcs().GetCount(), 3);
}

TEST_F(ObtrusiveLightCopies, DroppedWithoutTakingLeaveTheProjectAsItWas) {
    {
        CObtrusiveLightCopies copies(m_p);
        copies.GetMICalcs().GetAt(0)->SetSwiMod(nullptr);
        copies.GetTICalcs().Add(new CTICalculation(m_observer, m_mode, m_field, 3.0f));
    } // a cancelled sheet: everything the copies hold is deleted here
    EXPECT_EQ(Elements(m_p.GetMICalcs()), m_mi);
    EXPECT_EQ(Elements(m_p.GetTICalcs()), m_ti);
    EXPECT_EQ(m_p.GetMICalcs().GetAt(0)->GetSwiMod(), m_mode);
}

} // namespace

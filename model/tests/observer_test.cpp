// Observers: construction, the box test, the observer record and its older
// version, and the list's name lookup.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/testing/record_checks.h"
#include "model/observer.h"

namespace {

// Checks observers built in memory and observers read from byte images put together by hand.
// RawObserver makes those images, which serve both as input for the reader and as the expected
// output of the writer, so a change to the record layout has to be made there too. A name keeps at
// most 25 characters on construction and on reading.
TEST(Observer, ConstructionAndBox) {
    const CObserver plain;
    EXPECT_EQ(plain.GetName(), "");
    EXPECT_EQ(plain.GetGenerated(), 0);
    const CObserver eye(std::string(30, 'E'), {2, 3, 1.5f}, 1);
    EXPECT_EQ(eye.GetName(), std::string(25, 'E'));
    EXPECT_EQ(eye.GetGenerated(), 1);
    const CObserver copy(eye);
    EXPECT_EQ(copy.GetName(), eye.GetName());
    EXPECT_EQ(copy.GetPosition(), eye.GetPosition());
    // The box may be given by any two opposite corners; 1 mm slack.
    EXPECT_TRUE(eye.IsInsideBox({0, 0, 0}, {4, 4, 2}));
    // The box starts at x = 2.0005 and the observer stands at x = 2, so it is 0.5 mm outside and
    // still accepted; at 2.002 it is 2 mm outside and refused.
    EXPECT_TRUE(eye.IsInsideBox({4, 4, 2}, {2.0005f, 0, 0}));
    EXPECT_FALSE(eye.IsInsideBox({4, 4, 2}, {2.002f, 0, 0}));
    EXPECT_FALSE(eye.IsInsideBox({0, 0, 0}, {4, 4, 1.4f}));
}

// With tag 5501 the generated argument is ignored, since that record goes from the name straight
// to the position.
Bytes RawObserver(int16_t tag, const std::string& name, int16_t generated) {
    RawImage raw;
    raw.Long(1).Record(1, tag).Text(name, 26);
    if (tag != 5501)
        raw.Short(generated);
    return raw.Vector(2, 3, 1.5f).Get();
}

TEST(ObserverRecord, RoundTripAndOlderVersion) {
    const CObserver eye("Driver 1", {2, 3, 1.5f}, 1);
    std::unique_ptr<CObserver> copy = RoundTrip(eye);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Driver 1");
    EXPECT_EQ(copy->GetGenerated(), 1);
    EXPECT_EQ(copy->GetPosition(), CVector3D(2, 3, 1.5f));
    // Comparing bytes fixes the layout; a round trip alone would still pass if writer and reader
    // changed alike.
    EXPECT_TRUE(SameBytes(WriteOwned(eye), RawObserver(5502, "Driver 1", 1)));
    ExpectTruncationsFail<CObserver>(WriteOwned(eye));

    // The older record has no flag: a user's observer.
    ExpectReadsAsNewest<CObserver>(RawObserver(5501, "Old", 0), RawObserver(5502, "Old", 0));
    EXPECT_EQ(ReadOwned<CObserver>(RawObserver(5501, "Old", 0))->GetGenerated(), 0);
}

TEST(ObserverRecord, NameWithoutTerminatorAndBadTags) {
    std::unique_ptr<CObserver> full =
        ReadOwned<CObserver>(RawObserver(5502, std::string(26, 'F'), 0));
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetName(), std::string(25, 'F'));
    EXPECT_EQ(ReadOwned<CObserver>(RawObserver(5500, "x", 0)), nullptr);
    EXPECT_EQ(ReadOwned<CObserver>(RawObserver(5503, "x", 0)), nullptr);
}

TEST(ObserverList, FindsByTwentyFiveCharacters) {
    CObserver a(std::string(25, 'A'), {}, 0), b("Eye", {}, 0);
    CListObs list;
    list.Add(&a);
    list.Add(&b);
    // The 26-character query matches the stored 25, while 24 characters do not: a shorter prefix
    // is no match.
    EXPECT_EQ(list.FindByName(std::string(26, 'A')), &a);
    EXPECT_EQ(list.FindByName(std::string(24, 'A')), nullptr);
    EXPECT_EQ(list.FindByName("Eye"), &b);
    EXPECT_EQ(list.FindByName(""), nullptr);
}

} // namespace

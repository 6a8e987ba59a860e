// The lumen method and the room block layout, against worked numbers: the
// room index and the estimate of a 10 x 6 m room under both grid
// standards, the free border of the second standard, the rows and columns
// of 12 luminaires, the 2-per-side rule that turns 7 into 8, and the
// limits of the spacing-to-height ratios and the housing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "base/vector.h"
#include "calc/room.h"
#include "edit_room_lum/lumen_method.h"
#include "edit_room_lum/tests/lum_details_fixture.h"
#include "photometry/lum_type.h"
#include "photometry/utilisation_factors.h"
#include "project/proj_data.h"
#include "project/proj_opt.h"

namespace {

class LumenMethod : public LumDetailsFixture {
protected:
    void SetUp() override {
        LumDetailsFixture::SetUp();
        Reset();
    }
    // The room and the type of the worked numbers.
    void Reset() {
        m_project = std::make_unique<CProjData>();
        CRoom room;
        room.SetWidth(10);
        room.SetLength(6);
        room.SetHeight(2.8f);
        room.SetWorkingPlaneHeight(0.8f);
        room.SetReflectance(1, 0.7f);
        for (int wall = 2; wall <= 5; ++wall)
            room.SetReflectance(wall, 0.5f);
        room.SetReflectance(0, 0.2f);
        room.SetRequiredIlluminance(500);
        m_project->ChangeRoom(room);
        m_type = MakeType("Downlight");
        CLumDat& data = *m_type->GetLumDat();
        data.SetLampFlux(3000);
        data.SetNrOfLamps(2);
        m_type->SetFluxFactor1(0.9f);
        m_type->SetFluxFactor2(0.8f);
        // The data set's flux codes are computed with its first factors.
        Factor(1.0f);
    }
    CRoom& Room() { return *m_project->GetRoom(); }
    // The working plane's factor of the type for the room index.
    float Factor(float k) {
        float c = 0, w = 0, f = 0;
        GetUtilisationFactors(*m_type->GetLumDat(), 0, k, 0.7f, 0.5f, 0.2f, 0, c, w, f);
        return f;
    }
    // Output per luminaire after maintenance, the project's factor 1.
    float Flux() const { return 3000.0f * 2 * 0.9f * 0.8f * m_project->GetMaintenanceFactor(); }
    // A type without a data set's ratios; the housing a box of l1 x l2.
    static void SetHousing(CLumType& type, float l1, float l2) {
        CLumShape box;
        box.kind = l1 > 0 ? kShapeBox : kShapeNone;
        box.length[0] = l1, box.length[1] = l2, box.length[2] = 0.1f;
        type.GetLumDat()->SetGeometry(box);
    }

    std::unique_ptr<CProjData> m_project;
    std::unique_ptr<CLumType> m_type;
};

TEST_F(LumenMethod, GridStandardZeroDividesTheFluxNeededByTheFactor) {
    const float k = 10.0f * 6.0f / (16.0f * 2.0f);
    EXPECT_FLOAT_EQ(k, 1.875f);
    const float u = Factor(k);
    ASSERT_GT(u, 0.0f);
    ASSERT_TRUE(m_type->GetLumDat()->HasCIECodes());
    EXPECT_FLOAT_EQ(LumenMethodEstimate(*m_project, *m_type), 500.0f * 60.0f / (u * Flux()));
}

TEST_F(LumenMethod, GridStandardOneKeepsABorderFree) {
    EXPECT_NEAR(BorderedSide(10, 2), 8.667f, 0.0005f);
    EXPECT_NEAR(BorderedSide(6, 2), 4.667f, 0.0005f);
    m_project->GetProjOpt().gridStandard = 1;
    const float w = BorderedSide(10, 2), l = BorderedSide(6, 2);
    const float k = 1.875f, kb = w * l / ((w + l) * 2.0f);
    const float effective = 0.5f * (Factor(k) + Factor(kb)) * kb / k;
    EXPECT_NEAR(LumenMethodEstimate(*m_project, *m_type), 500.0f * w * l / (effective * Flux()),
                1e-3f);
    // With its border zones the room's own widths are kept free.
    Room().SetBorderZones(1);
    for (int side = 0; side < 4; ++side)
        Room().SetZone(side, 1.0f);
    const float kz = 8.0f * 4.0f / (12.0f * 2.0f);
    const float zoned = 0.5f * (Factor(k) + Factor(kz)) * kz / k;
    EXPECT_NEAR(LumenMethodEstimate(*m_project, *m_type), 500.0f * 32.0f / (zoned * Flux()), 1e-3f);
}

// The data set's correction factor scales every intensity (the calculation
// sees it) and with it the flux codes the utilisation factor comes from, so
// the estimate takes it once, through the factor, and never again through
// the output per luminaire. Worked by hand for a room of index 2 (8 x 8 m,
// 2 m above the working plane, reflectances 0.7, 0.5, 0.2):
// - flux codes 0.64, 0.90, 0.99, 1.00, 0.70 give the floor factor 0.654;
//   the output per luminaire is 3000 lm x 2 lamps x 0.9 x 0.8 = 4320 lm, so
//   500 lx over 64 m2 takes 32000 / (0.654 x 4320) = 11.33 luminaires;
// - the cosine downlight of 300 cd/klm has the flux codes of a
//   Lambertian emitter, 1 - cos^2 of 41.4, 60 and 75.5 degrees (0.4375,
//   0.75, 0.9375), all of it downwards, and its light output ratio is
//   0.3 pi x the correction factor: at 0.8 it needs 1 / 0.8 times the
//   luminaires it needs at 1.
TEST_F(LumenMethod, TheCorrectionFactorCountsOnceThroughTheFluxCodes) {
    Room().SetWidth(8);
    Room().SetLength(8);
    const float flux = 3000.0f * 2 * 0.9f * 0.8f;

    // Flux codes stored with the data set already carry its factor.
    CLumDat& stored = *m_type->GetLumDat();
    stored.SetFromDatabase();
    const float codes[] = {0.64f, 0.90f, 0.99f, 1.00f, 0.70f};
    for (int k = 1; k <= 5; ++k)
        stored.SetCIECode(k, codes[k - 1]);
    stored.SetCorrectionFactor(0.8f);
    EXPECT_NEAR(LumenMethodEstimate(*m_project, *m_type), 32000.0f / (0.654f * flux), 0.02f);

    // Flux codes computed from a table.
    float atOne = 0;
    for (const float correction : {1.0f, 0.8f, 0.5f}) {
        SCOPED_TRACE(correction);
        std::unique_ptr<CLumType> type = MakeType("Downlight");
        CLumDat& data = *type->GetLumDat();
        data.SetLampFlux(3000);
        data.SetNrOfLamps(2);
        data.SetCorrectionFactor(correction);
        // As a photometric file's data set is read.
        data.InvalidateDerived();
        data.ComputeCIECodes();
        type->SetFluxFactor1(0.9f);
        type->SetFluxFactor2(0.8f);
        // What the calculation sees: 300 cd/klm x 6 klm x 0.72 x the
        // correction factor straight down, at 1 m.
        CVector3D e;
        ASSERT_TRUE(type->IntensityTowards(CVector3D(0, 0, -1), 1, e));
        EXPECT_NEAR(-e.z, 1296.0 * correction, 1e-3 * correction);

        ASSERT_TRUE(data.HasCIECodes());
        EXPECT_NEAR(data.GetCIECode(5), static_cast<float>(0.3 * kPi * correction), 0.01f);
        const float lambertian[] = {0.4375f, 0.75f, 0.9375f, 1.0f};
        for (int k = 1; k <= 4; ++k)
            EXPECT_NEAR(data.GetCIECode(k), lambertian[k - 1], 0.01f) << k;

        // The same codes set by hand give the factor the estimate must use.
        CLumDat analytic;
        for (int k = 1; k <= 4; ++k)
            analytic.SetCIECode(k, lambertian[k - 1]);
        analytic.SetCIECode(5, static_cast<float>(0.3 * kPi * correction));
        float ceiling = 0, walls = 0, floor = 0;
        GetUtilisationFactors(analytic, 0, 2.0f, 0.7f, 0.5f, 0.2f, 0, ceiling, walls, floor);
        ASSERT_GT(floor, 0.0f);
        const float n = LumenMethodEstimate(*m_project, *type);
        EXPECT_NEAR(n, 32000.0f / (floor * flux), 0.02f * n);
        if (correction == 1.0f)
            atOne = n;
        else // within the rounding of the flux codes to two decimals
            EXPECT_NEAR(n, atOne / correction, 0.01f * n);
    }
}

TEST_F(LumenMethod, MissingDataGiveNoEstimate) {
    const auto without = [this](const std::function<void()>& change) {
        Reset();
        change();
        return LumenMethodEstimate(*m_project, *m_type);
    };
    EXPECT_EQ(without([this] { m_type->GetLumDat()->SetLampFlux(0); }), 0.0f);
    EXPECT_EQ(without([this] { m_type->GetLumDat()->SetNrOfLamps(0); }), 0.0f);
    EXPECT_EQ(without([this] { Room().SetWidth(0); }), 0.0f);
    EXPECT_EQ(without([this] { Room().SetRequiredIlluminance(0); }), 0.0f);
    EXPECT_GT(without([] {}), 0.0f);
}

TEST_F(LumenMethod, TwelveLuminairesTakeFourRowsOfThree) {
    int16_t x = 0, y = 0;
    ASSERT_EQ(ChooseRowsColumns(12, 1, 12, 10, 6, x, y), 1);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 3);
    // No divisor in the range leaves the outputs alone.
    x = y = -1;
    EXPECT_EQ(ChooseRowsColumns(7, 2, 3, 10, 6, x, y), 0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST_F(LumenMethod, LayoutsWithinTheRoomTheRatiosAndTheHousing) {
    struct Case {
        const char* what;
        float w, l;
        float ratio; // both spacing-to-height ratios; 0 for none
        float l1, l2;
        float needed;
        int16_t x, y;
        float rot;
    };
    const Case cases[] = {
        {"only the room", 10, 6, 0, 0, 0, 12, 4, 3, 0},
        {"7 in a square room takes 8, the tie keeps 2 in X", 8, 8, 0, 0.1f, 0.1f, 7, 2, 4, 0},
        {"a fraction is rounded up", 10, 6, 0, 0, 0, 11.2f, 4, 3, 0},
        {"3 may stand in one row", 10, 6, 0, 0, 0, 3, 3, 1, 0},
        {"spacing ratio 1 at h = 2 needs 5 in X and 3 in Y", 10, 6, 1, 0, 0, 12, 5, 3, 0},
        {"3 m housings fit 3 along X", 10, 6, 0, 3, 0.2f, 12, 3, 4, 0},
        {"4 m housings lie along Y", 3, 10, 0, 4, 0.2f, 4, 2, 2, kRoomBlockAlongY},
    };
    for (const Case& c : cases) {
        Room().SetWidth(c.w);
        Room().SetLength(c.l);
        CLumDat& data = *m_type->GetLumDat();
        if (c.ratio > 0) {
            data.SetSpaceHeightRatioL(c.ratio);
            data.SetSpaceHeightRatioC(c.ratio);
        } else {
            data.ClearSpaceHeightRatioL();
            data.ClearSpaceHeightRatioC();
        }
        SetHousing(*m_type, c.l1, c.l2);
        int16_t x = 0, y = 0;
        float rot = -1;
        ASSERT_EQ(ComputeRoomBlockLayout(Room(), *m_type, c.needed, x, y, rot), 1) << c.what;
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
        EXPECT_FLOAT_EQ(rot, c.rot) << c.what;
    }
}

TEST_F(LumenMethod, NoLayoutWhenTheHousingsDoNotFit) {
    m_type->GetLumDat()->ClearSpaceHeightRatioL();
    m_type->GetLumDat()->ClearSpaceHeightRatioC();
    SetHousing(*m_type, 5, 5);
    int16_t x = 7, y = 7;
    float rot = 7;
    EXPECT_EQ(ComputeRoomBlockLayout(Room(), *m_type, 3, x, y, rot), 0);
    EXPECT_EQ(x, 7);
    EXPECT_FLOAT_EQ(rot, 7);
}

} // namespace

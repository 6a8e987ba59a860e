// A luminaire type made from a database product lights a floor grid exactly
// as a photometric file of the same distribution does.
#include <gtest/gtest.h>

#include <cstdio>

#include "base/numbers.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_products/product_recordset.h"
#include "product_fixture.h"
#include "readers/tests/one_luminaire_scene.h"
#include "readers/tests/reader_fixture.h"

namespace {

using namespace one_luminaire;

// An IES file of the fixture's distribution: one 1000 lm lamp, candela
// values equal to its cd/klm.
std::string FixtureIesFile() {
    std::string text = "IESNA:LM-63-2002\n[TEST] fixture\nTILT=NONE\n";
    text += "1 1000 1.0 " + std::to_string(kFixtureCones) + " 1 1 2 0.1 0 0.3\n1.0 1.0 30\n";
    text += FixtureConeList() + "\n0\n";
    char value[32];
    for (int i = 0; i < kFixtureCones; ++i) {
        std::snprintf(value, sizeof value, "%.2f ", FixtureIntensity(i));
        text += value;
    }
    return text + "\n";
}

TEST(ProductCalculation, DatabaseTypeLightsAGridAsAFileOfTheSameDistribution) {
    const std::string path = MakeFlatDatabase({FlatRow{}});
    COrvDatabase db;
    ASSERT_TRUE(db.Open(path, false));
    CRecSetProduct product(&db, "UK", "", "", "A", "830", "LUMA/2", "T5", 1, "---", 0);
    product.Open();
    ASSERT_FALSE(product.IsAtEnd());
    std::unique_ptr<CLumType> type(product.CreateLumType());
    product.Close();
    ASSERT_TRUE(type);

    CLumDat fromFile;
    ASSERT_TRUE(ReadText<CVexFileReaderIes>(FixtureIesFile(), "fixture.ies", fromFile).ok);

    OneLuminaire database(new CLumDat(*type->GetLumDat()));
    OneLuminaire file(new CLumDat(fromFile));
    // Straight below: 100 cd/klm from 1 klm at 3 m.
    EXPECT_NEAR(database.Lux(3, 3) / (100.0 / (kHeightM * kHeightM)), 1.0, kIlluminanceTolerance);
    EXPECT_NEAR(database.Lux(6, 3) / At45Degrees(FixtureIntensity(0) * std::cos(kPi / 4)), 1.0,
                kIlluminanceTolerance);
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 7; ++i)
            EXPECT_NEAR(database.Lux(i, j), file.Lux(i, j), 1e-3 * file.Lux(3, 3))
                << i << ", " << j;
}

} // namespace

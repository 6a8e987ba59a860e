// The luminaire database shipped in data/luminaires: opened through the
// connection as the program opens it, and walked the way the database
// dialogs walk it, from the application areas down to every product, each
// of which must read whole: lamp flux, flux codes that agree with its own
// table, a picture that decodes, and a table that covers exactly the
// angles its symmetry declares.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <sqlite3.h>
#include <string>
#include <tuple>
#include <vector>

#include "base/application_area.h"
#include "base/numbers.h"
#include "controls/dib.h"
#include "controls/jpeg_dib.h"
#include "luminaire_db/db_environment.h"
#include "luminaire_db/orv_database.h"
#include "luminaire_db/product_list_recordsets.h"
#include "luminaire_db/selection_recordsets.h"
#include "luminaire_db/tests/db_environment_guard.h"
#include "luminaire_products/product_recordset.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_type.h"
#include "selection/luminaire_db_setup.h"
#include "selection/product_picture.h"
#include "selection/tests/selection_ui_fixture.h"

namespace {

// A product as the dialogs name it: housing, optic, lamp, lamps, gear.
using ProductKey = std::tuple<std::string, std::string, std::string, int32_t, std::string>;

class ShippedDatabase : public SelectionUiFixture {
protected:
    void SetUp() override {
        SelectionUiFixture::SetUp();
        InstallLuminaireDbSetup(&m_dialogTexts, nullptr);
        // The program opens its database exclusively, so each test reads a
        // copy of its own while others run beside it.
        const std::filesystem::path copy = m_folder.Path() / "orvalite.db";
        std::filesystem::copy_file(ORV_SHIPPED_DATABASE, copy);
        ASSERT_TRUE(m_database.Open(copy.string(), true)) << copy;
        CRecSetBrand brands(&m_database);
        brands.OpenDefault();
        ASSERT_FALSE(brands.IsEOF());
        m_brand = brands.m_brandCode;
        brands.Close();
    }
    void TearDown() override {
        m_database.Close();
        SelectionUiFixture::TearDown();
    }

    // The products of the area as the add-one dialog lists them: families,
    // their product rows, and each row's gear and colour combinations.
    struct Found {
        ProductKey key;
        std::string colour;
        float lampFlux;
    };
    std::vector<Found> ProductsOfArea(const std::string& area) {
        std::vector<Found> found;
        const std::vector<std::string> areas = {area};
        std::vector<std::pair<std::string, std::string>> families;
        CRecSetFamily family(&m_database, m_brand, areas);
        family.OpenDefault();
        for (; !family.IsEOF(); family.MoveNext())
            families.emplace_back(family.GetFamilyName(), family.GetFamilyCode());
        family.Close();
        for (const auto& [name, code] : families) {
            SCOPED_TRACE(name);
            CRecSetLuminaires1 rows(&m_database, m_brand, name, code);
            rows.OpenDefault();
            EXPECT_FALSE(rows.IsEOF()) << "a family without products";
            for (; !rows.IsEOF(); rows.MoveNext()) {
                EXPECT_FALSE(rows.GetPictureCode().empty()) << rows.m_housingName;
                CRecSetLampFlux fluxes(&m_database, m_brand, rows.m_housingName, rows.m_opticName,
                                       rows.m_adjPosition, rows.m_nrOfLamps, rows.m_lampName);
                fluxes.Open();
                EXPECT_FALSE(fluxes.IsEOF()) << rows.m_housingName << " " << rows.m_lampName;
                for (; !fluxes.IsEOF(); fluxes.MoveNext())
                    found.push_back({{rows.m_housingName, rows.m_opticName, rows.m_lampName,
                                      std::stoi(rows.m_nrOfLamps), fluxes.GetBallastCode()},
                                     fluxes.GetColourCode(),
                                     fluxes.GetLampFlux()});
                fluxes.Close();
            }
            rows.Close();
        }
        return found;
    }

    // The luminaire type of one product in one colour, as the dialogs make
    // it; null when the product cannot be read whole.
    std::unique_ptr<CLumType> MakeType(const ProductKey& key, const std::string& colour) {
        const auto& [housing, optic, lamp, lamps, gear] = key;
        CRecSetProduct product(&m_database, "UK", "", m_brand, gear, colour, housing, lamp, lamps,
                               optic, 0);
        product.Open();
        std::unique_ptr<CLumType> type;
        if (!product.IsAtEnd())
            type.reset(product.CreateLumType());
        product.Close();
        if (type)
            type->SetNameFromData();
        return type;
    }

    static std::set<ProductKey> AllProductRows() {
        std::set<ProductKey> keys;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(ORV_SHIPPED_DATABASE, &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db,
                                     "SELECT HousingName, OpticName, LampName, NrOfLamps, "
                                     "GearCode FROM PhotometricProduct",
                                     -1, &statement, nullptr),
                  SQLITE_OK);
        const auto text = [&](int column) {
            return std::string(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        };
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            keys.insert({text(0), text(1), text(2), sqlite3_column_int(statement, 3), text(4)});
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return keys;
    }

    COrvDatabase m_database;
    std::string m_brand;

private:
    DbEnvironmentGuard m_dbEnvironment; // puts back the sink and sources installed
};

// The table covers the angles its symmetry leaves, no more and no less.
void ExpectTableAsDeclared(const CLumDat& data) {
    const int16_t planes = data.GetNrPlaneAngles(), cones = data.GetNrConeAngles();
    ASSERT_GT(planes, 0);
    ASSERT_GT(cones, 1);
    const double* c = data.GetPlaneAngles();
    const double* g = data.GetConeAngles();
    EXPECT_NEAR(g[0], data.GetMinConeAngle(), 1e-6);
    EXPECT_NEAR(g[cones - 1], data.GetMaxConeAngle(), 1e-6);
    if (data.GetSymmetryCodePlanes() == kSymRotational) {
        EXPECT_EQ(planes, 1);
        return;
    }
    EXPECT_NEAR(c[0], data.GetMinPlaneAngle(), 1e-6);
    if (data.GetSymmetryCodePlanes() == kSymNone)
        EXPECT_LT(c[planes - 1], data.GetMaxPlaneAngle());
    else
        EXPECT_NEAR(c[planes - 1], data.GetMaxPlaneAngle(), 1e-6);
}

void ExpectWhole(const CLumType& type, const ProductKey& key, float lampFlux) {
    const CLumDat& data = *type.GetLumDat();
    EXPECT_FALSE(type.GetName().empty());
    EXPECT_TRUE(data.IsComplete());
    EXPECT_FLOAT_EQ(data.GetLampFlux(), lampFlux);
    EXPECT_EQ(data.GetNrOfLamps(), std::get<3>(key));
    EXPECT_TRUE(data.HasPowerConsumption());
    EXPECT_GT(data.GetPowerConsumption(), 0.0f);
    EXPECT_FALSE(data.GetGearName().empty());
    EXPECT_FALSE(data.GetApplicationArea().empty());
    // The flux codes stored agree with the codes of the product's own table.
    ASSERT_TRUE(data.HasCIECodes());
    CLumDat recomputed(data);
    recomputed.ComputeCIECodes();
    for (int k = 1; k <= 5; ++k)
        EXPECT_NEAR(data.GetCIECode(k), recomputed.GetCIECode(k), 0.011) << "N" << k;
    EXPECT_GT(data.GetLightOutputRatio(), 0.3f);
    EXPECT_LE(data.GetLightOutputRatio(), 1.0f);
    ExpectTableAsDeclared(data);
    // The picture decodes.
    ASSERT_GT(data.GetBlobSize(), 0);
    CDib picture;
    ASSERT_TRUE(LoadJpeg(data.GetBlob(), static_cast<size_t>(data.GetBlobSize()), picture));
    EXPECT_GT(picture.GetSize().cx, 0);
    EXPECT_GT(picture.GetSize().cy, 0);
}

TEST_F(ShippedDatabase, OpensAsARelationalDatabaseWithItsIdentification) {
    EXPECT_EQ(m_database.GetSchemaKind(), kSchemaRelational11);
    EXPECT_FALSE(m_database.GetCountryCode().empty());
    EXPECT_FALSE(m_database.GetPreferredColour().empty());
    EXPECT_FALSE(m_database.GetCreationDate().empty());
    EXPECT_FALSE(m_database.GetPortfolioCode().empty());
}

// Every application area of the add-one dialog's pictures finds products,
// shown under the program's own text for the area; over all areas every
// product of the database is reached and reads whole in each colour.
TEST_F(ShippedDatabase, EveryAreaFindsProductsAndEveryProductReadsWhole) {
    // Each area by the dialog text that names it, with its pictogram.
    struct Area {
        std::string code;
        UINT bitmap;
    };
    std::vector<Area> areas;
    for (const auto& [text, bitmap] : {std::pair{233, 24016u},
                                       {235, 24017u},
                                       {230, 24018u},
                                       {231, 24019u},
                                       {234, 24020u},
                                       {232, 24021u},
                                       {236, 24022u},
                                       {237, 24023u}})
        for (const ApplicationAreaCode& area : kApplicationAreaCodes)
            if (area.dialogText == text)
                areas.push_back({std::string(area.code.data(), area.code.size()), bitmap});
    ASSERT_EQ(areas.size(), 8u);
    std::set<std::string> listed;
    CRecSetApplAreaPerBrand perBrand(&m_database, m_brand);
    perBrand.OpenDefault();
    for (; !perBrand.IsEOF(); perBrand.MoveNext())
        listed.insert(perBrand.m_applicationAreaCode);
    perBrand.Close();

    std::set<ProductKey> reached;
    std::size_t types = 0;
    for (const auto& area : areas) {
        SCOPED_TRACE(area.code);
        EXPECT_EQ(AreaBitmapId(area.code), area.bitmap);
        EXPECT_TRUE(listed.count(area.code)) << "offered by the application-area dialog";
        EXPECT_EQ(m_database.GetApplicationAreaText(area.code, "UK"),
                  FixedApplicationAreaText(area.code));
        const std::vector<Found> found = ProductsOfArea(area.code);
        EXPECT_FALSE(found.empty());
        for (const Found& f : found) {
            SCOPED_TRACE(std::get<0>(f.key) + " " + std::get<1>(f.key) + " " + std::get<2>(f.key) +
                         " " + std::get<4>(f.key) + " " + f.colour);
            reached.insert(f.key);
            const std::unique_ptr<CLumType> type = MakeType(f.key, f.colour);
            ASSERT_NE(type, nullptr) << "read whole";
            ExpectWhole(*type, f.key, f.lampFlux);
            ++types;
        }
    }
    EXPECT_EQ(listed.size(), std::size(areas)) << "no area without a picture";
    const std::set<ProductKey> all = AllProductRows();
    EXPECT_GE(all.size(), 24u) << "enough products for lists and multiple selection";
    EXPECT_EQ(reached, all) << "every product reached through an application area";
    EXPECT_GT(types, all.size()) << "products come in more than one colour";
}

// The light of a product as a luminaire can give it: a finite, non-negative
// table with one intensity straight down and one straight up, whatever the
// plane, and a table whose light, integrated over the sphere here, is the
// flux the product states: its light output ratio times its lamps' flux.
void ExpectPhysical(const CLumType& type) {
    const CLumDat& data = *type.GetLumDat();
    const int16_t cones = data.GetNrConeAngles(), planes = data.GetNrPlaneAngles();
    for (int16_t i = 0; i < cones; ++i)
        for (int16_t j = 0; j < planes; ++j) {
            const float value = data.GetRow(i)[j];
            EXPECT_TRUE(std::isfinite(value) && value >= 0.0f)
                << "gamma " << data.GetConeAngles()[i] * kDegPerRad << ", C "
                << data.GetPlaneAngles()[j] * kDegPerRad << ": " << value;
        }
    // The poles as the table holds them and as the calculation reads them.
    for (const int16_t pole : {int16_t{0}, static_cast<int16_t>(cones - 1)}) {
        const double gamma = data.GetConeAngles()[pole];
        ASSERT_TRUE(gamma == 0.0 || std::fabs(gamma - kPi) < 1e-9) << "the table reaches the pole";
        const float first = data.GetRow(pole)[0];
        for (int16_t j = 1; j < planes; ++j)
            if (data.GetRow(pole)[j] != first) {
                ADD_FAILURE() << "gamma " << gamma * kDegPerRad << ": " << first << " in C "
                              << data.GetPlaneAngles()[0] * kDegPerRad << ", "
                              << data.GetRow(pole)[j] << " in C "
                              << data.GetPlaneAngles()[j] * kDegPerRad;
                break;
            }
        for (int c = 0; c < 360; c += 5) {
            const float read =
                data.GetIntensityPerKlm(c * kRadPerDeg, gamma, kInterpolateBilinear, 0);
            if (std::fabs(read - first) > 1e-3f) {
                ADD_FAILURE() << "gamma " << gamma * kDegPerRad << " read in C " << c << ": "
                              << read << ", not " << first;
                break;
            }
        }
    }
    // Lumen per 1000 lm of lamp flux, by the midpoint rule over half-degree
    // zones and one-degree planes: an integration of the table's own, apart
    // from the flux codes the program computes.
    constexpr int kZones = 360, kPlanes = 360;
    const double dGamma = kPi / kZones, dC = 2.0 * kPi / kPlanes;
    double flux = 0.0;
    for (int z = 0; z < kZones; ++z) {
        const double gamma = (z + 0.5) * dGamma;
        double ring = 0.0;
        for (int k = 0; k < kPlanes; ++k)
            ring += data.GetIntensityPerKlm((k + 0.5) * dC, gamma, kInterpolateBilinear, 0);
        flux += ring * dC * std::sin(gamma) * dGamma;
    }
    const double ratio = flux / 1000.0;
    EXPECT_NEAR(ratio, data.GetLightOutputRatio(), 0.015) << "the stated light output ratio";
    EXPECT_NEAR(data.GetLuminaireFlux(), ratio * data.GetTotalLampFlux(),
                0.015 * data.GetLuminaireFlux())
        << "the stated luminaire flux";
}

// Every product of the database, in the colour every lamp comes in (the
// distribution is the same in each).
TEST_F(ShippedDatabase, EveryProductGivesPhysicalLight) {
    for (const ProductKey& key : AllProductRows()) {
        const auto& [housing, optic, lamp, lamps, gear] = key;
        SCOPED_TRACE(housing + " " + optic + " " + std::to_string(lamps) + " x " + lamp + " " +
                     gear);
        const std::unique_ptr<CLumType> type = MakeType(key, "840");
        ASSERT_NE(type, nullptr);
        ExpectPhysical(*type);
    }
}

} // namespace

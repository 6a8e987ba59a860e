// R-table lookup (bilinear interpolation, its zero rule and its range), the
// archive record of every version with the checks of untrusted records, and
// the standard road surfaces of the shared test data.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <sstream>

#include "base/numbers.h"
#include "base/testing/missing_input.h"
#include "photometry/r_table.h"
#include "road/list_r_table.h"
#include "road/tests/road_test_util.h"

namespace {

// Interpolated table values (r × 10000) agree to rounding noise.
constexpr double kValueTolerance = 1e-9;

// tan γ 0, 1, 2 by β 0, π/2, π; the corner (2, 2) holds 0.
CRTable SmallTable() {
    CRTable t;
    t.SetTanCount(3);
    t.SetBetaCount(3);
    t.AllocTable();
    const int16_t rows[3][3] = {{1000, 1000, 1000}, {600, 500, 400}, {200, 100, 0}};
    for (int16_t i = 0; i < 3; ++i) {
        t.SetTan(i, i);
        t.SetBeta(i, i * kPi / 2);
        for (int16_t j = 0; j < 3; ++j)
            t.SetEntry(i, j, rows[i][j]);
    }
    return t;
}

// f(t, β°) = 1000 + 200 t + 3 β° + t β°: bilinear, so the interpolation
// reproduces it exactly between the nodes t 0..3 and β 0°, 30°, 60°, 90°.
double Bilinear(double t, double betaDeg) {
    return 1000 + 200 * t + 3 * betaDeg + t * betaDeg;
}

CRTable BilinearTable() {
    CRTable t;
    t.SetTanCount(4);
    t.SetBetaCount(4);
    t.AllocTable();
    for (int16_t i = 0; i < 4; ++i) {
        t.SetTan(i, i);
        t.SetBeta(i, i * 30 * kPi / 180);
        for (int16_t j = 0; j < 4; ++j)
            t.SetEntry(i, j, static_cast<int16_t>(Bilinear(i, 30 * j)));
    }
    return t;
}

} // namespace

TEST(RTableValue, ReproducesABilinearFunction) {
    const CRTable t = BilinearTable();
    const double points[][2] = {{0, 0}, {0.25, 10}, {1.5, 45}, {2.75, 89}, {3, 90}, {1, 30}};
    for (const auto& p : points)
        EXPECT_NEAR(t.GetValue(p[1] * kPi / 180, p[0]), Bilinear(p[0], p[1]), kValueTolerance)
            << "t " << p[0] << " beta " << p[1];
}

TEST(RTableValue, HandComputedPointsAndTheZeroRule) {
    CRTable t = SmallTable();
    // First corner: u = 0 and β weight 0 give table[0][0].
    EXPECT_EQ(t.GetValue(0.0, 0.0), 1000.0);
    // Cell (1, 1): u = 0.5, β weight 0.5: a = 800, b = 750.
    EXPECT_NEAR(t.GetValue(kPi / 4, 0.5), 775.0, kValueTolerance);
    // On the node (1, 1) itself.
    EXPECT_NEAR(t.GetValue(kPi / 2, 1.0), 500.0, kValueTolerance);
    // Cell (2, 2) holds 0: the whole cell reads 0.
    EXPECT_EQ(t.GetValue(3 * kPi / 4, 1.5), 0.0);
    EXPECT_EQ(t.GetValue(kPi, 2.0), 0.0);
    // The zero rule at the first corner: table[1][1] = 0 gives 0.
    t.SetEntry(1, 1, 0);
    EXPECT_EQ(t.GetValue(0.0, 0.0), 0.0);
}

TEST(RTableValue, ZeroOutsideTheTable) {
    const CRTable t = SmallTable();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(t.GetValue(0.1, -0.01), 0.0);
    EXPECT_EQ(t.GetValue(0.1, 2.01), 0.0);
    EXPECT_EQ(t.GetValue(-1e-9, 0.5), 0.0);
    EXPECT_EQ(t.GetValue(kPi + 1e-9, 0.5), 0.0);
    EXPECT_EQ(t.GetValue(nan, 0.5), 0.0);
    EXPECT_EQ(t.GetValue(0.1, nan), 0.0);
    EXPECT_EQ(CRTable().GetValue(0.0, 0.0), 0.0);
}

// --- archive record -----------------------------------------------------

namespace {

struct TableRecord {
    int16_t tag = 7402;
    std::string name = "R3 TEST SURFACE";
    int16_t tanCount = 2;
    int16_t betaCount = 3;
    int32_t tanMarker = 1, betaMarker = 1, tableMarker = 1;
    std::vector<double> tans = {0.0, 0.5};
    std::vector<double> betas = {0.0, kPi / 2, kPi};
    std::vector<int16_t> rows = {100, 300, 500, 200, 400, 600};
};

// The record as laid out: name (25 bytes, 17 in 7401), Q0, counts, three
// markers, tan values, β values, 2 reserved bytes per row, rows.
Bytes TableBytes(const TableRecord& r, int32_t id = 1) {
    RawBytes b;
    b.Record(id, r.tag).Text(r.name, r.tag == 7401 ? 17 : 25).Float(0.07f);
    b.Short(r.tanCount).Short(r.betaCount).Long(r.tanMarker).Long(r.betaMarker).Long(r.tableMarker);
    for (double v : r.tans)
        b.Double(v);
    for (double v : r.betas)
        b.Double(v);
    if (!r.rows.empty())
        b.Pad(2 * r.tans.size());
    for (int16_t v : r.rows)
        b.Short(v);
    return b.Get();
}

// Reads a record through the class factory; the caller owns the table.
CRTable* ReadTable(const Bytes& image) {
    ImageReader reader(image);
    auto* t = static_cast<CRTable*>(reader.Archive().ReadObject(1, CRTable::kArchiveTag));
    if (!t || !reader.Archive().Claim(t))
        return nullptr;
    if (!reader.AtEnd()) {
        delete t;
        return nullptr;
    }
    return t;
}

struct VersionCase {
    const char* name;
    int16_t tag;
    std::string stored;
    std::string read;
    friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
};

const VersionCase kVersionCases[] = {
    {"v7401_name_of_17_bytes", 7401, "OLD SURFACE NAME1", "OLD SURFACE NAME1"},
    {"v7402", 7402, "R3 TEST SURFACE", "R3 TEST SURFACE"},
    {"v7403", 7403, "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTUVWX"},
};

class RTableRecordVersion : public ::testing::TestWithParam<VersionCase> {};

} // namespace

TEST_P(RTableRecordVersion, ReadsAndWritesBackAsCurrent) {
    TableRecord r;
    r.tag = GetParam().tag;
    r.name = GetParam().stored;
    std::unique_ptr<CRTable> t(ReadTable(TableBytes(r)));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetName(), GetParam().read);
    EXPECT_EQ(t->GetQ0(), 0.07f);
    EXPECT_EQ(t->GetEntry(1, 2), 600);
    EXPECT_EQ(t->GetBeta(2), kPi);

    ImageWriter w;
    ASSERT_TRUE(t->Write(w.Archive()));
    // Written again: only the first time in full.
    ASSERT_TRUE(t->Write(w.Archive()));
    TableRecord current = r;
    current.tag = 7402;
    current.name = GetParam().read;
    EXPECT_EQ(w.Image(), TableBytes(current));
}

INSTANTIATE_TEST_SUITE_P(RTable, RTableRecordVersion, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

struct BadRecordCase {
    const char* name;
    std::function<void(TableRecord&)> change;
    friend void PrintTo(const BadRecordCase& c, std::ostream* os) { *os << c.name; }
};

const BadRecordCase kBadRecords[] = {
    {"tan_count_1", [](TableRecord& r) { r.tanCount = 1, r.tans.resize(1), r.rows.resize(3); }},
    {"beta_count_202", [](TableRecord& r) { r.betaCount = 202; }},
    {"negative_count", [](TableRecord& r) { r.tanCount = -2; }},
    // The values follow, but a marker says they do not.
    {"tan_marker_0", [](TableRecord& r) { r.tanMarker = 0; }},
    {"beta_marker_0", [](TableRecord& r) { r.betaMarker = 0; }},
    {"table_marker_0", [](TableRecord& r) { r.tableMarker = 0; }},
    {"counts_without_table", [](TableRecord& r) { r.tableMarker = 0, r.rows.clear(); }},
    {"equal_tan_values",
     [](TableRecord& r) {
         r.tans = {0.5, 0.5};
     }},
    {"beta_not_a_number", [](TableRecord& r) { r.betas[1] = std::nan(""); }},
    {"rows_cut_short", [](TableRecord& r) { r.rows.pop_back(); }},
    {"tag_7400", [](TableRecord& r) { r.tag = 7400; }},
    {"tag_7404", [](TableRecord& r) { r.tag = 7404; }},
};

class RTableBadRecord : public ::testing::TestWithParam<BadRecordCase> {};

} // namespace

TEST_P(RTableBadRecord, FailsTheLoad) {
    TableRecord r;
    GetParam().change(r);
    ImageReader reader(TableBytes(r));
    EXPECT_EQ(reader.Archive().ReadObject(1, CRTable::kArchiveTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(RTable, RTableBadRecord, ::testing::ValuesIn(kBadRecords),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RTableRecord, SystemFactoryCreatesTablesAndSchemes) {
    ASSERT_NE(SystemClassFactory().Find(74), nullptr);
    ASSERT_NE(SystemClassFactory().Find(85), nullptr);
    const Bytes image = TableBytes(TableRecord());
    CObjArchive ar(kArchiveRead, "", 0, nullptr, 0, "");
    ar.SetBuffer(image.data(), static_cast<int32_t>(image.size()));
    auto* t = static_cast<CRTable*>(ar.ReadObject(1, CRTable::kArchiveTag));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetName(), "R3 TEST SURFACE");
    // Unclaimed, the archive deletes it.
    EXPECT_EQ(ar.CountUnclaimed(), 1);
}

// --- the standard road surfaces ----------------------------------------

namespace {

struct StandardSurface {
    const char* name;
    double q0;
    double s1;    // r(0, 2) / r(0, 0) of the data
    double s1Min; // class limits of S1
    double s1Max;
};

// S1 class limits: R1 < 0.42, R2 0.42-0.85, R3 0.85-1.35, R4 >= 1.35;
// C1 < 0.40, C2 >= 0.40.
const StandardSurface kSurfaces[] = {
    {"R1", 0.10, 0.247, 0.0, 0.42},  {"R2", 0.07, 0.582, 0.42, 0.85},
    {"R3", 0.07, 1.109, 0.85, 1.35}, {"R4", 0.08, 1.549, 1.35, 1e9},
    {"C1", 0.10, 0.244, 0.0, 0.40},  {"C2", 0.07, 0.967, 0.40, 1e9},
};
// S1 of the converted tables against the published ratios (3 decimals).
constexpr double kS1Tolerance = 0.001;

// Converts "<T>_r_x10000.csv" (rows tan γ, columns β in degrees) into the
// text of an ".rtb" file; fractional values are rounded.
std::string CsvToRtb(const std::string& csvPath, const StandardSurface& s) {
    std::ifstream in(csvPath, std::ios::binary);
    std::string line;
    std::vector<std::string> betas;
    std::vector<std::string> tans;
    std::vector<std::vector<long>> rows;
    std::getline(in, line);
    std::stringstream header(line);
    std::string cell;
    std::getline(header, cell, ','); // the corner label
    while (std::getline(header, cell, ','))
        betas.push_back(cell);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::stringstream row(line);
        std::getline(row, cell, ',');
        tans.push_back(cell);
        rows.emplace_back();
        while (std::getline(row, cell, ','))
            rows.back().push_back(std::lround(std::stod(cell)));
    }
    std::ostringstream out;
    out << "Standard road surface\n" << s.name << "\n" << tans.size() << "\n";
    for (const std::string& t : tans)
        out << t << " ";
    out << "\n" << betas.size() << "\n";
    for (const std::string& b : betas)
        out << b << " ";
    out << "\n" << s.q0 << "\n";
    for (size_t j = 0; j < betas.size(); ++j) {
        for (size_t i = 0; i < tans.size(); ++i)
            out << rows[i][j] << " ";
        out << "\n";
    }
    return out.str();
}

} // namespace

TEST(RTableStandardSurfaces, LoadAndTheirS1FallsInTheirClass) {
    const std::filesystem::path dataDir = std::filesystem::path(ORV_TESTDATA_DIR) / "rtables";
    if (!std::filesystem::is_directory(dataDir))
        MISSING_TEST_INPUT() << "no standard R-tables at " << dataDir;
    TempDir dir;
    for (const StandardSurface& s : kSurfaces)
        dir.Write(std::string(s.name) + ".rtb",
                  CsvToRtb((dataDir / (std::string(s.name) + "_r_x10000.csv")).string(), s));
    CListRTable tables;
    int warnings = 0;
    EXPECT_EQ(LoadRTableFolder(dir.Path().string(), tables,
                               [&](int16_t, int16_t, const std::string&, int32_t) { ++warnings; }),
              6);
    EXPECT_EQ(warnings, 0);
    for (const StandardSurface& s : kSurfaces) {
        CRTable* t = tables.FindByName(s.name);
        ASSERT_NE(t, nullptr) << s.name;
        EXPECT_EQ(t->GetTanCount(), 29);
        EXPECT_EQ(t->GetBetaCount(), 20);
        EXPECT_NEAR(t->GetQ0(), s.q0, 1e-7);
        const double s1 = t->GetValue(0.0, 2.0) / t->GetValue(0.0, 0.0);
        EXPECT_NEAR(s1, s.s1, kS1Tolerance) << s.name;
        EXPECT_GE(s1, s.s1Min) << s.name;
        EXPECT_LT(s1, s.s1Max) << s.name;
    }
    for (int16_t i = 0; i < tables.GetCount(); ++i)
        delete tables.GetAt(i);
}

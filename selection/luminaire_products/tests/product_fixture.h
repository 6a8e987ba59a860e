//-----------------------------------------------------------------------------
// Luminaire databases with whole products, made at test time: a flat one
// and relational ones of kind 2 (with adjustment positions) and kind 3
// (without). Every product stores the same analytic distribution,
// I(gamma) = 100 cos(gamma) cd/klm up to 90 degrees and nothing above, on
// 19 cone angles of one rotationally symmetric plane.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DbFixture;

inline constexpr int kFixtureCones = 19;
// The distribution's value at cone i (10 degrees apart).
double FixtureIntensity(int cone);
// The cone angles in degrees, blank-separated.
std::string FixtureConeList();
// The intensities as blank-separated tokens; the second written with many
// digits.
std::string FixtureIntensityTokens();
// The intensities as 7-character fields with leading blanks; the last
// field cut short.
std::string FixtureIntensityFields();

// A flat product: a Table1 row and its Table2 measurement.
struct FlatRow {
    std::string housing = "LUMA/2";
    std::string optics = "---";
    std::string lamp = "T5";
    int64_t nlps = 1;
    std::string blset = "AB";
    std::string lampcol = "830";
    std::string mcod = "MEASURE01200";
    std::string ptyp = "C";
    int64_t geotype = 2;
    bool geol2Null = false;
    int64_t ncon = kFixtureCones;
    std::string itable = FixtureIntensityFields();
};
void AddFlatRow(DbFixture& db, const FlatRow& row);

// A flat database with the row given, its Table5 listing of lamp T5 for gear A
// in colour 830 (p1 to p4: 31, 32, 33, 34 W) and an application area.
std::string MakeFlatDatabase(const std::vector<FlatRow>& rows);

// A relational database of the version ("1.0": kind 2, "1.1": kind 3
// without the AdjPosition column) with one product: brand B1, housing
// H1 (family F1 "Office"), optic "---", lamp L1, 2 lamps, gear A, colour
// "N/A", adjustment position "UP", a picture of pictureBytes bytes.
std::string MakeRelationalDatabase(const std::string& version, std::size_t pictureBytes);
// The same, into an open fixture that stays open for more rows.
void FillRelationalDatabase(DbFixture& db, const std::string& version, std::size_t pictureBytes);
// The picture stored: a JPEG start, bytes, a JPEG end.
std::vector<uint8_t> FixturePicture(std::size_t size);

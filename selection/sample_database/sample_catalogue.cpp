/*
 * Builds a complete luminaire database from constant tables of families, housings, optics, lamps
 * and products. WriteSampleDatabase opens a fresh file through Writer, creates the schema and then
 * fills it in one transaction. The tables refer to one another by name, so a product leads to its
 * optic and an optic to its housing, and a renamed entry has to be renamed wherever it is used. No
 * intensities are stored here: MakeMeasurement computes an optic's table when the first product
 * needs it, and the flux figures are taken from that table.
 */
#include "sample_catalogue.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include <sqlite3.h>

#include "base/application_area.h"
#include "base/numbers.h"
#include "luminaire_db/db_schema.h"
#include "photometry/lum_dat.h"
#include "photometry/lum_dat_check.h"
#include "photometry/lum_shape.h"
#include "sample_distributions.h"
#include "sample_picture.h"

namespace {

using D = SampleDistribution;

constexpr const char* kBrand = "ORV";
constexpr const char* kLanguage = "UK";
// The intensity tables are in candela per 1000 lm of lamp flux; WriteMeasurement multiplies the
// light output ratio by the same figure to get lumens.
constexpr double kLumenBasis = 1000.0;
// A constant instead of the clock, so that a repeated run writes the same dates.
constexpr const char* kMeasuredOn = "2026-01-05";

// The application areas by their place in the program's table of area codes.
enum Area {
    // The enumerators are used as indices into kApplicationAreaCodes, from kFlood as 0 to kTunnel
    // as 7. Reordering them here or there would give the families another area's code.
    kFlood,
    kInterior,
    kStreet,
    kArchitectural,
    kIndustrial,
    kResidential,
    kSpecial,
    kTunnel
};

std::string AreaCode(Area area) {
    // Takes the characters by their count, so the code needs no terminating zero.
    const auto& code = kApplicationAreaCodes[area].code;
    return std::string(code.data(), code.size());
}

// The code is the key that Housing::family repeats; the area becomes the family's main application
// area.
struct Family {
    const char* code;
    const char* name;
    Area area;
};

// Lengths in metres as the Housing and HousingOptics tables keep them:
// sphere 1 diameter; cylinder 1 height, 2 diameter; box 1 height,
// 2 length (along C0-C180), 3 width.
struct Shape {
    // One of the kShape constants; it decides how many of the lengths count. WriteHousings writes
    // the ones beyond that as NULL, so their value here has no effect.
    int kind;
    double l1, l2, l3;
};

// The body goes into the Housing table, the luminous part into HousingOptics once for each optic
// of the housing. The colour is used for the pictures only.
struct Housing {
    const char* name;
    const char* family;
    Shape body;
    Shape luminous;
    uint32_t colour;
};

// Housing and name together identify an optic, as names like "Opal" occur in several housings. The
// width means what the distribution makes of it: the cosine's exponent for NarrowBeam, degrees to
// the half value for the two floods, and nothing for the others, which have 0. The light output
// ratio is a fraction of the lamp flux.
struct Optic {
    const char* housing;
    const char* name;
    D distribution;
    double width;
    double lightOutputRatio;
};

struct Lamp {
    const char* name;
    double wattage;
    double flux; // colour 840
};

// Housing and optic must name an entry of kOptics, or WriteProducts throws. Lamp and gear are
// written as they stand, so they have to match kLamps and the gear codes in WriteFixedRows and
// WriteLamps.
struct Product {
    const char* housing;
    const char* optic;
    const char* lamp;
    int lamps;
    const char* gear;
};

const std::vector<Family> kFamilies = {
    {"DISC", "Orva Disc", kInterior},      {"LINE", "Orva Line", kInterior},
    {"BAY", "Orva Bay", kIndustrial},      {"BATN", "Orva Batten", kIndustrial},
    {"WASH", "Orva Wash", kArchitectural}, {"ACCT", "Orva Accent", kArchitectural},
    {"FLOD", "Orva Flood", kFlood},        {"AREN", "Orva Arena", kSpecial},
    {"ROAD", "Orva Road", kStreet},        {"POST", "Orva Post", kResidential},
    {"HOME", "Orva Home", kResidential},   {"TUNL", "Orva Tunnel", kTunnel},
};

// A zero in a length that counts is a real value: the luminous cylinder of "Disc 150" has height
// 0, a flat disc, and is written as 0. The zero after its diameter is only a filler and becomes
// NULL.
const std::vector<Housing> kHousings = {
    {"Disc 150", "DISC", {kShapeCylinder, 0.08, 0.15, 0}, {kShapeCylinder, 0, 0.13, 0}, 0xF4F4F4},
    {"Disc 200", "DISC", {kShapeCylinder, 0.09, 0.20, 0}, {kShapeCylinder, 0, 0.18, 0}, 0xF4F4F4},
    {"Line 1200", "LINE", {kShapeBox, 0.05, 1.20, 0.07}, {kShapeBox, 0, 1.16, 0.05}, 0x9AA0A8},
    {"Bay 400", "BAY", {kShapeCylinder, 0.25, 0.40, 0}, {kShapeCylinder, 0, 0.36, 0}, 0x6E7378},
    {"Batten 1500", "BATN", {kShapeBox, 0.08, 1.50, 0.10}, {kShapeBox, 0, 1.44, 0.08}, 0xC8CCD0},
    {"Wash 300", "WASH", {kShapeBox, 0.12, 0.30, 0.15}, {kShapeBox, 0, 0.26, 0.10}, 0x3C4046},
    {"Accent 80", "ACCT", {kShapeCylinder, 0.12, 0.08, 0}, {kShapeCylinder, 0, 0.06, 0}, 0x202326},
    {"Flood 500", "FLOD", {kShapeBox, 0.40, 0.08, 0.50}, {kShapeBox, 0, 0.40, 0.30}, 0x50565C},
    {"Arena 700", "AREN", {kShapeBox, 0.55, 0.12, 0.70}, {kShapeBox, 0, 0.50, 0.45}, 0x50565C},
    {"Road 600", "ROAD", {kShapeBox, 0.12, 0.60, 0.30}, {kShapeBox, 0, 0.45, 0.22}, 0x7A8088},
    {"Post 450", "POST", {kShapeSphere, 0.45, 0, 0}, {kShapeSphere, 0.40, 0, 0}, 0x2E3236},
    {"Home 100", "HOME", {kShapeCylinder, 0.06, 0.10, 0}, {kShapeCylinder, 0, 0.08, 0}, 0xE8E0D0},
    {"Tunnel 900", "TUNL", {kShapeBox, 0.14, 0.90, 0.25}, {kShapeBox, 0, 0.80, 0.16}, 0xA8AEB4},
};

// The order sets the picture codes, PIC01 for the first entry, so an insertion in the middle
// renumbers the pictures after it.
const std::vector<Optic> kOptics = {
    {"Disc 150", "Opal", D::LambertianDownlight, 0, 0.85},
    {"Disc 150", "Spot 24", D::NarrowBeam, 30, 0.80},
    {"Disc 200", "Opal", D::LambertianDownlight, 0, 0.85},
    {"Line 1200", "Batwing", D::BatwingLinear, 0, 0.78},
    {"Line 1200", "Opal", D::LambertianDownlight, 0, 0.70},
    {"Bay 400", "Medium", D::NarrowBeam, 6, 0.88},
    {"Bay 400", "Wide", D::LambertianDownlight, 0, 0.90},
    {"Batten 1500", "Batwing", D::BatwingLinear, 0, 0.80},
    {"Wash 300", "Wall", D::WallWasher, 0, 0.72},
    {"Accent 80", "Spot 12", D::NarrowBeam, 60, 0.82},
    {"Accent 80", "Flood 36", D::NarrowBeam, 10, 0.85},
    {"Flood 500", "Sym 25", D::SymmetricFlood, 25, 0.78},
    {"Flood 500", "Asym 60", D::AsymmetricFlood, 15, 0.75},
    {"Arena 700", "Asym 60", D::AsymmetricFlood, 10, 0.80},
    {"Arena 700", "Sym 15", D::SymmetricFlood, 15, 0.80},
    {"Road 600", "Type II", D::RoadLantern, 0, 0.82},
    {"Post 450", "Clear", D::PostTop, 0, 0.65},
    {"Home 100", "Opal", D::LambertianDownlight, 0, 0.80},
    {"Tunnel 900", "Sym", D::BatwingLinear, 0, 0.78},
    {"Tunnel 900", "Counter", D::AsymmetricFlood, 20, 0.75},
};

const std::vector<Lamp> kLamps = {
    {"LED 1200", 10, 1200},    {"LED 2000", 16, 2000},    {"LED 3400", 25, 3400},
    {"LED 4800", 34, 4800},    {"LED 8000", 58, 8000},    {"LED 13000", 90, 13000},
    {"LED 20000", 140, 20000}, {"LED 36000", 250, 36000},
};

// The order sets the measurement codes, which are given out when a housing and optic first appear.
// The number of lamps must stay 1 or 2, because WriteLamps writes power rows for these only.
const std::vector<Product> kProducts = {
    {"Disc 150", "Opal", "LED 1200", 1, "HF"},
    {"Disc 150", "Opal", "LED 2000", 1, "HF"},
    {"Disc 150", "Opal", "LED 2000", 1, "HF-1"},
    {"Disc 150", "Spot 24", "LED 1200", 1, "HF"},
    {"Disc 200", "Opal", "LED 3400", 1, "HF"},
    {"Line 1200", "Batwing", "LED 2000", 1, "HF"},
    {"Line 1200", "Batwing", "LED 2000", 2, "HF"},
    {"Line 1200", "Opal", "LED 3400", 1, "HF"},
    {"Bay 400", "Medium", "LED 13000", 1, "HF"},
    {"Bay 400", "Medium", "LED 20000", 1, "HF"},
    {"Bay 400", "Wide", "LED 13000", 1, "HF"},
    {"Batten 1500", "Batwing", "LED 3400", 1, "HF"},
    {"Batten 1500", "Batwing", "LED 3400", 2, "HF"},
    {"Wash 300", "Wall", "LED 2000", 1, "HF"},
    {"Wash 300", "Wall", "LED 3400", 1, "HF"},
    {"Accent 80", "Spot 12", "LED 1200", 1, "HF"},
    {"Accent 80", "Flood 36", "LED 1200", 1, "HF"},
    {"Flood 500", "Sym 25", "LED 20000", 1, "HF"},
    {"Flood 500", "Sym 25", "LED 36000", 1, "HF"},
    {"Flood 500", "Asym 60", "LED 20000", 1, "HF"},
    {"Arena 700", "Asym 60", "LED 36000", 1, "HF"},
    {"Arena 700", "Asym 60", "LED 36000", 2, "HF"},
    {"Arena 700", "Sym 15", "LED 36000", 1, "HF"},
    {"Road 600", "Type II", "LED 4800", 1, "HF"},
    {"Road 600", "Type II", "LED 8000", 1, "HF"},
    {"Road 600", "Type II", "LED 8000", 1, "HF-1"},
    {"Post 450", "Clear", "LED 2000", 1, "HF"},
    {"Post 450", "Clear", "LED 3400", 1, "HF"},
    {"Home 100", "Opal", "LED 1200", 1, "HF"},
    {"Tunnel 900", "Sym", "LED 8000", 1, "HF"},
    {"Tunnel 900", "Counter", "LED 8000", 1, "HF"},
    {"Tunnel 900", "Counter", "LED 13000", 1, "HF"},
};

// Lamp colours with their flux relative to colour 840; the colour 740 only
// for lamps of at least this flux (the outdoor ones).
struct Colour {
    const char* code;
    const char* name;
    double fluxFactor;
};
// WriteLamps recognises "740" by its text, so that code must not be changed here alone. The factor
// 0.94 makes 1128 lm of a lamp of 1200 lm.
const std::vector<Colour> kColours = {
    {"830", "Warm white 3000 K", 0.94},
    {"840", "Neutral white 4000 K", 1.0},
    {"740", "Neutral white 4000 K, Ra 70", 1.08},
};
constexpr double kOutdoorFlux = 4800;

using Value = DbValue;

// Owns the connection to the output file for the length of one run.
class Writer {
public:
    explicit Writer(const std::string& path) {
        // The schema is created in an empty database, so the file of an earlier run has to go
        // first. A file that does not exist is no error here.
        std::filesystem::remove(path);
        if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot create the file");
    }
    // Closing with a transaction still open rolls it back, so an exception between BEGIN and
    // COMMIT leaves none of the rows behind.
    ~Writer() { sqlite3_close(m_db); }
    // A copy would close the same connection a second time.
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Lends the handle for statements other than inserts; the Writer still closes it.
    sqlite3* Db() { return m_db; }
    void Insert(const std::string& table, const std::vector<std::string>& columns,
                const std::vector<Value>& values);

private:
    sqlite3* m_db = nullptr;
};

// Columns and values pair up by position, so both lists need the same length and order.
void Writer::Insert(const std::string& table, const std::vector<std::string>& columns,
                    const std::vector<Value>& values) {
    InsertDbRow(m_db, table, columns, values);
}

// Makes a string of its own from the pointer, which lets a caller pass the c_str() of a temporary,
// as WriteHousings does with AreaCode.
std::string Text(const char* text) {
    return text;
}

// The format must take exactly one double. The space goes before each number but the first: 0, 5
// and 10 with "%g" give "0 5 10", and an empty list gives an empty text.
std::string JoinNumbers(const std::vector<double>& values, const char* format) {
    std::string list;
    char buffer[32];
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, format, values[i]);
        list += (i ? " " : "") + std::string(buffer);
    }
    return list;
}

// A flux code as the data set rounds it, without the single precision's tail.
double Hundredths(float code) {
    // A float 0.57 is about 0.569999993 as a double; times 100 it rounds to 57, and the division
    // gives the double nearest to 0.57.
    return std::round(code * 100.0) / 100.0;
}

// A photometric data set of the optic's distribution in cd/klm, scaled so
// that its light output ratio is the optic's, with the flux codes a data set
// from its table gets.
std::unique_ptr<CLumDat> MakeMeasurement(const Optic& optic) {
    const std::vector<double> cones = SampleConeAngles();
    const std::vector<double> planes = SamplePlaneAngles(optic.distribution);
    // Builds a whole data set for one scale. It runs twice, first to find out the ratio that a
    // trial scale gives and then with the scale that gives the wanted one.
    const auto make = [&](double scale) {
        auto data = std::make_unique<CLumDat>();
        data->SetMeasurementSystem(kSystemCGamma, 1);
        data->SetSymmetryCodeCones(kSymNone, 1);
        data->SetSymmetryCodePlanes(SamplePlaneSymmetry(optic.distribution), 1);
        data->SetLumenBasis(static_cast<float>(kLumenBasis), 1);
        data->AllocateTable(static_cast<int16_t>(cones.size()),
                            static_cast<int16_t>(planes.size()));
        // The sample functions work in degrees, the data set holds radians.
        for (std::size_t i = 0; i < cones.size(); ++i)
            data->GetConeAngles()[i] = cones[i] * kPi / 180.0;
        for (std::size_t j = 0; j < planes.size(); ++j)
            data->GetPlaneAngles()[j] = planes[j] * kPi / 180.0;
        // Rounded to hundredths, the precision WriteMeasurement prints, so that the derived
        // figures belong to the very numbers that end up in the database.
        for (std::size_t i = 0; i < cones.size(); ++i)
            for (std::size_t j = 0; j < planes.size(); ++j)
                data->GetRow(static_cast<int16_t>(i))[j] =
                    static_cast<float>(std::round(100.0 * scale *
                                                  SampleIntensity(optic.distribution, optic.width,
                                                                  planes[j], cones[i])) /
                                       100.0);
        // Both calls work from the table, so they have to follow the loops that fill it.
        data->UpdateTableFlags();
        CompleteDerivedFigures(*data);
        return data;
    };
    // The ratio grows in proportion to the scale, apart from the rounding, so one trial is enough.
    // A cosine distribution with a peak of 100 cd/klm gives about 314 lm per 1000 lm, a ratio of
    // 0.314; for an optic of 0.85 the final scale is then about 271.
    const double ratio = make(100.0)->GetUnroundedLightOutputRatio();
    // Written as a negation so that a ratio that is not a number is caught too, before it becomes
    // the divisor.
    if (!(ratio > 0.0))
        throw std::runtime_error(std::string("no light from optic ") + optic.name);
    return make(100.0 * optic.lightOutputRatio / ratio);
}

// Writes the rows with the codes that the later functions repeat as plain text: brand, areas,
// gears, colours, measurement system and lamp class.
void WriteFixedRows(Writer& w) {
    w.Insert("Version",
             {"Version", "CountryCode", "PreferredColour", "CreationDate", "PortfolioCode"},
             {Text("1.1"), Text("GB"), Text("840"), Text("2026-01-05"), Text("GEN")});
    w.Insert("Brand", {"BrandCode", "BrandName", "BrandSequence"},
             {Text(kBrand), Text("Orvalite"), int64_t{1}});
    // Every area that a family uses must be listed, or its MainApplicationArea would name a code
    // without a row of its own. The code serves as both the name and the short name; the readable
    // text goes into the language table.
    const std::vector<std::pair<Area, const char*>> areas = {
        {kFlood, "Floodlighting"},
        {kInterior, "Interior lighting"},
        {kStreet, "Street lighting"},
        {kArchitectural, "Architectural lighting"},
        {kIndustrial, "Industrial lighting"},
        {kResidential, "Residential lighting"},
        {kSpecial, "Special lighting"},
        {kTunnel, "Tunnel lighting"},
    };
    for (const auto& [area, text] : areas) {
        const std::string code = AreaCode(area);
        w.Insert("ApplicationArea", {"ApplicationAreaName", "ApplicationAreaShort"},
                 {Text(code.c_str()), Text(code.c_str())});
        w.Insert("ApplicationAreaLang",
                 {"ApplicationAreaName", "LanguageCode", "ApplicationAreaLang"},
                 {Text(code.c_str()), Text(kLanguage), Text(text)});
    }
    // The same two codes are spelled out in WriteLamps and kProducts; a new gear needs an entry in
    // each place where it is to be used.
    for (const auto& [code, text] : std::vector<std::pair<const char*, const char*>>{
             {"HF", "Electronic"}, {"HF-1", "Electronic, dimmable"}}) {
        w.Insert("LampGear", {"GearCode"}, {Text(code)});
        w.Insert("GearLang", {"GearCode", "LanguageCode", "GearLang"},
                 {Text(code), Text(kLanguage), Text(text)});
    }
    for (const Colour& colour : kColours)
        w.Insert("Colour", {"ColourCode", "ColourName"}, {Text(colour.code), Text(colour.name)});
    // The number 1 is the one WriteMeasurement puts into its rows.
    w.Insert("MeasurementSystem", {"MeasurementSystem", "MeasurementSystemShort"},
             {int64_t{1}, Text("C")});
    w.Insert("MeasurementStatus", {"MeasurementStatus", "MeasurementStatusShort"},
             {Text("Released"), Text("R")});
    w.Insert("LampClass", {"LampType", "ColourFactor", "InputVoltage"}, {Text("LED"), 1.0, 230.0});
}

// Each lamp gets flux rows for every gear and colour it comes in, and power rows for every gear
// with one and two lamps. "LED 1200" has two colours and so four flux rows, "LED 4800" has three
// and so six.
void WriteLamps(Writer& w) {
    for (const Lamp& lamp : kLamps) {
        w.Insert("Lamp", {"LampName", "LampType", "Wattage"},
                 {Text(lamp.name), Text("LED"), lamp.wattage});
        for (const char* gear : {"HF", "HF-1"}) {
            for (const Colour& colour : kColours) {
                // The limit itself is included: a lamp of exactly 4800 lm still gets the colour
                // 740.
                if (std::string(colour.code) == "740" && lamp.flux < kOutdoorFlux)
                    continue;
                // The flux does not depend on the gear; both gears get the same figures.
                w.Insert("LampFlux", {"LampName", "GearCode", "ColourCode", "LampFlux"},
                         {Text(lamp.name), Text(gear), Text(colour.code),
                          std::round(lamp.flux * colour.fluxFactor)});
            }
            // The gear's own losses: 6 % of the lamp power, 8 % when dimmable.
            const double loss = std::string(gear) == "HF" ? 1.06 : 1.08;
            // The power is for all lamps together, rounded to a tenth: two "LED 2000" on "HF" take
            // 16 * 2 * 1.06 = 33.92, written as 33.9.
            for (int lamps : {1, 2})
                w.Insert("LampPower", {"LampName", "GearCode", "NrOfLamps", "PowerConsumption"},
                         {Text(lamp.name), Text(gear), int64_t{lamps},
                          std::round(10.0 * lamp.wattage * lamps * loss) / 10.0});
        }
    }
}

// Writes the families, then the housings, then the optics with a picture for each one.
void WriteHousings(Writer& w) {
    for (const Family& family : kFamilies)
        w.Insert("CommercialFamily",
                 {"BrandCode", "FamilyCode", "FamilyName", "MainApplicationArea"},
                 {Text(kBrand), Text(family.code), Text(family.name),
                  Text(AreaCode(family.area).c_str())});
    // Gives NULL for a length that the shape does not have: a sphere keeps one, a cylinder two,
    // and any other kind counts as a box with three.
    const auto length = [](int kind, int index, double value) -> Value {
        const int used = kind == kShapeSphere ? 1 : kind == kShapeCylinder ? 2 : 3;
        return index < used ? Value(value) : Value(nullptr);
    };
    // The pointers go into kHousings, which is constant, so they stay valid.
    std::map<std::string, const Housing*> housings;
    for (const Housing& h : kHousings) {
        housings[h.name] = &h;
        w.Insert("Housing",
                 {"BrandCode", "HousingName", "FamilyCode", "GeometricType", "GeometricLength1",
                  "GeometricLength2", "GeometricLength3"},
                 {Text(kBrand), Text(h.name), Text(h.family), int64_t{h.body.kind},
                  length(h.body.kind, 0, h.body.l1), length(h.body.kind, 1, h.body.l2),
                  length(h.body.kind, 2, h.body.l3)});
    }
    int picture = 0;
    for (const Optic& optic : kOptics) {
        // An optic whose housing is not in kHousings makes at() throw, which ends the run.
        const Housing& h = *housings.at(optic.housing);
        const Shape& s = h.luminous;
        char code[16];
        // The same code goes into both rows below and ties the optic to its picture.
        std::snprintf(code, sizeof code, "PIC%02d", ++picture);
        w.Insert("HousingOptics",
                 {"BrandCode", "HousingName", "OpticName", "OpticalType", "OpticalLength1",
                  "OpticalLength2", "OpticalLength3", "Surface76", "Surface85", "PictureCode"},
                 {Text(kBrand), Text(optic.housing), Text(optic.name), int64_t{s.kind},
                  length(s.kind, 0, s.l1), length(s.kind, 1, s.l2), length(s.kind, 2, s.l3),
                  nullptr, nullptr, Text(code)});
        w.Insert("Picture", {"PictureCode", "Picture"},
                 {Text(code), DrawSamplePicture(optic.distribution, h.colour)});
    }
}

// Writes the three rows that share one measurement code: the description, the intensity table and
// the flux figures.
void WriteMeasurement(Writer& w, const std::string& code, const Optic& optic) {
    const std::unique_ptr<CLumDat> data = MakeMeasurement(optic);
    std::vector<double> values;
    // The data set keeps a row for each cone angle, but the list runs plane by plane: all cone
    // angles of the first plane, then all of the next. Swapping the loops would scramble each
    // table with more than one plane.
    for (int16_t j = 0; j < data->GetNrPlaneAngles(); ++j)
        for (int16_t i = 0; i < data->GetNrConeAngles(); ++i)
            values.push_back(data->GetRow(i)[j]);
    w.Insert("Measurement",
             {"MeasurementCode", "MeasurementSystem", "MeasurementStatus", "MeasurementDate",
              "DateLastApproved", "DateLastModified", "LumenBasis", "SymmetryCodeCones",
              "SymmetryCodePlanes", "TextualInfo", "TiltAtMeasurement", "B_Angle"},
             {code, int64_t{1}, Text("Confirmed"), Text(kMeasuredOn), Text(kMeasuredOn),
              Text(kMeasuredOn), kLumenBasis, int64_t{data->GetSymmetryCodeCones()},
              int64_t{data->GetSymmetryCodePlanes()},
              Text("Generic sample luminaire: computed distribution, not a measurement"), 0.0,
              0.0});
    // The angles are taken from the sample functions again because the list is in degrees. They
    // are the same angles the data set was built from, so the counts agree with the lists.
    w.Insert("IntensityTable",
             {"MeasurementCode", "NrConeAngles", "NrPlaneAngles", "ListConeAngles",
              "ListPlaneAngles", "ListIntensityValues"},
             {code, int64_t{data->GetNrConeAngles()}, int64_t{data->GetNrPlaneAngles()},
              JoinNumbers(SampleConeAngles(), "%g"),
              JoinNumbers(SamplePlaneAngles(optic.distribution), "%g"),
              JoinNumbers(values, "%.2f")});
    // The ratio is a fraction, so 0.85 gives 850 lm for 1000 lm of lamp flux. The fourth flux code
    // is the share of the light that goes downwards, which turns the total into LumenDown.
    const double total = data->GetUnroundedLightOutputRatio() * kLumenBasis;
    w.Insert("PhotometricPerformance",
             {"MeasurementCode", "CIE_code1", "CIE_code2", "CIE_code3", "LumenDown", "LumenTotal"},
             {code, Hundredths(data->GetCIECode(1)), Hundredths(data->GetCIECode(2)),
              Hundredths(data->GetCIECode(3)),
              std::round(total * data->GetCIECode(4) * 10.0) / 10.0,
              std::round(total * 10.0) / 10.0});
}

void WriteProducts(Writer& w) {
    // The measurement code of each housing and optic met so far.
    std::map<std::string, std::string> measurements;
    for (const Product& p : kProducts) {
        const Optic* optic = nullptr;
        // Compares as strings, since the pointers themselves may differ for equal names. The
        // search does not stop at a match, so of two equal entries the last would count.
        for (const Optic& o : kOptics)
            if (std::string(o.housing) == p.housing && std::string(o.name) == p.optic)
                optic = &o;
        if (!optic)
            throw std::runtime_error(std::string("no optic ") + p.optic + " for " + p.housing);
        // One measurement per housing and optic: the table is per 1000 lm
        // of lamp flux, whatever lamp the product holds.
        const std::string key = std::string(p.housing) + "|" + p.optic;
        // A new key is inserted here with an empty code, which marks the measurement as still to
        // be written. The map's size already counts it, so the first code is ORV-M001. Later
        // products with the same optic find the code filled in and share the measurement.
        std::string& code = measurements[key];
        if (code.empty()) {
            char text[16];
            std::snprintf(text, sizeof text, "ORV-M%03zu", measurements.size());
            code = text;
            WriteMeasurement(w, code, *optic);
        }
        w.Insert("PhotometricProduct",
                 {"BrandCode", "HousingName", "OpticName", "LampName", "NrOfLamps", "GearCode",
                  "MeasurementCode", "CorrectionFactor", "DateLastModified", "Measured",
                  "ReleaseStatus"},
                 {Text(kBrand), Text(p.housing), Text(p.optic), Text(p.lamp), int64_t{p.lamps},
                  Text(p.gear), code, 1.0, Text(kMeasuredOn), int64_t{0}, Text("Released")});
    }
}

} // namespace

void WriteSampleDatabase(const std::string& path) {
    Writer w(path);
    // The tables must exist before the column is dropped and the first row goes in.
    CreateDbSchema(w.Db(), DbGeneration::Relational);
    // The generation "1.1" has no adjustment positions.
    ExecDbStatement(w.Db(), "ALTER TABLE PhotometricProduct DROP COLUMN AdjPosition");
    // Without a transaction around them SQLite would commit each insert on its own, which is far
    // slower.
    ExecDbStatement(w.Db(), "BEGIN");
    // The codes go in before the rows that refer to them, and the housings and optics before the
    // products.
    WriteFixedRows(w);
    WriteLamps(w);
    WriteHousings(w);
    WriteProducts(w);
    ExecDbStatement(w.Db(), "COMMIT");
    // VACUUM cannot run inside a transaction, so it has to follow the COMMIT. It rewrites the file
    // without unused pages.
    ExecDbStatement(w.Db(), "VACUUM");
}

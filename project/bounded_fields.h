//-----------------------------------------------------------------------------
// The bounded fields of the stored records, in one table. For each field:
// the bounds its record's read accepts, and the widest bounds through which
// a value enters the project (dialogs, the luminaire database, the road
// generator). Both are the constants that the reader and the entry points
// themselves use, so neither side can move without the table seeing it.
//
// What the program writes, it reads back: every entry bound lies inside its
// read bound, checked below at compile time; the project tests write each
// entry extreme of every row into a project file and read it back, and
// write each read bound, a value just beyond it and one that is no number,
// into a file's bytes. The dialogs take their ranges from the same
// constants, and the app's tests walk each dialog field against its row.
// Each row names the results its value feeds (Feeds): a read that changes
// the value leaves them not computed, as an edit of it does.
//
// A number of the project file that has no row keeps to what its record's
// read takes: any coordinate or length (ReadLength, ReadPoint3D), any
// finite angle, direction or photometric value (the photometric data set is
// checked as a file's is), and switches, kinds and flags, which their users
// take as on when not 0 or as the default when unknown. Stored results
// without a row (the maximum-intensity lists, the points where a figure was
// found) are judged by their records: what no computation gives leaves its
// calculation not computed.
//-----------------------------------------------------------------------------
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

#include "base/obj_archive.h"
#include "calc/calc_def.h"
#include "calc/calculation.h"
#include "calc/iso_values.h"
#include "calc/room.h"
#include "calc/switching_mode.h"
#include "model/calc_pres_opt.h"
#include "model/calc_pres_settings.h"
#include "model/cost_params.h"
#include "model/grid.h"
#include "model/luminaire.h"
#include "model/obstacle.h"
#include "photometry/lum_dat_check.h"
#include "photometry/lum_shape.h"
#include "photometry/lum_type.h"
#include "photometry/r_table.h"
#include "project/mi_calculation.h"
#include "project/proj_opt.h"
#include "project/ti_calculation.h"
#include "road/road_scheme.h"

struct ValueBounds {
    double low;
    double high;
};

// What the read does with a value outside the read bounds. A float that is
// not a number fails the load where a value outside fails it or is brought
// inside, and otherwise reads as a value outside does.
enum class OutsideRead {
    // The load fails, as for a damaged file: a count the record's
    // structure depends on, a position or length of the design that would
    // change meaning, or a value the format of its own file forbids.
    Fails,
    // A number a dialog bounds: the nearer bound is taken.
    BroughtInside,
    // A count outside, or an iso value outside, reads as none.
    ReadsAsNone,
    // A setting: the row's default is taken.
    TakesDefault,
    // A stored result: the calculation, room result or road scheme it
    // belongs to reads as not computed, and the project opens.
    NotComputed,
    // Light below 0 by no more than the round-off of its set (LightRoundOff)
    // reads as 0; a value further below, or above the high bound, is a
    // result no computation gives, as for NotComputed.
    RoundOffBelowLow,
};

// The results a field's value feeds: those an edit of it invalidates, and
// those a read that changes it (holds it, takes its default, replaces it)
// leaves not computed, as after that edit. The record's read notes the
// change with the archive (CObjArchive::NoteReadChange, under the row's
// name), and the project, once read whole, invalidates what the row names
// (CProjData::InvalidateReadChanges). A row whose read never changes a
// value (Fails) needs none.
enum class Feeds {
    // No result: costs, prices, views, settings the engine does not use.
    Nothing,
    // The results of the record itself (a calculation's, a road scheme's,
    // an obtrusive-light calculation's, a room result's), which its own
    // read leaves not computed.
    OwnResults,
    // A luminaire: the modes that hold it, their calculations and
    // obtrusive-light calculations, and the road schemes unless the road
    // design generated it.
    Luminaire,
    // A luminaire type (a field of the type or of its data set): each mode
    // holding a luminaire of the type, with its calculations, and the road
    // schemes of the type (all of them when such a luminaire is not
    // road-generated).
    LuminaireType,
    // A switching mode: its room results, calculations and obtrusive-light
    // calculations.
    SwitchingMode,
    // The room: every mode's room results, the calculations that include
    // indirect light, every obtrusive-light calculation.
    Room,
    // An obstacle, when it casts shadows: every calculation and
    // obtrusive-light calculation.
    ShadowingObstacle,
    // Every result: every mode's, every calculation, every road scheme.
    Everything,
};

struct BoundedField {
    // record.field
    const char* name;
    // Every value from low to high reads; what a value outside does, the
    // row says.
    ValueBounds read;
    // The widest any entry point produces.
    ValueBounds entry;
    OutsideRead outside = OutsideRead::Fails;
    // The value of a setting outside (TakesDefault); for the room's
    // divisions, the accuracy whose divisions the room then takes.
    double fallback = 0.0;
    Feeds feeds = Feeds::Nothing;
};

inline constexpr double kShortMax = std::numeric_limits<int16_t>::max();
inline constexpr double kLargestFloat = std::numeric_limits<float>::max();

inline constexpr BoundedField kBoundedFields[] = {
    // Positions and lengths of every record (ReadLength, ReadPoint3D); the
    // dialogs take coordinates within ±kMaxEnteredCoordinateM.
    {"luminaire.position",
     {-kMaxCoordinateM, kMaxCoordinateM},
     {-kMaxEnteredCoordinateM, kMaxEnteredCoordinateM}},
    {"grid.corner",
     {-kMaxCoordinateM, kMaxCoordinateM},
     {-kMaxEnteredCoordinateM, kMaxEnteredCoordinateM}},
    // Points of a grid the user lays out, or a field rule or room part
    // makes (the grid page); the read refuses only negative counts.
    {"grid.points_along_a_side", {0, kShortMax}, {0, kMaxGridSidePoints}},
    // The points a field's grid rule lays across and along the field (the
    // grid page and the application-field defaults take 2 and up), held
    // to no more than a grid holds.
    {"grid_point_rule.points",
     {0, kMaxGridSidePoints},
     {2, kMaxGridSidePoints},
     OutsideRead::BroughtInside},
    // The road generator's grids, in a Road project.
    {"road_grid.points_across", {0, kMaxRoadGridPointsAcross}, {0, kMaxRoadGridPointsAcross}},
    {"road_grid.points_along", {0, kMaxRoadGridPointsAlong}, {0, kMaxRoadGridPointsAlong}},
    // Road schemes: the scheme sheet and the road generator. (Their
    // spacing, above 0 up to the same length, is no closed range.)
    {"road_scheme.lanes", {1, kMaxRoadLanes}, {1, kMaxRoadLanes}},
    {"road_scheme.width", {0, kMaxRoadDesignM}, {0, kMaxRoadDesignM}},
    // Q0, as the calculation takes it from them (the schemes sheet, an
    // R-table), held within the sheet's range; the scheme's results, of
    // the Q0 it no longer has, read as not computed.
    {"road_scheme.q0",
     {0, static_cast<float>(kMaxRTableQ0)},
     {0, static_cast<float>(kMaxRTableQ0)},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::OwnResults},
    // Their finance values: the schemes sheet, the defaults for a new
    // scheme, an older project's cost parameters; the road generator hands
    // them on to the project's cost parameters and switching mode. The
    // read holds them within the sheet's ranges, as it does the other
    // prices, the lamp life and the luminaires' tilt.
    {"road_scheme.energy_price",
     {0, kMaxSchemeEnergyPrice},
     {0, kMaxSchemeEnergyPrice},
     OutsideRead::BroughtInside},
    {"road_scheme.depreciation_years",
     {kMinSchemeDepreciationYears, kMaxSchemeDepreciationYears},
     {kMinSchemeDepreciationYears, kMaxSchemeDepreciationYears},
     OutsideRead::BroughtInside},
    {"road_scheme.interest_rate",
     {0, kMaxSchemeInterestRate},
     {0, kMaxSchemeInterestRate},
     OutsideRead::BroughtInside},
    {"road_scheme.burning_hours",
     {0, kMaxSchemeBurningHours},
     {0, kMaxSchemeBurningHours},
     OutsideRead::BroughtInside},
    {"road_scheme.price", {0, kMaxSchemePrice}, {0, kMaxSchemePrice}, OutsideRead::BroughtInside},
    {"road_scheme.lamp_life",
     {kMinSchemeLampLife, kMaxSchemeLampLife},
     {kMinSchemeLampLife, kMaxSchemeLampLife},
     OutsideRead::BroughtInside},
    {"road_scheme.tilt",
     {-kMaxSchemeTiltRad, kMaxSchemeTiltRad},
     {-kMaxSchemeTiltRad, kMaxSchemeTiltRad},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::OwnResults},
    // Their results, as the road generator takes them from its
    // calculations: light from 0 up (statistics over no point, the minimum
    // above the maximum, are no figures and read as they are), lengthwise
    // uniformities from 0 to 1.
    {"road_scheme.luminance",
     {0, kLargestFloat},
     {0, kLargestFloat},
     OutsideRead::RoundOffBelowLow,
     0.0,
     Feeds::OwnResults},
    {"road_scheme.lengthwise_uniformity",
     {0, 1},
     {0, 1},
     OutsideRead::NotComputed,
     0.0,
     Feeds::OwnResults},
    // A road luminance calculation's lanes, one observer each: the read
    // brings a count into the range; the road generator gives a
    // calculation its scheme's lanes.
    {"calc_def.lanes",
     {1, kMaxLanes},
     {1, kMaxRoadLanes},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::OwnResults},
    // No page changes the value factor (1), a setting; Q0 is an R-table's,
    // or entered up to the largest an R-table has (the calculation page,
    // the schemes sheet), and held within; the reflectance of a glare
    // rating or luminance is brought into the range, as the room's are.
    // Results of a value the definition no longer has read as not valid.
    {"calc_def.value_factor",
     {kValueFactorMin, kValueFactorMax},
     {1, 1},
     OutsideRead::TakesDefault,
     kDefaultValueFactor,
     Feeds::OwnResults},
    {"calc_def.q0",
     {0, static_cast<float>(kMaxRTableQ0)},
     {0, static_cast<float>(kMaxRTableQ0)},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::OwnResults},
    {"calc_def.reflectance",
     {0, kMaxRoomReflectance},
     {0, kMaxRoomReflectance},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::OwnResults},
    // The values of valid results, as the engine gives them: light and
    // luminance from 0 up, a glare rating from 10 to 90; TI in per cent
    // and lengthwise uniformities from 0 to 1 (or -1, not computed).
    // Statistics the values contradict read as none: not bounds, but
    // tested with the calculation record.
    {"calc.value",
     {0, kLargestFloat},
     {0, kLargestFloat},
     OutsideRead::RoundOffBelowLow,
     0.0,
     Feeds::OwnResults},
    {"calc.glare_rating",
     {kMinGlareRating, kMaxGlareRating},
     {kMinGlareRating, kMaxGlareRating},
     OutsideRead::NotComputed,
     0.0,
     Feeds::OwnResults},
    {"calc.threshold_increment",
     {0, kLargestFloat},
     {0, kLargestFloat},
     OutsideRead::NotComputed,
     0.0,
     Feeds::OwnResults},
    {"calc.lengthwise_uniformity",
     {0, 1},
     {0, 1},
     OutsideRead::NotComputed,
     0.0,
     Feeds::OwnResults},
    // The explicit iso values of a calculation's presentation (the
    // iso-value page), all of which are traced; a count outside the range,
    // or a value outside the page's, reads as none.
    {"calc_pres_opt.iso_values",
     {0, kMaxPresIsoValues},
     {0, kMaxIsoValues},
     OutsideRead::ReadsAsNone},
    {"calc_pres_opt.iso_value",
     {0, kMaxPresIsoValue},
     {0, kMaxPresIsoValue},
     OutsideRead::ReadsAsNone},
    // The view settings of the project's views and of every calculation's
    // presentation (the scaling pages): the report scale, the sizing and
    // the zoom factor, each its default outside (an older program stored
    // an empty zoom factor as 0, and the pages show an unknown sizing as
    // full); the corners of a bounded figure are coordinates, and a corner
    // no project holds reads as an empty one, 0.
    {"calc_pres_settings.report_scale",
     {kReportScaleMin, kReportScaleMax},
     {kReportScaleMin, kReportScaleMax},
     OutsideRead::TakesDefault,
     kDefaultReportScale},
    {"calc_pres_settings.sizing",
     {static_cast<int16_t>(FigureSizing::Full), static_cast<int16_t>(FigureSizing::Bounded)},
     {static_cast<int16_t>(FigureSizing::Full), static_cast<int16_t>(FigureSizing::Bounded)},
     OutsideRead::TakesDefault,
     static_cast<int16_t>(FigureSizing::Full)},
    {"calc_pres_settings.scale_factor",
     {kScaleFactorMin, kScaleFactorMax},
     {kScaleFactorMin, kScaleFactorMax},
     OutsideRead::TakesDefault,
     kDefaultScaleFactor},
    {"calc_pres_settings.corner",
     {-kMaxCoordinateM, kMaxCoordinateM},
     {-kMaxEnteredCoordinateM, kMaxEnteredCoordinateM},
     OutsideRead::TakesDefault,
     0.0},
    // The project options' maintenance factor (the general page, as itself
    // or as its reciprocal); an older program stored an empty one as 0.
    {"proj_opt.maintenance_factor",
     {kMaintenanceFactorMin, kMaintenanceFactorMax},
     {kMaintenanceFactorMin, kMaintenanceFactorMax},
     OutsideRead::TakesDefault,
     kDefaultMaintenanceFactor,
     Feeds::Everything},
    // The cost parameters: the cost and defaults pages (the energy price
    // below its bound), and the road generator from the scheme's; held
    // within the pages' ranges.
    {"cost_params.energy_price",
     {0, kMaxEnergyPrice},
     {0, std::max(kMaxEnergyPrice, kMaxSchemeEnergyPrice)},
     OutsideRead::BroughtInside},
    {"cost_params.amortization_years",
     {kMinAmortizationYears, kMaxAmortizationYears},
     {std::min(kMinAmortizationYears, kMinSchemeDepreciationYears),
      std::max(kMaxAmortizationYears, kMaxSchemeDepreciationYears)},
     OutsideRead::BroughtInside},
    {"cost_params.interest_rate",
     {0, kMaxInterestRatePercent},
     {0, std::max(kMaxInterestRatePercent, kMaxSchemeInterestRate)},
     OutsideRead::BroughtInside},
    // A switching mode's burning hours (the cost page, the defaults, the
    // road generator) and its members' dimming levels (0 to 100 %), held
    // within the pages' ranges.
    {"switching_mode.hours",
     {0, kMaxBurningHours},
     {0, std::max(kMaxBurningHours, kMaxSchemeBurningHours)},
     OutsideRead::BroughtInside},
    {"switching_mode.dimming_level",
     {0, kMaxDimmingLevel},
     {0, kMaxDimmingLevel},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::SwitchingMode},
    // The room's divisions (Free accuracy, the advanced page; the accuracy
    // levels divide a large room further) and the patches they make
    // together (the page refuses more on leaving): one axis reads as many
    // divisions as the patches allow with one along each other axis. A
    // setting: outside, the room reads with a new room's accuracy
    // (kRoomAccuracyNormal) and the divisions it gives the room.
    {"room.divisions",
     {1, kMaxRoomAxisDivisions},
     {1, kMaxRoomDivisions},
     OutsideRead::TakesDefault,
     kRoomAccuracyNormal,
     Feeds::Room},
    {"room.patches",
     {kMinRoomPatches, kMaxRoomPatches},
     {kMinRoomPatches, kMaxRoomPatches},
     OutsideRead::TakesDefault,
     kRoomAccuracyNormal,
     Feeds::Room},
    // Reflectances are brought into this range when read.
    {"room.reflectance",
     {0, kMaxRoomReflectance},
     {0, kMaxRoomReflectance},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::Room},
    // The illuminances and luminances of the room's surfaces, as the
    // inter-reflection gives them.
    {"room_results.surface_value",
     {0, kLargestFloat},
     {0, kLargestFloat},
     OutsideRead::RoundOffBelowLow,
     0.0,
     Feeds::OwnResults},
    // The room page's required illuminance, lux, a setting.
    {"room.required_illuminance",
     {0, kMaxRequiredIlluminance},
     {0, kMaxRequiredIlluminance},
     OutsideRead::TakesDefault,
     kDefaultRequiredIlluminance},
    // Housing and luminous-area lengths of a luminaire type's data set
    // (the dimensions page, the photometric readers, the database).
    {"lum_shape.length", {0, kMaxLumShapeLengthM}, {0, kMaxLumShapeLengthM}},
    // A luminaire type's two flux factors (the description page, the
    // selection's pages; as themselves or as their reciprocals).
    {"lum_type.flux_factor",
     {kMinFluxFactor, kMaxFluxFactor},
     {kMinFluxFactor, kMaxFluxFactor},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::LuminaireType},
    // Its cost values (the cost dialog): four amounts and the replacement
    // period, held within the dialog's ranges.
    {"lum_type.cost_value",
     {0, kMaxLumCostValue},
     {0, kMaxLumCostValue},
     OutsideRead::BroughtInside},
    {"lum_type.replacement_years",
     {kMinReplacementYears, kMaxReplacementYears},
     {kMinReplacementYears, kMaxReplacementYears},
     OutsideRead::BroughtInside},
    // The power of a data set that gives one (-1 is "not given" and reads
    // as such): the description page takes up to kMaxPowerConsumptionW
    // typed and keeps a larger one a file gave; the photometric readers
    // and the database refuse a power beyond kMaxLuminairePowerW, far above
    // any luminaire; held within. It feeds no stored result: the power
    // totals and the costs are worked out whenever they are shown.
    {"lum_dat.power_consumption",
     {0, kMaxLuminairePowerW},
     {0, kMaxLuminairePowerW},
     OutsideRead::BroughtInside},
    // The flux of one lamp, when given (-1 is "not given" and reads as
    // such): the description page, the photometric readers and the
    // database (which refuse a flux beyond the page's range), held within.
    {"lum_dat.lamp_flux",
     {0, kMaxLampFluxLm},
     {0, kMaxLampFluxLm},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::LuminaireType},
    // How many luminaires a luminaire or arrangement position stands for
    // (the definition page, the luminaire grid).
    {"luminaire.quantity",
     {0, kMaxLumQuantity},
     {0, kMaxLumQuantity},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::Luminaire},
    // An obstacle's transparency and a pillar's radius (the obstacle
    // dialog).
    {"obstacle.transparency",
     {0, kMaxObstacleTransparency},
     {0, kMaxObstacleTransparency},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::ShadowingObstacle},
    {"obstacle.radius",
     {0, kMaxObstacleRadiusM},
     {0, kMaxObstacleRadiusM},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::ShadowingObstacle},
    // Its height, length and width (the dialog takes a width below the
    // bound only).
    {"obstacle.side",
     {0, kMaxObstacleSideM},
     {0, kMaxObstacleSideM},
     OutsideRead::BroughtInside,
     0.0,
     Feeds::ShadowingObstacle},
    // The settings of the obtrusive-light calculations (their pages): the
    // permitted maximum intensity, and the adaptation luminance, whose
    // result, of the luminance stored, reads as not computed.
    {"mi_calculation.limit",
     {0, kMaxMILimitCd},
     {0, kMaxMILimitCd},
     OutsideRead::TakesDefault,
     kNewMILimitCd},
    {"ti_calculation.adaptation_luminance",
     {kMinAdaptationCdM2, kMaxAdaptationCdM2},
     {kMinAdaptationCdM2, kMaxAdaptationCdM2},
     OutsideRead::TakesDefault,
     kNewAdaptationCdM2,
     Feeds::OwnResults},
    // An R-table's values and Q0, as an R-table file holds them: no page
    // edits a table, and one its file format forbids is refused.
    {"r_table.value", {0, kMaxRTableValue}, {0, kMaxRTableValue}},
    {"r_table.q0", {0, static_cast<float>(kMaxRTableQ0)}, {0, static_cast<float>(kMaxRTableQ0)}},
};

// True when every row's entry bounds lie inside its read bounds.
constexpr bool EntriesLieWithinReads() {
    for (const BoundedField& f : kBoundedFields)
        if (!(f.entry.low >= f.read.low && f.entry.high <= f.read.high &&
              f.entry.low <= f.entry.high))
            return false;
    return true;
}
static_assert(EntriesLieWithinReads(),
              "a value that enters the project must read back from its file");

// The row of the field so named; null when there is none.
inline const BoundedField* FindBoundedField(std::string_view name) {
    for (const BoundedField& f : kBoundedFields)
        if (name == f.name)
            return &f;
    return nullptr;
}

//-----------------------------------------------------------------------------
// View settings: what a view shows (room, grids, luminaires, observers,
// fields, axes ...) and how a result figure is scaled. The project options
// keep one for the 2-D and one for the 3-D project views; every calculation's
// presentation options keep one for its result views. Plain data: the option
// pages read and set the members directly.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "base/vector.h"

class CObjArchive;

// Sizing of a result figure; stored values.
enum class FigureSizing : int16_t {
    Full = 0,
    ZoomedToGrid = 1,
    Bounded = 2, // bounded by the lower-left and upper-right corners
};

// The n of the smallest report scale 1 : n, as the scaling pages take it
// and a stored record holds it: the standard scale series runs from 10 to
// 40000. Beyond it a figure would be drawn with millions of ruler marks.
constexpr float kReportScaleMin = 1.0f;
constexpr float kReportScaleMax = 40000.0f;
// The zoom factor of a figure, either way.
constexpr float kScaleFactorMin = 0.001f;
constexpr float kScaleFactorMax = 1000.0f;
// What a new record holds, and a stored one outside the ranges above reads
// as: an empty factor edit of an older program stored 0.
constexpr float kDefaultReportScale = 25.0f;
constexpr float kDefaultScaleFactor = 1.0f;

class CCalcPresSettings {
public:
    static constexpr int16_t kArchiveTag = 7903;
    // One extra short before each own/other pair, overwritten by the pair.
    static constexpr int16_t kArchiveTagPairPrefix = 7902;
    // Each own/other pair is one short that both members take.
    static constexpr int16_t kArchiveTagOldest = 7901;

    int16_t room = 1;
    int16_t workingPlane = 1;
    // The calculation's grid; in a project view all grids.
    int16_t ownGrid = 1;
    int16_t otherGrids = 1;
    // Always 0 after reading.
    int16_t reserved = 0;
    int16_t drawings = 1;
    int16_t luminaires = 1;
    int16_t aimingArrows = 1;
    int16_t obstacles = 1;
    // The calculation's observer; in a project view all observers.
    int16_t ownObserver = 1;
    int16_t otherObservers = 1;
    // The field coupled to the calculation's grid; in a project view all fields.
    int16_t ownField = 1;
    int16_t otherFields = 1;
    // Handed to the luminaire drawings: draw their extra orientation marks.
    int16_t luminaireDetail = 1;
    int16_t luminaireCodes = 1;
    int16_t luminaireLegend = 1;
    int16_t axes = 1;
    // Shown when the axes are off.
    int16_t orientationSymbol = 1;
    // The n of the smallest scale 1 : n a report figure uses.
    float minReportScale = kDefaultReportScale;
    int16_t sizing = static_cast<int16_t>(FigureSizing::Full);
    float scaleFactor = kDefaultScaleFactor;
    CVector3D lowerLeft;
    CVector3D upperRight;

    // Every member but the reserved one; floats exactly, corners by
    // CVector3D::operator==.
    int16_t IsEqual(const CCalcPresSettings& other) const;

    // Reads the record with its header (7901 to 7903). With headerless set
    // it reads a 7901 body without header instead, as the oldest project
    // options store it. A report scale, sizing or zoom factor outside its
    // range reads as its default.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t headerless = 0);
    // Header (7903) and body; an already written record writes nothing more.
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    [[nodiscard]] int16_t ReadBody(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t ReadSwitches(CObjArchive& ar, int16_t tag);
};

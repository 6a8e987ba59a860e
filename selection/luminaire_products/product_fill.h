//-----------------------------------------------------------------------------
// What both generations of the luminaire database share when a product's
// row becomes a photometric data set: the shape rule, the reading of the
// angle and intensity lists, and the messages of a row that cannot be read.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "base/numbers.h"

class CLumDat;
class CLumShape;

// Messages (through the database's message sink): the intensity list, the
// cone angle list, the plane angle list cannot be read; a shape is of an
// unknown kind or lacks a length.
inline constexpr int kMessageIntensitiesUnreadable = 50;
inline constexpr int kMessageShapeIncomplete = 90;
inline constexpr int kMessageConeAnglesUnreadable = 228;
inline constexpr int kMessagePlaneAnglesUnreadable = 229;
// A photometric value of the product (named by the argument) is missing or
// not valid.
inline constexpr int kMessageProductFieldInvalid = 242;
// The product (its type's name the argument) passes the rules above, but its
// table gives far more light than its lamps: a misstated lumen basis.
inline constexpr int kMessageProductPhotometryInvalid = 49;

// A length of a shape and whether the row gives it.
struct ShapeLength {
    float value = 0.0f;
    bool null = false;
};

// The shape record of a kind and three lengths: 0 none; 1 sphere of L1;
// 2 cylinder of diameter L2 and height L1; 3 box of L3, L2, L1. Another kind
// gives none. False (after message 90, once) for another kind or a needed
// length that is null; the shape is set all the same, a null length as 0.
bool MakeDbShape(int32_t kind, const ShapeLength& l1, const ShapeLength& l2, const ShapeLength& l3,
                 CLumShape& shape);

// Reads count numbers (degrees, blank-separated) into radians. False at the
// first that is missing or not a number.
bool ReadDbAngleList(const std::string& list, int32_t count, double* radians);

// Whether both counts of a table lie within the limits of a table read from
// a file; beyond them nothing is allocated. The message of the failing count
// is shown (228 for cones, 229 for planes).
bool DbTableCountsAllowed(int32_t nrCones, int32_t nrPlanes);

// Allocates the table (zero-filled) and reads the cone and plane angle lists
// into it; messages 228 and 229. False when a count or a list fails.
bool ReadDbTableAngles(CLumDat& data, int32_t nrCones, int32_t nrPlanes,
                       const std::string& coneList, const std::string& planeList);

// Intensities plane by plane, cone by cone, from blank-separated whole
// tokens; message 50 and false for a missing token, one that is not a
// number or a number below 0.
bool ReadDbIntensityTokens(CLumDat& data, const std::string& list);

// Intensities from fields of 7 characters each, one after the other; a last
// field cut short is read from what remains. Message 50 and false for a
// field that starts at or after the end, is not a number or is below 0.
bool ReadDbIntensityFields(CLumDat& data, const std::string& list);

// Whether a filled data set holds photometry the program can light with, by
// the rules of the photometric file readers: at least one cone and one
// plane; cone angles of -90 to 180 degrees (B-beta: -90 to 90), plane
// angles of 0 to 360 degrees (B-beta: -90 to 180), each list strictly
// ascending; intensities from 0 that stay single-precision numbers per
// 1000 lm with the correction factor; a lumen basis above 0, a correction
// factor of 0 or more, a lamp flux above 0 up to kMaxLampFluxLm, a power,
// when given, of at most kMaxLuminairePowerW, and at least one lamp; symmetry
// codes and measurement system the program knows; a tilt at measurement of
// -180 to 180 degrees; housing and luminous-area lengths from 0 to the
// longest a luminaire has (kMaxLumShapeLengthM). The first failure shows its message once (228 cone
// angles, 229 plane angles, 50 intensities, 242 naming another field) and
// gives false.
bool DbPhotometryUsable(const CLumDat& data);

// Degrees to radians.
inline constexpr double kDbRadiansPerDegree = kRadPerDeg;

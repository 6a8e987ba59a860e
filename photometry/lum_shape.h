//-----------------------------------------------------------------------------
// The shape of a luminaire housing or of its luminous area: none, sphere,
// vertical cylinder or box, with up to three lengths in metres. Stored inside
// the photometric data set's record as 14 bytes without a header.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

class CObjArchive;

// Kinds of shape, as stored.
constexpr int16_t kShapeNone = 0;
constexpr int16_t kShapeSphere = 1;
constexpr int16_t kShapeCylinder = 2;
constexpr int16_t kShapeBox = 3;
// The longest length of a housing or luminous area, metres: far beyond any
// luminaire, so that a longer one can only come from damaged data.
constexpr float kMaxLumShapeLengthM = 100.0f;

class CLumShape {
public:
    // Sphere: diameter. Vertical cylinder: diameter, height. Box: width
    // (along C90-C270), length (along C0-C180), height. Metres.
    int16_t kind = kShapeNone;
    float length[3] = {0.0f, 0.0f, 0.0f};

    // Kinds differ, or for equal kinds the lengths that kind uses differ
    // (exact comparison). Kind 0 and unknown kinds compare equal.
    bool operator!=(const CLumShape& other) const;
    bool operator==(const CLumShape& other) const { return !(*this != other); }

    // Whether every length the kind uses lies from 0 to kMaxLumShapeLengthM.
    bool HasUsableLengths() const;
    // The number of lengths the kind uses: 1 sphere, 2 cylinder, 3 box, 0
    // any other.
    int UsedLengths() const;

    // Area in m² seen from the direction (C, gamma) of the C-gamma system;
    // 0 for kind 0 and unknown kinds.
    double GetProjectedArea(double c, double gamma) const;

    // Kind as a short, then the three lengths as floats; the read fails
    // unless the lengths are usable.
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;
    [[nodiscard]] int16_t Read(CObjArchive& ar);
};

//-----------------------------------------------------------------------------
// How a calculation's results are presented: the colour legend, the iso
// values (relative by density or absolute), the quality figures shown and
// the view settings of the result views. The defaults for new projects keep
// one that new calculations copy.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>

#include "model/calc_pres_settings.h"

class CObjArchive;

// Most iso values the options hold.
constexpr int16_t kMaxPresIsoValues = 20;
// An iso value as the iso-value pages take it and the options hold it.
constexpr float kMaxPresIsoValue = 99999.99f;

// Iso modes; stored values.
enum class IsoMode : int16_t {
    Relative = 0, // from the density
    Absolute = 1, // the explicit iso values
};

// Relative densities the dialog offers.
constexpr int16_t kIsoDensityCoarse = 3;
constexpr int16_t kIsoDensityMedium = 5;
constexpr int16_t kIsoDensityFine = 8;

// Which quality figures are shown with a calculation's results. Plain data.
class CCalcPresQualityFig {
public:
    static constexpr int16_t kArchiveTag = 7803;
    // Seven shorts, two reserved bytes, the lengthwise uniformity.
    static constexpr int16_t kArchiveTagReserved = 7802;
    // The first five shorts only.
    static constexpr int16_t kArchiveTagFive = 7801;

    // Lengthwise uniformity: 0 none, 1 the worst, 2 all.
    static constexpr int16_t kLengthwiseNone = 0;
    static constexpr int16_t kLengthwiseWorst = 1;
    static constexpr int16_t kLengthwiseAll = 2;

    int16_t minimum = 0;
    int16_t maximum = 0;
    int16_t average = 1;
    int16_t minAvg = 1;
    int16_t minMax = 1;
    int16_t thresholdIncrement = 0;
    int16_t glareMark = 0;
    int16_t lengthwiseUniformity = kLengthwiseNone;

    CCalcPresQualityFig() = default;

    int16_t IsEqual(const CCalcPresQualityFig& other) const;
    void SetLengthwiseUniformity(int16_t mode) { lengthwiseUniformity = mode; }

    // The record with its header (7801 to 7803); 7803 is written.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;
};

class CCalcPresOpt {
public:
    static constexpr int16_t kArchiveTag = 7702;
    // Five quality switches, the view settings, then the iso part.
    static constexpr int16_t kArchiveTagOld = 7701;

    CCalcPresOpt() = default;

    int16_t GetColorLegend() const { return m_colorLegend; }
    void SetColorLegend(int16_t on) { m_colorLegend = on; }
    int16_t GetIsoMode() const { return m_isoMode; }
    void SetIsoMode(int16_t mode) { m_isoMode = mode; }
    int16_t GetDensity() const { return m_density; }
    void SetDensity(int16_t density) { m_density = density; }
    int16_t GetIsoValueCount() const { return m_isoValueCount; }
    // Takes the count as given; CheckIsoValues brings it into line.
    void SetIsoValueCount(int16_t count) { m_isoValueCount = count; }
    // Iso value i (0 to 19); 0 for a bad index.
    float GetIsoValue(int i) const;
    // A bad index changes nothing.
    void SetIsoValue(int i, float value);
    // The first GetIsoValueCount() values (none when the count is bad).
    const float* GetIsoValues() const { return m_isoValues.data(); }

    const CCalcPresQualityFig& GetQualityFig() const { return m_qualityFig; }
    void SetQualityFig(const CCalcPresQualityFig& figures) { m_qualityFig = figures; }
    const CCalcPresSettings& GetSettings() const { return m_settings; }
    void SetSettings(const CCalcPresSettings& settings) { m_settings = settings; }

    // Colour legend, iso mode, density, count, the used iso values
    // (exactly), quality figures and view settings.
    int16_t IsEqual(const CCalcPresOpt& other) const;

    // A count outside 0 to 20, values that do not strictly increase, or one
    // outside 0 to kMaxPresIsoValue (not a number included) leave no iso
    // values; the values from the count on become 0.
    void CheckIsoValues();

    // The record with its header (7701 or 7702). Every part is read even
    // after one failed; the result is 0 when any did. The iso values are
    // checked afterwards.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    // Header (7702) and the whole body.
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

    // The untagged layouts of old calculation records; members they do not
    // hold keep their values. Oldest: the quality switches average,
    // min/max, min/avg; the view switches room, luminaires, luminaire codes
    // and fields; the iso part. Untagged: the five first quality switches;
    // the view switches room, luminaires, luminaire legend and drawings; the
    // iso part. Neither checks the iso values.
    [[nodiscard]] int16_t ReadOldestLayout(CObjArchive& ar);
    [[nodiscard]] int16_t ReadUntaggedLayout(CObjArchive& ar);

private:
    // The iso part: colour legend, iso mode, density and count, then the
    // twenty iso values.
    [[nodiscard]] int16_t ReadIsoShorts(CObjArchive& ar);
    [[nodiscard]] int16_t ReadIsoValues(CObjArchive& ar);
    [[nodiscard]] int16_t ReadFiveFigures(CObjArchive& ar);

    int16_t m_colorLegend = 1;
    int16_t m_isoMode = static_cast<int16_t>(IsoMode::Relative);
    int16_t m_density = kIsoDensityMedium;
    int16_t m_isoValueCount = 0;
    std::array<float, kMaxPresIsoValues> m_isoValues{};
    CCalcPresQualityFig m_qualityFig;
    CCalcPresSettings m_settings;
};

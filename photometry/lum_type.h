//-----------------------------------------------------------------------------
// Luminaire types: one kind of luminaire of a project, with its photometric
// data set, flux factors, aiming convention and cost values, and the
// project's list of them. CLumTypeEntry is the common base of a type and of
// a folder of entries (lum_type_folder.h); the archive reads both through
// the one virtual Read.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/list_object.h"
#include "base/numbers.h"
#include "base/text_encoding.h"
#include "base/vector.h"

class CObjArchive;
class CLumDat;

// Longest name of a type or folder; the record's field holds 46 bytes.
constexpr int kLumTypeNameLength = 45;
// A flux factor, as the pages take it (or its reciprocal, 1 to 100) and a
// stored record is held within: 0 would be no light and no reciprocal.
constexpr float kMinFluxFactor = 0.01f;
constexpr float kMaxFluxFactor = 1.0f;
// The cost values as the cost dialog takes them and a stored type holds
// them: four amounts, and the replacement period in years (a divisor).
constexpr float kMaxLumCostValue = 99999.99f;
constexpr float kMinReplacementYears = 0.01f;
constexpr float kMaxReplacementYears = 1000.0f;
// Archive class of the entry family's root; no record of this class exists.
constexpr int16_t kLumTypeEntryClass = 93;

class CLumTypeEntry {
public:
    static constexpr int16_t kArchiveTag = 9300;

    CLumTypeEntry() = default;
    CLumTypeEntry(const CLumTypeEntry&) = default;
    CLumTypeEntry& operator=(const CLumTypeEntry&) = default;
    virtual ~CLumTypeEntry() = default;

    // 0 for a type, 1 for a folder.
    virtual int16_t IsFolder() const = 0;
    [[nodiscard]] virtual int16_t Read(CObjArchive& ar, int16_t tag) = 0;
    [[nodiscard]] virtual int16_t Write(CObjArchive& ar) const = 0;

    const std::string& GetName() const { return m_name; }
    // Keeps at most 45 characters.
    void SetName(const std::string& name) {
        m_name = std::string(FirstCharacters(name, kLumTypeNameLength));
    }

protected:
    std::string m_name;
};

// The default name of a type from its product data, at most n - 1
// characters: housing, optic and position code separated by blanks, the
// lamp count as "%4d x " (three blanks when the count is -1) and the lamp
// name, then " / " and the colour code, each cut to the room left.
std::string FormatLumTypeLabel(const std::string& housing, const std::string& optic,
                               const std::string& positionCode, int16_t lampCount,
                               const std::string& lampName, const std::string& colourCode, int n);

class CLumType : public CLumTypeEntry {
public:
    static constexpr int16_t kClassNumber = 65;
    static constexpr int16_t kArchiveTag = 6503;
    static constexpr int16_t kFirstArchiveTag = 6501;

    // No data set; the defaults of a new type.
    CLumType();
    // Takes ownership of the data set.
    explicit CLumType(CLumDat* lumDat);
    // No data set, then Copy.
    CLumType(const CLumType& other);
    CLumType& operator=(const CLumType&) = delete;
    ~CLumType() override;

    int16_t IsFolder() const override { return 0; }

    // Name and every value of the other type, and an own copy of its data
    // set (none when it has none).
    void Copy(const CLumType& other);
    // Whole, case-sensitive comparison of the names.
    bool IsSameName(const CLumType& other) const { return m_name == other.m_name; }
    // The default name for a buffer of n bytes (at most n - 1 characters):
    // the label of the product data, or the own name without a data set.
    std::string FormatName(int n) const;
    // With a data set, the name becomes the default name.
    void SetNameFromData();

    CLumDat* GetLumDat() const { return m_lumDat.get(); }
    bool HasLumDat() const { return m_lumDat != nullptr; }

    float GetFluxFactor1() const { return m_fluxFactor1; }
    void SetFluxFactor1(float f) { m_fluxFactor1 = f; }
    float GetFluxFactor2() const { return m_fluxFactor2; }
    void SetFluxFactor2(float f) { m_fluxFactor2 = f; }
    // The product of the two flux factors: what every intensity and flux of
    // the type is multiplied by. Exact in double precision.
    double GetFluxFactor() const { return static_cast<double>(m_fluxFactor1) * m_fluxFactor2; }
    // 1: the tilt towards an aim point goes into Tilt90; 2: into Tilt0.
    int16_t GetAimingConvention() const { return m_aimingConvention; }
    void SetAimingConvention(int16_t convention) { m_aimingConvention = convention; }
    // Two angles (radians) kept for the record only.
    double GetAngle1() const { return m_angle1; }
    void SetAngle1(double a) { m_angle1 = a; }
    double GetAngle2() const { return m_angle2; }
    void SetAngle2(double a) { m_angle2 = a; }
    // The five cost values (index 0 to 4) of the cost calculation; 0 for a
    // bad index, where setting changes nothing.
    float GetCostValue(int index) const;
    void SetCostValue(int index, float value);
    // A value kept for the record only.
    int32_t GetFurtherValue() const { return m_furtherValue; }
    void SetFurtherValue(int32_t v) { m_furtherValue = v; }

    // The illuminance vector at the end of v (the vector from the source to
    // a point, in the luminaire's frame, metres): v scaled to the length
    // I / |v|² lux, with I the type's intensity in candela towards v. False
    // for a point at the source, for a data set without usable photometry
    // and for a value that is not a finite single-precision number.
    bool IntensityTowards(const CVector3D& v, int16_t mode, CVector3D& e) const;
    // The factor from the data set's table values to the type's candela:
    // lamps × correction factor × lamp flux × both flux factors / lumen
    // basis. False without a data set or without a positive lumen basis, a
    // lamp flux and a lamp count.
    bool GetCandelaScale(double& scale) const;
    // IntensityTowards with the scale of GetCandelaScale, for callers that
    // ask for many directions of the same type.
    bool IntensityTowards(const CVector3D& v, int16_t mode, double scale, CVector3D& e) const;

    // The record (class 65): 6501 to 6503 are read, 6503 is written; the
    // data set's record follows when it is first written. The cost values
    // are held within the cost dialog's ranges.
    [[nodiscard]] int16_t Read(CObjArchive& ar, int16_t tag) override;
    [[nodiscard]] int16_t Write(CObjArchive& ar) const override;

private:
    void CopyValues(const CLumType& other);

    std::unique_ptr<CLumDat> m_lumDat;
    float m_fluxFactor1 = 1.0f;
    float m_fluxFactor2 = 1.0f;
    int16_t m_aimingConvention = 1;
    double m_angle1 = -kPi;
    double m_angle2 = kPi;
    std::array<float, 5> m_costs = {0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    int32_t m_furtherValue = 0;
};

// The project's luminaire types. The list does not own them.
class CListLumType : public CListObject<CLumType, 6500> {
public:
    // Appends every type of the other list in order; true when all were
    // added.
    virtual bool AddAll(const CListLumType& other);
    // Lowest index of a type whose name equals the entry's name in its
    // first 45 characters; -1 when none.
    virtual int16_t FindIndexByName(const CLumTypeEntry& entry) const;
    // The type of lowest index whose name equals the text in its first 45
    // characters (case-sensitive); null for an empty text or none.
    virtual CLumType* FindByName(const std::string& name) const {
        return FindByNamePrefix(name, kLumTypeNameLength);
    }
};

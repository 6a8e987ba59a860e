//-----------------------------------------------------------------------------
// Diagram templates: 33 small parameter records, one class per diagram,
// table or application sheet of a luminaire's documentation. Project files
// may hold them; the archive creates them from their class numbers and
// each reads and writes its own record. Nothing else in the program uses
// them. The fields of each class are kept in record order and reached by
// their position; the two road templates also refer to an R-table they do
// not own.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>

class CObjArchive;
class CRTable;

// Kinds of template.
constexpr int kTemplateKindDiagram = 0;
constexpr int kTemplateKindApplication = 1;
constexpr int kTemplateKindSmall = 2;
constexpr int kTemplateTypeCount = 33;
// Most stored values of a template (the road lighting sheet's 16).
constexpr int kMaxTemplateFields = 16;

// Field kinds of a template record.
enum class TemplateField : char {
    Short = 's',
    Float = 'f',
    Double = 'd',
    RTable = 'r', // the R-table's object id
};

class CTemplate {
public:
    CTemplate() = default;
    CTemplate(const CTemplate&) = default;
    CTemplate& operator=(const CTemplate&) = delete;
    virtual ~CTemplate() = default;

    // The type number 0 to 32 and the kind (kTemplateKind...).
    virtual int GetTemplateType() const = 0;
    virtual int GetTemplateKind() const = 0;
    // A new template of the same class with every field copied, the R-table
    // as the same table.
    virtual CTemplate* Clone() const = 0;
    // True when the template refers to the object (an R-table).
    virtual bool RefersTo(const void* /*object*/) const { return false; }
    // The record header, then the body.
    [[nodiscard]] virtual int16_t Read(CObjArchive& ar) = 0;
    // The body of the current or the older version; 0 for any other tag.
    [[nodiscard]] virtual int16_t ReadBody(CObjArchive& ar, int16_t tag) = 0;
    [[nodiscard]] virtual int16_t Write(CObjArchive& ar) const = 0;
    // Copies a template of the same class; false, changing nothing, for a
    // template of another class.
    virtual bool Assign(const CTemplate& other) = 0;
};

// The record of a template type: its field kinds and defaults, tags and
// kind. Shared by the classes below.
class CTemplateRecord : public CTemplate {
public:
    static constexpr int16_t ClassNumberOf(int type) {
        return static_cast<int16_t>(type <= 17 ? 96 + type : 132 + (type - 18));
    }
    // Version 2 for the types that have an older record, 1 otherwise.
    static constexpr int16_t TagOf(int type) {
        return static_cast<int16_t>(ClassNumberOf(type) * 100 +
                                    (type == 1 || type == 9 || type == 15 || type == 32 ? 2 : 1));
    }

    int GetTemplateType() const override { return m_type; }
    int GetTemplateKind() const override;
    bool RefersTo(const void* object) const override;

    // Number of stored values (the R-table reference not counted) and the
    // kind of value i.
    int GetValueCount() const;
    TemplateField GetValueKind(int i) const;
    // Value i as stored; 0 for a bad index or another kind, where setting
    // changes nothing.
    int16_t GetShort(int i) const;
    void SetShort(int i, int16_t v);
    float GetFloat(int i) const;
    void SetFloat(int i, float v);
    double GetDouble(int i) const;
    void SetDouble(int i, double v);
    // The R-table of a road template (null for none and for the others).
    CRTable* GetRTable() const { return m_rTable; }
    void SetRTable(CRTable* table);

    [[nodiscard]] int16_t Read(CObjArchive& ar) override;
    [[nodiscard]] int16_t ReadBody(CObjArchive& ar, int16_t tag) override;
    [[nodiscard]] int16_t Write(CObjArchive& ar) const override;

protected:
    explicit CTemplateRecord(int type);
    CTemplateRecord(const CTemplateRecord&) = default;
    void CopyFields(const CTemplateRecord& other);
    bool EqualFields(const CTemplateRecord& other) const;

private:
    struct Value {
        int16_t s = 0;
        float f = 0.0f;
        double d = 0.0;
    };

    bool HasRTableField() const;

    int m_type;
    std::array<Value, kMaxTemplateFields> m_values{};
    CRTable* m_rTable = nullptr;
};

// One template class: Derived is the class, Type its type number.
template <class Derived, int Type> class CTemplateOf : public CTemplateRecord {
public:
    static constexpr int16_t kClassNumber = ClassNumberOf(Type);
    static constexpr int16_t kArchiveTag = TagOf(Type);

    CTemplateOf() : CTemplateRecord(Type) {}

    CTemplate* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
    bool Assign(const CTemplate& other) override {
        const auto* same = dynamic_cast<const Derived*>(&other);
        if (!same)
            return false;
        Copy(*same);
        return true;
    }
    // Every field of a template of the same class.
    virtual void Copy(const Derived& other) { CopyFields(other); }
    // Every field equal: numbers exactly, the R-table by identity.
    virtual bool IsEqual(const Derived& other) const { return EqualFields(other); }
};

class CTemplateGeneralUniformLighting final
    : public CTemplateOf<CTemplateGeneralUniformLighting, 0> {};
class CTemplateRoadLighting final : public CTemplateOf<CTemplateRoadLighting, 1> {};
class CTemplateAccentDownLighting final : public CTemplateOf<CTemplateAccentDownLighting, 2> {};
class CTemplateFloodLighting final : public CTemplateOf<CTemplateFloodLighting, 3> {};
class CTemplatePolarNormalSmall final : public CTemplateOf<CTemplatePolarNormalSmall, 4> {};
class CTemplateVisualBeamSmall final : public CTemplateOf<CTemplateVisualBeamSmall, 5> {};
class CTemplateAccentLightingSpots final : public CTemplateOf<CTemplateAccentLightingSpots, 6> {};
class CTemplateFibres final : public CTemplateOf<CTemplateFibres, 7> {};
class CTemplateTunnelLighting final : public CTemplateOf<CTemplateTunnelLighting, 8> {};
class CTemplateSecurityOrientationLighting final
    : public CTemplateOf<CTemplateSecurityOrientationLighting, 9> {};
class CTemplateDecorativeStreetLighting final
    : public CTemplateOf<CTemplateDecorativeStreetLighting, 10> {};
class CTemplatePolarNormalDiagram final : public CTemplateOf<CTemplatePolarNormalDiagram, 11> {};
class CTemplateCartesianIndoorDiagram final
    : public CTemplateOf<CTemplateCartesianIndoorDiagram, 12> {};
class CTemplateCartesianOutdoorDiagram final
    : public CTemplateOf<CTemplateCartesianOutdoorDiagram, 13> {};
class CTemplateUtilisationFactorTable final
    : public CTemplateOf<CTemplateUtilisationFactorTable, 14> {};
class CTemplateUnifiedGlareRatingTable final
    : public CTemplateOf<CTemplateUnifiedGlareRatingTable, 15> {};
class CTemplateUnifiedGlareRatingDiagram final
    : public CTemplateOf<CTemplateUnifiedGlareRatingDiagram, 16> {};
class CTemplateIsoluxBeamDiagram final : public CTemplateOf<CTemplateIsoluxBeamDiagram, 17> {};
class CTemplateGeneralNonUniformLighting final
    : public CTemplateOf<CTemplateGeneralNonUniformLighting, 18> {};
class CTemplateAsymmetricLighting final : public CTemplateOf<CTemplateAsymmetricLighting, 19> {};
class CTemplateCommodityLighting final : public CTemplateOf<CTemplateCommodityLighting, 20> {};
class CTemplateLampsPolar final : public CTemplateOf<CTemplateLampsPolar, 21> {};
class CTemplateLampsCartesian final : public CTemplateOf<CTemplateLampsCartesian, 22> {};
class CTemplateQuantityEstimationDiagram final
    : public CTemplateOf<CTemplateQuantityEstimationDiagram, 23> {};
class CTemplateVisualAmbienceDiagram final
    : public CTemplateOf<CTemplateVisualAmbienceDiagram, 24> {};
class CTemplateGlareLimitationDiagram final
    : public CTemplateOf<CTemplateGlareLimitationDiagram, 25> {};
class CTemplateBeamDiagram final : public CTemplateOf<CTemplateBeamDiagram, 26> {};
class CTemplateVisualImpactDiagram final : public CTemplateOf<CTemplateVisualImpactDiagram, 27> {};
class CTemplateVerticalIlluminanceTable final
    : public CTemplateOf<CTemplateVerticalIlluminanceTable, 28> {};
class CTemplateIsoluxVerticalIlluminanceDiagram final
    : public CTemplateOf<CTemplateIsoluxVerticalIlluminanceDiagram, 29> {};
class CTemplatePolarWideDiagram final : public CTemplateOf<CTemplatePolarWideDiagram, 30> {};
class CTemplateRelativeIsoluxDiagram final
    : public CTemplateOf<CTemplateRelativeIsoluxDiagram, 31> {};
class CTemplateRoadLightingSchemes final : public CTemplateOf<CTemplateRoadLightingSchemes, 32> {};

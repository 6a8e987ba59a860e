//-----------------------------------------------------------------------------
// The user's defaults for new projects, rooms, calculations and application
// fields, the reflectance presets and the environment switches. The
// application keeps one set for the whole run and stores it as an archive
// image (the defaults image). The defaults never refer to objects of a
// project: a shown switching mode or road-profile luminaire types are
// dropped when options or a profile are taken over.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/address.h"
#include "model/calc_pres_opt.h"
#include "model/cost_params.h"
#include "model/env_opt.h"
#include "model/field.h"
#include "model/grid_point_rule.h"
#include "model/reflectance_set.h"
#include "model/rep_layout.h"
#include "project/proj_opt.h"
#include "road/pres_forms.h"
#include "road/road_profile.h"

class CObjArchive;

// Longest designer name.
constexpr int kDesignerNameLength = 40;
// Places of the reflectance presets.
constexpr int32_t kReflectancePresetCapacity = 16;

// The default field and grid point rule of one field type. Owns both; after
// a failed read either may be missing.
class CApplFieldDefault {
public:
    static constexpr int16_t kArchiveTag = 8001;

    CApplFieldDefault();
    CApplFieldDefault(const CApplFieldDefault& other) : CApplFieldDefault() { Copy(other); }
    CApplFieldDefault& operator=(const CApplFieldDefault& other) {
        Copy(other);
        return *this;
    }
    ~CApplFieldDefault();

    // Every member of the other's field and rule into own ones (a missing
    // one of the other's leaves this entry without it).
    void Copy(const CApplFieldDefault& other);

    CField* GetField() const { return m_field.get(); }
    GridPointRule* GetRule() const { return m_rule.get(); }

    // The record with its header (8001 only): the field's and the rule's
    // ids, then their full records. A wrong tag changes nothing; otherwise
    // the old field and rule are replaced by those read, and the result is 1
    // only when both were obtained.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    // Fails for an entry without field or rule: its record could not be
    // read back.
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    std::unique_ptr<CField> m_field;
    std::unique_ptr<GridPointRule> m_rule;
};

class CDefSettings {
public:
    static constexpr int16_t kArchiveTag = 6711;
    static constexpr int16_t kArchiveTagOldest = 6702;

    // The report layout, cost parameters, environment options, forms and
    // calculation presentation of new projects and calculations, changed in
    // place by the defaults dialogs.
    CAddress designerAddress;
    CCostParams costParams;
    CEnvOpt envOpt;
    CRepLayout repLayout;
    CPresForms reportForms;
    CPresForms screenForms;
    CCalcPresOpt calcPresOpt;
    // New switching modes and road schemes start with these hours per year.
    float burningHoursPerYear = 0.0f;
    // A new room's working plane, border zones and UGR switch.
    float workingPlaneHeightM = 0.8f;
    int16_t borderZones = 0;
    float borderZoneWidthM = 0.0f;
    int16_t computeUGR = 1;

    // The built-in values.
    CDefSettings();
    CDefSettings(const CDefSettings& other);
    CDefSettings& operator=(const CDefSettings& other);
    ~CDefSettings();

    // Every member to its built-in value.
    void Init();

    const std::string& GetDesignerName() const { return m_designerName; }
    // Keeps at most 40 characters.
    void SetDesignerName(const std::string& name) {
        m_designerName = CutText(name, kDesignerNameLength);
    }

    // The project options of new projects. Options taken over show no
    // switching mode: the mode belongs to a project.
    const CProjOpt& GetProjOpt() const { return m_projOpt; }
    void SetProjOpt(const CProjOpt& options);

    const CReflectanceSet& GetRoomReflectances() const { return m_roomReflectances; }
    void SetRoomReflectances(const CReflectanceSet& set) { m_roomReflectances = set; }
    const CReflectanceSetArray& GetReflectancePresets() const { return m_presets; }
    // A copy of the array (capacity, count and every place).
    void SetReflectancePresets(const CReflectanceSetArray& presets) { m_presets.Copy(presets); }

    // The road profile of new projects. A profile taken over keeps no
    // luminaire types: they belong to the project and end with it.
    const CRoadProfile& GetRoadProfile() const { return m_roadProfile; }
    void SetRoadProfile(const CRoadProfile& profile);

    // The entry of a field type (0 to 18); null for any other type.
    CApplFieldDefault* GetFieldDefault(int16_t type);
    const CApplFieldDefault* GetFieldDefault(int16_t type) const;

    // The record with its header: 6702 to 6711 are read, 6711 is written.
    // Members an older version lacks keep their values (see Read).
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    [[nodiscard]] int16_t ReadTail(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t ReadFieldDefaults(CObjArchive& ar, int16_t tag);
    [[nodiscard]] int16_t WritePresets(CObjArchive& ar) const;

    std::string m_designerName;
    CProjOpt m_projOpt;
    CReflectanceSet m_roomReflectances;
    CReflectanceSetArray m_presets{kReflectancePresetCapacity};
    CApplFieldDefault m_fieldDefaults[kFieldTypeCount];
    CRoadProfile m_roadProfile;
};

// The defaults image of an edition (kFileKindIndoor to kFileKindRoad): the
// archive header and the settings record. 0 when the edition is unknown or
// the settings cannot be written; the image is then left empty.
[[nodiscard]] int16_t WriteDefSettingsImage(const CDefSettings& settings, int32_t edition,
                                            std::vector<uint8_t>& image);
// Reads an image of the edition into the settings. 0 when the header is not
// the edition's or the record does not read; the settings may then be
// partly read and are to be discarded.
[[nodiscard]] int16_t ReadDefSettingsImage(const uint8_t* data, size_t size, int32_t edition,
                                           CDefSettings& settings);

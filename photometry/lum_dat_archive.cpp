//-----------------------------------------------------------------------------
// The record of a photometric data set (class 64, versions 6401 to 6407,
// written as 6407). One field list serves reading and writing, so the two
// cannot drift apart. After the fields come, when present, the long text,
// the picture, the angle arrays and the table. Flags are written as 1 or 0;
// a reader only tests them for zero.
//-----------------------------------------------------------------------------
#include "photometry/lum_dat.h"
#include "photometry/lum_dat_check.h"

#include <algorithm>
#include <cstring>

#include "base/obj_archive.h"
#include "base/text_encoding.h"

namespace {

// Record versions that added fields or widened them.
constexpr int16_t kTag6402 = 6402; // from-database and modified flags, brand, numbers
constexpr int16_t kTag6403 = 6403; // wider date and family name, lamp and beam values
constexpr int16_t kTag6404 = 6404; // dates, colour name, application area, brand code
constexpr int16_t kTag6405 = 6405; // correction factor
constexpr int16_t kTag6406 = 6406; // wider reserved block
constexpr int16_t kTag6407 = 6407; // picture

class FieldWriter {
public:
    explicit FieldWriter(CObjArchive& ar) : m_ar(ar) {}
    int16_t Pad(int32_t n) { return m_ar.WritePadding(n); }
    int16_t Text(const std::string& s, int32_t n) { return m_ar.WriteText(s, n); }
    int16_t Short(const int16_t& v) { return m_ar.WriteShort(&v); }
    int16_t Long(const int32_t& v) { return m_ar.WriteLong(&v); }
    int16_t Float(const float& v) { return m_ar.WriteFloat(&v); }
    int16_t Double(const double& v) { return m_ar.WriteDouble(&v); }
    int16_t Shape(const CLumShape& s) { return s.Write(m_ar); }

private:
    CObjArchive& m_ar;
};

class FieldReader {
public:
    explicit FieldReader(CObjArchive& ar) : m_ar(ar) {}
    int16_t Pad(int32_t n) { return m_ar.Skip(n); }
    // A field of n bytes holds at most n - 1 characters and a terminator.
    int16_t Text(std::string& s, int32_t n) { return m_ar.ReadText(s, n, n - 1); }
    int16_t Short(int16_t& v) { return m_ar.ReadShort(&v); }
    int16_t Long(int32_t& v) { return m_ar.ReadLong(&v); }
    int16_t Float(float& v) { return m_ar.ReadFloat(&v); }
    int16_t Double(double& v) { return m_ar.ReadDouble(&v); }
    int16_t Shape(CLumShape& s) { return s.Read(m_ar); }

private:
    CObjArchive& m_ar;
};

} // namespace

template <class Io, class Self>
int16_t CLumDat::TransferFields(Io& io, Self& self, int16_t tag, RecordFlags& flags) {
    auto& v = self.m_v;
    auto& t = v.texts;
    auto text = [&](LumText which, int32_t n) { return io.Text(t[Index(which)], n); };
    const bool narrow = tag < kTag6403; // 6401 and 6402

    if (!io.Pad(2) || !text(LumText::MeasurementCode, 11) ||
        !text(LumText::MeasurementDate, narrow ? 9 : 11) ||
        !text(LumText::MeasurementCodeSequence, 3) || !text(LumText::OrigCountry, 5))
        return 0;
    if (tag >= kTag6403 && !text(LumText::FamilyCode, 17))
        return 0;
    if (!text(LumText::FamilyName, narrow ? 17 : 36) || !text(LumText::TextualInfo, 81) ||
        !io.Long(flags.longText) || !text(LumText::HousingName, 36) ||
        !text(LumText::OpticName, 21) || !text(LumText::OptDPos, 7) || !text(LumText::OptLPos, 7) ||
        !text(LumText::GearName, 36) || !text(LumText::LampName, 17))
        return 0;
    if (tag >= kTag6403 && !text(LumText::LampType, 17))
        return 0;
    if (!text(LumText::ColourCode, 13) || !io.Pad(1) || !io.Short(v.measurementStatus) ||
        !io.Pad(2))
        return 0;
    if (tag >= kTag6403 && !io.Float(v.lampWattage))
        return 0;
    if (!io.Float(v.lampFlux) || !io.Short(v.nrOfLamps) || !io.Float(v.powerConsumption) ||
        !io.Float(v.inputVoltage) || !io.Shape(v.geometry) || !io.Shape(v.opticalShape))
        return 0;
    for (auto& code : v.cie)
        if (!io.Float(code))
            return 0;
    if (!io.Float(v.spaceHeightRatioL) || !io.Float(v.spaceHeightRatioC))
        return 0;
    if (tag >= kTag6403) {
        for (auto& r : v.reserved3)
            if (!io.Short(r))
                return 0;
        if (!text(LumText::UTEClassification, 3))
            return 0;
    }
    if (!io.Float(v.colourFactor) || !io.Float(v.surface76))
        return 0;
    if (tag >= kTag6403 && !io.Float(v.surface85))
        return 0;
    if (!io.Pad(24) || !io.Short(v.measurementSystem) || !io.Double(v.bAngle) ||
        !io.Double(v.tiltAtMeasurement) || !io.Float(v.lumenBasis))
        return 0;
    if (tag >= kTag6405 && !io.Float(v.correctionFactor))
        return 0;
    if (!io.Short(v.symmetryCones) || !io.Short(v.symmetryPlanes) ||
        !io.Short(self.m_nrConeAngles) || !io.Short(self.m_nrPlaneAngles) ||
        !io.Long(flags.cones) || !io.Long(flags.planes) || !io.Long(flags.table) ||
        !io.Short(v.upwardLight) || !io.Short(v.lowConeMirror) || !io.Short(v.highConeMirror) ||
        !io.Short(v.lowPlaneMirror) || !io.Short(v.highPlaneMirror))
        return 0;
    if (tag >= kTag6402 &&
        (!io.Short(v.fromDatabase) || !io.Short(v.modified) || !text(LumText::BrandName, 13) ||
         !text(LumText::LuminaireNumber, 36) || !text(LumText::LampProductId, 36) || !io.Pad(1)))
        return 0;
    if (tag >= kTag6403 && (!io.Float(v.vba0) || !io.Float(v.vba180) || !io.Short(v.kFactor)))
        return 0;
    if (tag >= kTag6404 &&
        (!io.Short(v.reserved) || !text(LumText::DateLastApproved, 11) ||
         !text(LumText::DateLastModified, 11) || !io.Pad(tag >= kTag6406 ? 17 : 7) || !io.Pad(2) ||
         !text(LumText::ColourName, 36) || !text(LumText::ApplicationArea, 36) ||
         !io.Short(v.statusCode) || !text(LumText::BrandCode, 4) ||
         !text(LumText::ProdDateLastModified, 11)))
        return 0;
    if (tag >= kTag6407 && (!io.Long(flags.pictureSize) || !io.Long(flags.picture)))
        return 0;
    return 1;
}

int16_t CLumDat::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    if (m_longText && CountCharacters(*m_longText) > kMaxLongText)
        return 0;
    RecordFlags flags;
    flags.longText = m_longText ? 1 : 0;
    flags.cones = HasConeAngles() ? 1 : 0;
    flags.planes = HasPlaneAngles() ? 1 : 0;
    flags.table = HasTable() ? 1 : 0;
    flags.pictureSize = GetBlobSize();
    flags.picture = m_blob.empty() ? 0 : 1;
    FieldWriter io(ar);
    if (!TransferFields(io, *this, kArchiveTag, flags))
        return 0;

    if (m_longText) {
        // A byte a character in the file, and the terminator.
        const int16_t n = static_cast<int16_t>(CountCharacters(*m_longText) + 1);
        if (!ar.WriteShort(&n) || !ar.WriteText(*m_longText, n))
            return 0;
    }
    if (!m_blob.empty() && !ar.Write(m_blob.data(), GetBlobSize()))
        return 0;
    if (m_nrConeAngles > 0 && !ar.WriteDoubles(m_coneAngles.data(), m_nrConeAngles))
        return 0;
    if (m_nrPlaneAngles > 0 && !ar.WriteDoubles(m_planeAngles.data(), m_nrPlaneAngles))
        return 0;
    if (HasTable() && !ar.WriteFloats(m_table.data(), static_cast<int32_t>(m_table.size())))
        return 0;
    return 1;
}

int16_t CLumDat::Read(CObjArchive& ar, int16_t tag) {
    if (tag < kFirstArchiveTag || tag > kArchiveTag)
        return 0;
    // Fields a version lacks keep the defaults of a new data set.
    Reset();
    RecordFlags flags;
    FieldReader io(ar);
    if (!TransferFields(io, *this, tag, flags))
        return 0;
    ClearDerivedValues();
    if (!ReadTrailingParts(ar, flags))
        return 0;
    // The lamp flux, when given, within the description page's range (-1
    // stays "not given"): a flux below 0 would leave the luminaire without
    // light, one of 1e30 lm would light the room with it. Not an edit of the
    // data set.
    if (HasLampFlux()) {
        const float held = std::clamp(m_v.lampFlux, 0.0f, kMaxLampFluxLm);
        ar.NoteReadChange(this, "lum_dat.lamp_flux", held != m_v.lampFlux);
        m_v.lampFlux = held;
    }
    // The power, when given, within what every way in gives (-1 stays "not
    // given"): one below 0 reads as 0, and a damaged record's 1e30 W as the
    // largest a luminaire may draw rather than an energy cost of 1e31 a
    // year. Not an edit of the data set. (A float that is no finite number
    // fails the read of its field.)
    if (HasPowerConsumption()) {
        const float held = std::clamp(m_v.powerConsumption, 0.0f, kMaxLuminairePowerW);
        ar.NoteReadChange(this, "lum_dat.power_consumption", held != m_v.powerConsumption);
        m_v.powerConsumption = held;
    }
    // A stored table is checked as one from a file or the database is: a
    // damaged record (absurd intensities, a housing of a kilometre) fails the
    // read rather than light a room with it.
    if (HasTable() && FindPhotometryFault(*this))
        return 0;
    if (m_v.fromDatabase == 0) {
        // Flux codes of file-based data sets always come from the table. The
        // recomputation is not an edit: the stored modified flag stays.
        const int16_t modified = m_v.modified;
        InvalidateDerived();
        ComputeCIECodes();
        m_v.modified = modified;
    }
    return 1;
}

int16_t CLumDat::ReadTrailingParts(CObjArchive& ar, const RecordFlags& flags) {
    const int16_t nc = m_nrConeAngles, np = m_nrPlaneAngles;
    // Counts are -1 (not given), 0 or a number of angles whose arrays
    // follow; a table follows whenever both counts are above 0.
    if (nc < kNotGivenInt || np < kNotGivenInt)
        return 0;
    if ((nc > 0 && !flags.cones) || (np > 0 && !flags.planes) || (nc > 0 && np > 0 && !flags.table))
        return 0;

    if (flags.longText) {
        int16_t stored = 0;
        if (!ar.ReadShort(&stored))
            return 0;
        // Length plus terminator, taken as unsigned.
        const int32_t n = static_cast<uint16_t>(stored);
        if (n == 0 || n > ar.GetRemaining())
            return 0;
        std::string text;
        if (!ar.ReadText(text, n, static_cast<int32_t>(kMaxLongText)))
            return 0;
        m_longText = std::move(text);
    }
    if (flags.picture) {
        const uint32_t size = static_cast<uint32_t>(flags.pictureSize);
        if (size > static_cast<uint32_t>(ar.GetRemaining()))
            return 0;
        m_blob.resize(size);
        if (!ar.Read(m_blob.data(), static_cast<int32_t>(size)))
            return 0;
    }
    if (nc <= 0 && np <= 0)
        return 1;

    const int64_t cones = nc > 0 ? nc : 0, planes = np > 0 ? np : 0;
    const int64_t bytes = 8 * cones + 8 * planes + 4 * cones * planes;
    if (bytes > ar.GetRemaining())
        return 0;
    AllocateTable(nc, np);
    if (nc > 0 && !ar.ReadDoubles(m_coneAngles.data(), nc))
        return 0;
    if (np > 0 && !ar.ReadDoubles(m_planeAngles.data(), np))
        return 0;
    if (HasTable() && !ar.ReadFloats(m_table.data(), static_cast<int32_t>(m_table.size())))
        return 0;
    // Unsorted or repeated angles would break the lookup's search and
    // divide by zero in its interpolation.
    if (!HasValidAngles())
        return 0;
    UpdateAngleSteps();
    return 1;
}

//-----------------------------------------------------------------------------
// The report-layout record: date format, language and 29 switches, of which
// older versions store fewer, with the corrections each version needs.
//-----------------------------------------------------------------------------
#include "model/rep_layout.h"

#include <algorithm>

#include "base/obj_archive.h"

namespace {

// Width of the date-format field: the code and 11 reserved bytes.
constexpr int32_t kDateFormatFieldBytes = 12;
// Width of the language field.
constexpr int32_t kLanguageFieldBytes = 4;

// The defaults in record order.
constexpr int16_t kDefaultSwitches[CRepLayout::kSwitchCount] = {
    0, 1, 0, 1, 1, 0, 0, 0, 0, kDiagramPolar, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0,
    0, 0, 0, 0, 0, 0, 1, 0, 0,
};

// What each version stores and corrects.
struct VersionLayout {
    int16_t tag;
    // Switches stored from the first on.
    int count;
    // The Imax85 switch (25th) is missing from the stored ones.
    bool noImax85;
    // Installation data becomes 0.
    bool clearInstallationData;
    // Diagram type becomes 1 whatever was read (else only when it read 0).
    bool forcePolar;
    // Obtrusive light and both ULR switches become 0.
    bool clearObtrusive;
};

constexpr VersionLayout kVersions[] = {
    {6801, 11, false, true, true, true},   {6802, 11, false, false, true, true},
    {6803, 19, false, false, false, true}, {6804, 25, true, false, false, true},
    {6805, 26, false, false, false, true}, {6806, 29, false, false, false, false},
};

} // namespace

CRepLayout& CRepLayout::operator=(const CRepLayout& other) {
    if (this != &other) {
        Reset();
        Copy(other);
    }
    return *this;
}

void CRepLayout::Reset() {
    m_dateFormat = static_cast<uint8_t>(DateFormat::DayMonthYear);
    m_language.clear();
    std::copy(std::begin(kDefaultSwitches), std::end(kDefaultSwitches), m_switches);
}

void CRepLayout::Copy(const CRepLayout& other) {
    if (this == &other)
        return;
    m_dateFormat = other.m_dateFormat;
    SetLanguage(other.m_language);
    std::copy(std::begin(other.m_switches), std::end(other.m_switches), m_switches);
}

const char* CRepLayout::GetDatePattern() const {
    return m_dateFormat == static_cast<uint8_t>(DateFormat::MonthDayYear) ? "%m-%d-%Y" : "%d-%m-%Y";
}

bool CRepLayout::IsEqual(const CRepLayout& other) const {
    return m_dateFormat == other.m_dateFormat && m_language == other.m_language &&
           std::equal(std::begin(m_switches), std::end(m_switches), other.m_switches);
}

int16_t CRepLayout::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    const VersionLayout* version = nullptr;
    for (const VersionLayout& v : kVersions)
        if (v.tag == tag)
            version = &v;
    if (!version)
        return 0;
    uint8_t dateField[kDateFormatFieldBytes];
    if (!ar.Read(dateField, kDateFormatFieldBytes) ||
        !ar.ReadText(m_language, kLanguageFieldBytes, kReportLanguageLength))
        return 0;
    m_dateFormat = dateField[0];
    for (int i = 0; i < version->count; ++i) {
        const int target = version->noImax85 && i >= kImax85 ? i + 1 : i;
        if (!ar.ReadShort(&m_switches[target]))
            return 0;
    }
    if (version->clearInstallationData)
        m_switches[kInstallationData] = 0;
    if (version->forcePolar || m_switches[kDiagramType] == 0)
        m_switches[kDiagramType] = kDiagramPolar;
    if (version->clearObtrusive)
        m_switches[kShowObtrusiveLight] = m_switches[kShowULRInstallation] =
            m_switches[kShowULRLuminaire] = 0;
    return 1;
}

int16_t CRepLayout::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    uint8_t dateField[kDateFormatFieldBytes] = {m_dateFormat};
    if (!ar.Write(dateField, kDateFormatFieldBytes) ||
        !ar.WriteText(m_language, kLanguageFieldBytes))
        return 0;
    for (int16_t value : m_switches)
        if (!ar.WriteShort(&value))
            return 0;
    return 1;
}

//-----------------------------------------------------------------------------
// The project-information record of every version, with the company block
// inline (5901) or as an address record (later), and the remarks.
//-----------------------------------------------------------------------------
#include "model/proj_info.h"

#include "base/text_encoding.h"

#include "base/obj_archive.h"

namespace {

// Record widths: the member's length and a terminator.
constexpr int32_t kTextField = kProjInfoTextLength + 1;
constexpr int32_t kCodeField = kProjInfoCodeLength + 1;
constexpr int32_t kCustomerCodeField = kProjInfoCustomerCodeLength + 1;
// Versions 5901 and 5902 store 13 bytes of the customer code.
constexpr int32_t kOldCustomerCodeField = 13;
// The newest version this reader knows; later ones of the class read alike.
constexpr int16_t kLastTagOfClass = 5999;

// The inline company block of 5901, in record order: the field widths.
struct InlineField {
    void (CAddress::*set)(const std::string&);
    int32_t width;
};
constexpr InlineField kInlineCompany[] = {
    {&CAddress::SetName, 41},         {&CAddress::SetAddressLine1, 41},
    {&CAddress::SetAddressLine2, 41}, {&CAddress::SetAddressLine3, 11},
    {&CAddress::SetAddressLine4, 41}, {&CAddress::SetAddressLine5, 41},
    {&CAddress::SetTelex, 16},        {&CAddress::SetFax, 16},
    {&CAddress::SetTelephone, 16},    {&CAddress::SetEmail, 31},
};
// The reserved byte after the inline company.
constexpr int32_t kInlineReserved = 1;

} // namespace

void CProjInfo::Copy(const CProjInfo& other) {
    if (this == &other)
        return;
    m_name = other.m_name;
    m_subname = other.m_subname;
    m_code = other.m_code;
    m_customerName = other.m_customerName;
    m_customerCode = other.m_customerCode;
    m_designer = other.m_designer;
    m_customerRepresentative = other.m_customerRepresentative;
    m_remarks = other.m_remarks;
    m_date = other.m_date;
    m_company.Copy(other.m_company);
}

bool CProjInfo::IsEqual(const CProjInfo& other) const {
    return m_name == other.m_name && m_subname == other.m_subname && m_code == other.m_code &&
           m_customerName == other.m_customerName && m_customerCode == other.m_customerCode &&
           m_designer == other.m_designer &&
           m_customerRepresentative == other.m_customerRepresentative &&
           m_remarks == other.m_remarks && m_date == other.m_date &&
           m_company.IsEqual(other.m_company);
}

int16_t CProjInfo::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    // Later versions of this record read like the newest known one; a tag
    // of another class is no version of it.
    if (tag < kArchiveTagOldest || tag > kLastTagOfClass)
        return 0;
    const int32_t customerCodeField = tag <= 5902 ? kOldCustomerCodeField : kCustomerCodeField;
    int32_t hasRemarks = 0;
    if (!ar.ReadText(m_name, kTextField, kProjInfoTextLength) ||
        !ar.ReadText(m_subname, kTextField, kProjInfoTextLength) ||
        !ar.ReadText(m_code, kCodeField, kProjInfoCodeLength) ||
        !ar.ReadText(m_customerName, kTextField, kProjInfoTextLength) ||
        !ar.ReadText(m_customerCode, customerCodeField, kProjInfoCustomerCodeLength) ||
        !ar.ReadText(m_designer, kTextField, kProjInfoTextLength))
        return 0;
    m_customerRepresentative.clear();
    if (tag >= kArchiveTag &&
        !ar.ReadText(m_customerRepresentative, kTextField, kProjInfoTextLength))
        return 0;
    int32_t date = 0;
    if (!ar.ReadLong(&hasRemarks) || !ar.ReadLong(&date))
        return 0;
    m_date = static_cast<uint32_t>(date);
    if (!(tag == kArchiveTagOldest ? ReadInlineCompany(ar) : m_company.Read(ar)))
        return 0;
    m_remarks.clear();
    return hasRemarks == 0 || ReadRemarks(ar);
}

int16_t CProjInfo::ReadInlineCompany(CObjArchive& ar) {
    std::string text;
    for (const InlineField& f : kInlineCompany) {
        if (!ar.ReadText(text, f.width, f.width))
            return 0;
        (m_company.*f.set)(text);
    }
    return ar.Skip(kInlineReserved);
}

// The length L (text and terminator, unsigned 16-bit), then L bytes. A
// length of 0 or beyond the image fails.
int16_t CProjInfo::ReadRemarks(CObjArchive& ar) {
    int16_t stored = 0;
    if (!ar.ReadShort(&stored))
        return 0;
    const int32_t length = static_cast<uint16_t>(stored);
    if (length < 1 || length > ar.GetRemaining())
        return 0;
    std::string text;
    if (!ar.ReadText(text, length, length))
        return 0;
    SetRemarks(text);
    return 1;
}

int16_t CProjInfo::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    const int32_t hasRemarks = HasRemarks() ? 1 : 0;
    const int32_t date = static_cast<int32_t>(static_cast<uint32_t>(m_date));
    if (!ar.WriteText(m_name, kTextField) || !ar.WriteText(m_subname, kTextField) ||
        !ar.WriteText(m_code, kCodeField) || !ar.WriteText(m_customerName, kTextField) ||
        !ar.WriteText(m_customerCode, kCustomerCodeField) ||
        !ar.WriteText(m_designer, kTextField) ||
        !ar.WriteText(m_customerRepresentative, kTextField) || !ar.WriteLong(&hasRemarks) ||
        !ar.WriteLong(&date) || !m_company.Write(ar))
        return 0;
    if (!hasRemarks)
        return 1;
    // SetRemarks keeps them within 32766 characters, a byte each in the
    // file: the length with its terminator fits the 16-bit field.
    const int16_t length = static_cast<int16_t>(CountCharacters(m_remarks) + 1);
    return ar.WriteShort(&length) && ar.WriteText(m_remarks, length);
}

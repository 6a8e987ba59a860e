//-----------------------------------------------------------------------------
// Address records of every version and the company record files.
//-----------------------------------------------------------------------------
#include "model/address.h"

#include <istream>
#include <optional>
#include <ostream>

#include "base/obj_archive.h"
#include "base/text_encoding.h"
#include "base/text_field.h"

namespace {

// Record widths of the texts (member length and terminator).
constexpr int32_t kTextField = kAddressTextLength + 1;
constexpr int32_t kEmailField = kAddressEmailLength + 1;
// Narrower fields of older versions.
constexpr int32_t kShortLine3Field = 11;
constexpr int32_t kShortPhoneField = 16;
// 5801 lays 161 bytes over lines 4 and 5, the telex and the fax's first 38.
constexpr int32_t kOldestFaxField = 38;

// Lines of a company record file and the most characters kept of a line.
constexpr int kVignetteLines = 10;
constexpr size_t kVignetteLineChars = 129;

// Field widths of a version, in record order from address line 3 on; 0 for
// a field the version does not store.
struct AddressWidths {
    int32_t line3, line4, line5, telex, fax, telephone, email;
};

AddressWidths WidthsOf(int16_t tag) {
    switch (tag) {
    case 5801:
        return {kShortLine3Field, kTextField, kTextField, kTextField, kOldestFaxField, 0, 0};
    case 5802:
        return {kTextField,       kTextField,       kTextField, kShortPhoneField,
                kShortPhoneField, kShortPhoneField, 31};
    case 5803:
        return {kTextField,       kTextField,       kTextField, kShortPhoneField,
                kShortPhoneField, kShortPhoneField, 41};
    case 5804:
        return {kTextField,       kTextField,       kTextField, kShortPhoneField,
                kShortPhoneField, kShortPhoneField, kEmailField};
    default:
        return {kTextField, kTextField, kTextField, kTextField,
                kTextField, kTextField, kEmailField};
    }
}

int16_t ReadField(CObjArchive& ar, std::string& text, int32_t width, int length) {
    if (width == 0)
        return 1;
    return ar.ReadText(text, width, length);
}

// One line without its line end (LF, or CR LF), its characters after the
// first kVignetteLineChars skipped: the whole line is consumed, so a long
// line never spills into the next, and no more is held than a field takes.
// False when the file ends before any character.
bool ReadVignetteLine(std::istream& file, std::string& line) {
    using Traits = std::char_traits<char>;
    line.clear();
    if (file.peek() == Traits::eof())
        return false;
    bool cut = false;
    for (;;) {
        const int c = file.get();
        if (c == Traits::eof() || c == '\n')
            break;
        if (line.size() < kVignetteLineChars + 1)
            line.push_back(static_cast<char>(c));
        else
            cut = true;
    }
    // The CR of a CR LF; kept one character beyond the width so that it is
    // seen even on a line of exactly the width.
    if (!cut && !line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > kVignetteLineChars)
        line.resize(kVignetteLineChars);
    return true;
}

bool HoldsLineEnd(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

void CAddress::Clear() {
    *this = CAddress();
}

bool CAddress::IsEqual(const CAddress& other) const {
    for (int i = 0; i < 5; ++i)
        if (m_lines[i] != other.m_lines[i])
            return false;
    return m_name == other.m_name && m_telex == other.m_telex && m_fax == other.m_fax &&
           m_telephone == other.m_telephone && m_email == other.m_email;
}

const std::string& CAddress::GetAddressLine(int line) const {
    static const std::string kNone;
    return line >= 1 && line <= 5 ? m_lines[line - 1] : kNone;
}

int16_t CAddress::Read(CObjArchive& ar) {
    const int16_t tag = ar.ReadObjectHeader(this);
    if (tag < kArchiveTagOldest || tag > kArchiveTag)
        return 0;
    // Texts an older version does not store are empty.
    Clear();
    const AddressWidths w = WidthsOf(tag);
    return ReadField(ar, m_name, kTextField, kAddressTextLength) &&
           ReadField(ar, m_lines[0], kTextField, kAddressTextLength) &&
           ReadField(ar, m_lines[1], kTextField, kAddressTextLength) &&
           ReadField(ar, m_lines[2], w.line3, kAddressTextLength) &&
           ReadField(ar, m_lines[3], w.line4, kAddressTextLength) &&
           ReadField(ar, m_lines[4], w.line5, kAddressTextLength) &&
           ReadField(ar, m_telex, w.telex, kAddressTextLength) &&
           ReadField(ar, m_fax, w.fax, kAddressTextLength) &&
           ReadField(ar, m_telephone, w.telephone, kAddressTextLength) &&
           ReadField(ar, m_email, w.email, kAddressEmailLength);
}

int16_t CAddress::Write(CObjArchive& ar) const {
    int16_t written = 0;
    if (!ar.WriteObjectHeader(this, kArchiveTag, written))
        return 0;
    if (written)
        return 1;
    return ar.WriteText(m_name, kTextField) && ar.WriteText(m_lines[0], kTextField) &&
           ar.WriteText(m_lines[1], kTextField) && ar.WriteText(m_lines[2], kTextField) &&
           ar.WriteText(m_lines[3], kTextField) && ar.WriteText(m_lines[4], kTextField) &&
           ar.WriteText(m_telex, kTextField) && ar.WriteText(m_fax, kTextField) &&
           ar.WriteText(m_telephone, kTextField) && ar.WriteText(m_email, kEmailField);
}

int16_t CAddress::ReadVignette(std::istream& file) {
    Clear();
    std::string* const targets[kVignetteLines] = {
        &m_name,     &m_lines[0],  &m_lines[1], &m_lines[2], &m_lines[3],
        &m_lines[4], &m_telephone, &m_fax,      &m_telex,    &m_email};
    std::string line;
    for (int i = 0; i < kVignetteLines; ++i) {
        if (!ReadVignetteLine(file, line))
            return 0;
        *targets[i] = CutText(Utf8FromWindows1252(line),
                              i == kVignetteLines - 1 ? kAddressEmailLength : kAddressTextLength);
    }
    return 1;
}

int16_t CAddress::WriteVignette(std::ostream& file) const {
    const std::string* const texts[kVignetteLines] = {
        &m_name,     &m_lines[0],  &m_lines[1], &m_lines[2], &m_lines[3],
        &m_lines[4], &m_telephone, &m_fax,      &m_telex,    &m_email};
    std::string bytes;
    for (const std::string* text : texts) {
        const std::optional<std::string> stored = Windows1252FromUtf8(*text);
        if (HoldsLineEnd(*text) || !stored)
            return 0;
        bytes += *stored + "\r\n";
    }
    file << bytes;
    return file ? 1 : 0;
}

std::string CAddress::UnstorableText() const {
    for (const std::string* text : {&m_name, &m_lines[0], &m_lines[1], &m_lines[2], &m_lines[3],
                                    &m_lines[4], &m_telephone, &m_fax, &m_telex, &m_email})
        if (!Windows1252FromUtf8(*text))
            return *text;
    return {};
}

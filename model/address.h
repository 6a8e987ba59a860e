//-----------------------------------------------------------------------------
// A company (or designer) address: ten texts, kept in the project
// information and in the defaults for new projects, and in company record
// files (".vig", ten plain text lines) that users keep and exchange.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "base/text_field.h"

class CObjArchive;

// Longest text of an address; the e-mail may be longer.
constexpr int kAddressTextLength = 40;
constexpr int kAddressEmailLength = 129;

class CAddress {
public:
    static constexpr int16_t kArchiveTag = 5805;
    static constexpr int16_t kArchiveTagOldest = 5801;

    // Empties all ten texts.
    void Clear();
    // All ten texts of the other address.
    void Copy(const CAddress& other) { *this = other; }
    bool IsEqual(const CAddress& other) const;

    // Each setter keeps at most 40 characters (129 for the e-mail).
    void SetName(const std::string& text) { m_name = CutText(text, kAddressTextLength); }
    void SetAddressLine1(const std::string& text) {
        m_lines[0] = CutText(text, kAddressTextLength);
    }
    void SetAddressLine2(const std::string& text) {
        m_lines[1] = CutText(text, kAddressTextLength);
    }
    void SetAddressLine3(const std::string& text) {
        m_lines[2] = CutText(text, kAddressTextLength);
    }
    void SetAddressLine4(const std::string& text) {
        m_lines[3] = CutText(text, kAddressTextLength);
    }
    void SetAddressLine5(const std::string& text) {
        m_lines[4] = CutText(text, kAddressTextLength);
    }
    void SetTelex(const std::string& text) { m_telex = CutText(text, kAddressTextLength); }
    void SetFax(const std::string& text) { m_fax = CutText(text, kAddressTextLength); }
    void SetTelephone(const std::string& text) { m_telephone = CutText(text, kAddressTextLength); }
    void SetEmail(const std::string& text) { m_email = CutText(text, kAddressEmailLength); }

    const std::string& GetName() const { return m_name; }
    // Line 1 to 5; an empty text for any other number.
    const std::string& GetAddressLine(int line) const;
    const std::string& GetTelex() const { return m_telex; }
    const std::string& GetFax() const { return m_fax; }
    const std::string& GetTelephone() const { return m_telephone; }
    const std::string& GetEmail() const { return m_email; }

    // The record with its header (5801 to 5805); 5805 is written. Texts a
    // version does not store read empty.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

    // A company record file: ten lines (name, address lines 1 to 5,
    // telephone, fax, telex, e-mail), each ended by CR LF or LF. Every line
    // is read whole and its text cut to its member's length; a longer line
    // never continues into the next field. The file is Windows-1252; the
    // texts are UTF-8 in memory. 1 when ten lines were
    // read (further lines are not read); 0 when the file ends first, keeping
    // the texts read so far.
    [[nodiscard]] int16_t ReadVignette(std::istream& file);
    // Writes the ten texts in file order, in Windows-1252, each ended by
    // CR LF. 0, writing nothing, when a text holds a line end (the file
    // would read back shifted) or a character that code page lacks
    // (UnstorableText names it); 0 at a failed write; 1 otherwise.
    [[nodiscard]] int16_t WriteVignette(std::ostream& file) const;
    // The first text a company record file cannot hold, empty when none.
    std::string UnstorableText() const;

private:
    std::string m_name;
    std::string m_lines[5];
    std::string m_telex;
    std::string m_fax;
    std::string m_telephone;
    std::string m_email;
};

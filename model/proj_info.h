//-----------------------------------------------------------------------------
// Project information: name, subname, code and date of the project, the
// customer, the designer, free remarks and the company block. The report
// prints it on the title page and in the page header.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <string>

#include "base/text_field.h"
#include "model/address.h"

class CObjArchive;

// Longest texts of the project information.
constexpr int kProjInfoTextLength = 40;
constexpr int kProjInfoCodeLength = 20;
constexpr int kProjInfoCustomerCodeLength = 24;
// Longest remarks: the record stores their length and terminator in 16
// bits, read as a signed value by older readers.
constexpr int kProjInfoRemarksLength = 32766;

class CProjInfo {
public:
    static constexpr int16_t kArchiveTag = 5904;
    static constexpr int16_t kArchiveTagOldest = 5901;

    CProjInfo() = default;
    CProjInfo(const CProjInfo& other) { Copy(other); }
    CProjInfo& operator=(const CProjInfo& other) {
        Copy(other);
        return *this;
    }

    // Every text, the date, the company and the remarks.
    void Copy(const CProjInfo& other);
    bool IsEqual(const CProjInfo& other) const;

    const std::string& GetName() const { return m_name; }
    const std::string& GetSubname() const { return m_subname; }
    const std::string& GetCode() const { return m_code; }
    const std::string& GetCustomerName() const { return m_customerName; }
    const std::string& GetCustomerCode() const { return m_customerCode; }
    const std::string& GetDesigner() const { return m_designer; }
    const std::string& GetCustomerRepresentative() const { return m_customerRepresentative; }
    // Each setter keeps at most the member's length: 40 characters, 20 for
    // the code, 24 for the customer code.
    void SetName(const std::string& text) { m_name = CutText(text, kProjInfoTextLength); }
    void SetSubname(const std::string& text) { m_subname = CutText(text, kProjInfoTextLength); }
    void SetCode(const std::string& text) { m_code = CutText(text, kProjInfoCodeLength); }
    void SetCustomerName(const std::string& text) {
        m_customerName = CutText(text, kProjInfoTextLength);
    }
    void SetCustomerCode(const std::string& text) {
        m_customerCode = CutText(text, kProjInfoCustomerCodeLength);
    }
    void SetDesigner(const std::string& text) { m_designer = CutText(text, kProjInfoTextLength); }
    void SetCustomerRepresentative(const std::string& text) {
        m_customerRepresentative = CutText(text, kProjInfoTextLength);
    }

    // Empty when there are none.
    const std::string& GetRemarks() const { return m_remarks; }
    bool HasRemarks() const { return !m_remarks.empty(); }
    // Keeps at most 32766 characters, so that the record can hold them.
    void SetRemarks(const std::string& text) { m_remarks = CutText(text, kProjInfoRemarksLength); }

    // Seconds since 1 January 1970; 0 when not set (the report then prints
    // the current date). The record holds it as an unsigned 32-bit count,
    // good to the year 2106 and the same bytes as a signed count before 2038.
    int64_t GetDate() const { return m_date; }
    void SetDate(int64_t date) { m_date = date; }

    const CAddress& GetCompany() const { return m_company; }
    void SetCompany(const CAddress& company) { m_company.Copy(company); }

    // The record with its header: 5901 to 5904, later versions of the record
    // (up to 5999) read like 5904; 5904 is written.
    [[nodiscard]] int16_t Read(CObjArchive& ar);
    [[nodiscard]] int16_t Write(CObjArchive& ar) const;

private:
    [[nodiscard]] int16_t ReadInlineCompany(CObjArchive& ar);
    [[nodiscard]] int16_t ReadRemarks(CObjArchive& ar);

    std::string m_name;
    std::string m_subname;
    std::string m_code;
    std::string m_customerName;
    std::string m_customerCode;
    std::string m_designer;
    std::string m_customerRepresentative;
    std::string m_remarks;
    int64_t m_date = 0;
    CAddress m_company;
};

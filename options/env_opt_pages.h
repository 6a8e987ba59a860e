//-----------------------------------------------------------------------------
// The pages of the environment options sheet: the folders the program works
// with, the luminaire database file, and two general preferences. Each page
// keeps the values it edits; the sheet writes them on OK.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "controls/orv_property_page.h"
#include "options/env_opt_services.h"
#include "platform/button.h"
#include "platform/edit.h"

// A folder value as the program keeps it: empty stays empty, a relative
// path is taken from the current folder and made absolute. Empty when the
// value is not a folder that can be entered.
std::string CheckedFolder(const std::string& value);

class CEnvOptDirPage : public COrvPropertyPage {
public:
    static constexpr UINT kTemplateId = 9001;
    // The rows: project, luminaire files, company records, R-tables,
    // requirements.
    enum Row { kProject, kLuminaireFiles, kCompanyRecords, kRTables, kRequirements, kRowCount };
    static constexpr std::array<int, kRowCount> kEditIds = {9004, 9003, 9006, 9005, 9018};
    static constexpr std::array<int, kRowCount> kBrowseIds = {9008, 9007, 9010, 9009, 9019};
    // The message for a folder that cannot be entered.
    static constexpr int kFolderMessage = 178;

    explicit CEnvOptDirPage(const EnvOptEdition& edition);

    BOOL OnInitDialog() override;
    // Each offered non-empty folder must be one that can be entered; it is
    // kept as an absolute path. The first that is not shows message 178.
    BOOL OnKillActive() override;

    bool Offered(int row) const;
    CString& Value(int row) { return m_values[static_cast<std::size_t>(row)]; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Browse(int row);

    EnvOptEdition m_edition;
    std::array<CString, kRowCount> m_values;
    std::array<CEdit, kRowCount> m_edits;
};

class CEnvOptDBPage : public COrvPropertyPage {
public:
    static constexpr UINT kTemplateId = 9000;
    static constexpr int kPathId = 9000;
    static constexpr int kBrowseId = 9001;
    // The message for a database file that does not exist.
    static constexpr int kMissingMessage = 87;

    explicit CEnvOptDBPage(std::function<bool(CString& path)> browse);

    BOOL OnInitDialog() override;
    // An empty path or one that exists.
    BOOL OnKillActive() override;

    CString& Value() { return m_value; }
    void OnBrowse();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::function<bool(CString& path)> m_browse;
    CString m_value;
    CEdit m_edit;
};

class CEnvOptGeneralPage : public COrvPropertyPage {
public:
    static constexpr UINT kTemplateId = 9002;
    static constexpr int kConfirmId = 9015;
    static constexpr int kReciprocalId = 9017;

    CEnvOptGeneralPage();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    int16_t m_confirm = 0;
    int16_t m_reciprocal = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CButton m_confirmCheck;
    CButton m_reciprocalCheck;
};

//-----------------------------------------------------------------------------
// The first dialog of a database run: shows the database file, lets the
// designer choose a brand and application areas, and opens the dialog that
// adds products of them. Browse switches to another database file for this
// run; Download opens the maker's download page in the web browser.
//-----------------------------------------------------------------------------
#pragma once

#include <string>
#include <vector>

#include "controls/orv_combo_box.h"
#include "controls/orv_dialog.h"
#include "controls/orv_list_box.h"

class COrvDatabase;
class CVexLuminaireTypeSelector;

inline constexpr int kMessageDownloadFailed = 314;

class CVexSelectApplicationAreaDialog : public COrvDialog {
public:
    static constexpr UINT kTemplateId = 24000;
    static constexpr int kBrands = 46000, kPath = 46001, kAreaGroup = 46002, kAreas = 46003;
    static constexpr int kClose = 46004, kOpen = 46005, kBrowse = 46006, kSelectAll = 46007;
    static constexpr int kDatabaseGroup = 46103, kBrandGroup = 46104, kDownload = 46107;
    // Modes: the add dialog that Open shows.
    static constexpr int kModeMany = 2, kModeOne = 3;
    // The per-machine settings of the download address.
    static constexpr const char* kSettingsKey = "SOFTWARE\\Zandral\\Orvalite General";

    // The path and the database are the caller's and outlive the dialog;
    // the database is closed when the dialog goes.
    CVexSelectApplicationAreaDialog(std::string& path, COrvDatabase& database, CWnd* parent,
                                    CVexLuminaireTypeSelector* selector, int mode);
    ~CVexSelectApplicationAreaDialog() override;

    const std::string& GetDownloadAddress() const { return m_downloadAddress; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    void Refresh();
    void BuildDownloadAddress();
    void FillBrands();
    void FillAreas();
    // Both lists filled; a database error empties the dialog with message 160.
    void FillLists();
    void UpdateButtons();
    void ClearAll();
    std::string SelectedBrandCode() const;
    std::vector<std::string> SelectedAreaCodes() const;
    void OnSelectAll();
    void OnOpen();
    void OnBrowse();
    void OnDownload();

    std::string& m_path;
    COrvDatabase& m_database;
    CVexLuminaireTypeSelector* m_selector;
    int m_mode;
    bool m_autoOpen;
    std::string m_language;
    std::string m_downloadAddress;
    bool m_downloadHidden = false;
    // The codes behind the list entries (each entry's value is its index).
    std::vector<std::string> m_brandCodes;
    std::vector<std::string> m_areaCodes;

    COrvComboBox m_brands;
    COrvListBox m_areas;
};

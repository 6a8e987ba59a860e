//-----------------------------------------------------------------------------
// What the report setup sheet needs of the program's edition, and the
// fourteen report components it lists: their codes, list texts and the
// switches of the report settings they stand for.
//-----------------------------------------------------------------------------
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CRepLayout;

// Component codes 1 to 14, in the order the lists show them.
constexpr int kRepComponentCount = 14;

struct RepSetupEdition {
    // Which component codes the edition offers (index = code, 0 unused).
    std::array<bool, kRepComponentCount + 1> components{};
    // The Imax check boxes and the obtrusive-light group of the layout page.
    bool imaxGroup = false;
    bool obtrusiveLightGroup = false;
    // The report language list is made of the files
    // "<editionCode>_<language>.RPT" in this folder.
    std::string editionCode;
    std::filesystem::path programFolder;
};

// The dialog text of the component's list entry; 0 outside 1 to 14.
int RepComponentText(int code);
// The component's switch in the settings; 0 outside 1 to 14.
int16_t GetRepComponentSwitch(const CRepLayout& layout, int code);
// Sets the component's switch; codes outside 1 to 14 change nothing.
void SetRepComponentSwitch(CRepLayout& layout, int code, int16_t on);

// The report languages the folder offers: of each regular file named
// "<editionCode>_<code>.RPT" (name and extension in any case), the code
// between the first '_' and the first '.', upper-cased, in folder order.
// Only codes whose first three characters are letters are listed (only
// those can be stored and looked up again); each code once.
std::vector<std::string> ListReportLanguages(const std::filesystem::path& folder,
                                             const std::string& editionCode);

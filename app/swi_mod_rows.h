//-----------------------------------------------------------------------------
// The rows the switching modes dialog edits: each stands for a switching
// mode of the project, for a duplicate of one, or for a new mode, with the
// name, luminaire count and dimming range the dialog shows.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSwiMod;

struct CSwiModDlgData {
    // The project's mode; null for a row added in the dialog.
    CSwiMod* mode = nullptr;
    // The mode a duplicated row was made from; else null.
    CSwiMod* source = nullptr;
    std::string name;
    int32_t lumCount = 0;
    float lowestLevel = 0.0f;
    float highestLevel = 1.0f;
    // Set when the lowest level was changed: it then applies to every member.
    int16_t levelsChanged = 0;
};

class CSwiModDlgList {
public:
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    CSwiModDlgData& At(int i) { return *m_rows[static_cast<size_t>(i)]; }
    const CSwiModDlgData& At(int i) const { return *m_rows[static_cast<size_t>(i)]; }
    CSwiModDlgData& Add(std::unique_ptr<CSwiModDlgData> row);
    void RemoveAt(int i);
    // The row's mode, or for a duplicate without one yet its source.
    CSwiMod* GetMember(int i) const;
    // True when some row's member (see GetMember) is the mode.
    bool Contains(const CSwiMod* mode) const;

private:
    std::vector<std::unique_ptr<CSwiModDlgData>> m_rows;
};

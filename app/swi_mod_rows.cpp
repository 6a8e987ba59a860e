//-----------------------------------------------------------------------------
// The switching modes dialog's rows.
//-----------------------------------------------------------------------------
#include "app/swi_mod_rows.h"

CSwiModDlgData& CSwiModDlgList::Add(std::unique_ptr<CSwiModDlgData> row) {
    m_rows.push_back(std::move(row));
    return *m_rows.back();
}

void CSwiModDlgList::RemoveAt(int i) {
    if (i >= 0 && i < GetCount())
        m_rows.erase(m_rows.begin() + i);
}

CSwiMod* CSwiModDlgList::GetMember(int i) const {
    if (i < 0 || i >= GetCount())
        return nullptr;
    const CSwiModDlgData& row = *m_rows[static_cast<size_t>(i)];
    return row.mode ? row.mode : row.source;
}

bool CSwiModDlgList::Contains(const CSwiMod* mode) const {
    for (int i = 0; i < GetCount(); ++i)
        if (GetMember(i) == mode)
            return true;
    return false;
}

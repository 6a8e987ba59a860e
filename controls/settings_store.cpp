//-----------------------------------------------------------------------------
// The settings in memory.
//-----------------------------------------------------------------------------
#include "controls/settings_store.h"

CString CMemorySettingsStore::GetString(RegRoot root, const CString& subKey, const CString& name,
                                        const CString& defaultText) const {
    const auto it = m_strings.find({root, subKey, name});
    return it == m_strings.end() ? defaultText : it->second;
}

bool CMemorySettingsStore::SetString(RegRoot root, const CString& subKey, const CString& name,
                                     const CString& text) {
    m_keys.insert({root, subKey});
    m_dwords.erase({root, subKey, name});
    m_binaries.erase({root, subKey, name});
    m_strings[{root, subKey, name}] = text;
    return true;
}

DWORD CMemorySettingsStore::GetDword(RegRoot root, const CString& subKey, const CString& name,
                                     DWORD defaultValue) const {
    const auto it = m_dwords.find({root, subKey, name});
    return it == m_dwords.end() ? defaultValue : it->second;
}

void CMemorySettingsStore::SetDword(RegRoot root, const CString& subKey, const CString& name,
                                    DWORD value) {
    m_keys.insert({root, subKey});
    m_strings.erase({root, subKey, name});
    m_binaries.erase({root, subKey, name});
    m_dwords[{root, subKey, name}] = value;
}

bool CMemorySettingsStore::CreateKey(RegRoot root, const CString& subKey) {
    return !m_keys.insert({root, subKey}).second;
}

std::optional<std::vector<uint8_t>>
CMemorySettingsStore::GetBinary(RegRoot root, const CString& subKey, const CString& name) const {
    const auto it = m_binaries.find({root, subKey, name});
    return it == m_binaries.end() ? std::nullopt : std::optional(it->second);
}

void CMemorySettingsStore::SetBinary(RegRoot root, const CString& subKey, const CString& name,
                                     const std::vector<uint8_t>& bytes) {
    if (!m_keys.contains({root, subKey}))
        return;
    m_strings.erase({root, subKey, name});
    m_dwords.erase({root, subKey, name});
    m_binaries[{root, subKey, name}] = bytes;
}

CString CMemorySettingsStore::GetMachineText(const CString& keyPath, const CString& name,
                                             const CString& defaultText) const {
    const auto it = m_machineTexts.find({keyPath, name});
    return it == m_machineTexts.end() ? defaultText : it->second;
}

void CMemorySettingsStore::SetMachineText(const CString& keyPath, const CString& name,
                                          const CString& text) {
    m_machineTexts[{keyPath, name}] = text;
}

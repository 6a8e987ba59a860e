//-----------------------------------------------------------------------------
// The edition the program runs as: its number, its feature flags and its
// texts (title, version, file extension, the names the settings key and the
// requirement files carry). Made once at start-up and never changed; every
// part of the program that depends on the edition is given this object, a
// test makes one of its own.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>

#include "app/edition_flags.h"
#include "platform/strings.h"

class CEdition {
public:
    // An unknown edition: every flag off, no texts.
    CEdition() = default;
    // The edition of that number with its title (the dialog text that names
    // it, known once the text tables are loaded; empty before).
    CEdition(int32_t number, const CString& title);
    // The same edition's texts with other flags (a test's edition).
    CEdition(const CEdition& texts, const EditionFlags& flags);

    int32_t Number() const { return m_number; }
    const EditionFlags& Flags() const { return m_flags; }

    CString Title() const { return m_title; }
    CString Version() const { return m_version; }
    CString YearsText() const { return m_yearsText; }
    // "OVI", "OVA" or "OVR": the text tables' and the project files' code.
    CString Code() const { return m_code; }
    CString ProjectExtension() const { return m_code; }
    CString DocTypeName() const { return m_docTypeName; }
    CString ConfigFileTitle() const { return m_configFileTitle; }
    CString RequirementFileTitle() const { return m_requirementFileTitle; }
    // "Indoor", "Area" or "Road"; empty for an unknown edition.
    CString Name() const;
    static CString ProductName();
    static CString MakerName();
    // The settings key of the edition: "Software\<maker>\<product> <name>\<version>".
    CString SettingsKeyPath() const;

private:
    int32_t m_number = -1;
    EditionFlags m_flags;
    CString m_title;
    CString m_version;
    CString m_yearsText;
    CString m_code;
    CString m_docTypeName;
    CString m_configFileTitle;
    CString m_requirementFileTitle;
};

//-----------------------------------------------------------------------------
// Connects the luminaire database to the program: its messages as message
// boxes (kind 3), its fixed gear and application-area names from the dialog
// text table, and its password from the per-machine settings store.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

class CStringTable;

// Where the database password is kept: a string value of this key of the
// per-machine store. Empty when missing; it is never logged or shown.
inline constexpr const char* kDatabaseSettingsKey = "Software\\Orvalite\\Luminaire Database";
inline constexpr const char* kDatabasePasswordValue = "Database Password";

// The password setting, empty when it is not set.
std::string ReadDatabasePassword();

void InstallLuminaireDbSetup(const CStringTable* dialogTexts);

//-----------------------------------------------------------------------------
// Connects the luminaire database to the program: its messages as message
// boxes (the incomplete shape a warning, the others errors), its fixed gear and application-area
// names from the dialog text table, and its password from the per-machine settings store.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

class CStringTable;
class ISettingsStore;

// Where the database password is kept: a string value of this key of the
// per-machine store. Empty when missing; it is never logged or shown.
inline constexpr const char* kDatabaseSettingsKey = "Software\\Orvalite\\Luminaire Database";
inline constexpr const char* kDatabasePasswordValue = "Database Password";

// The password setting of the machine's settings, empty when it is not set
// or there are no settings.
std::string ReadDatabasePassword(const ISettingsStore* settings);

// The kind of box a message of the database is shown in: a warning
// (kind 2) for an incomplete product shape (message 90), whose product is
// taken all the same; an error (kind 3) for every other.
int LuminaireDbMessageKind(int number);

// settings: where the password is read, as each connection asks for it
// (none: no password); it must outlive the setup.
void InstallLuminaireDbSetup(const CStringTable* dialogTexts, const ISettingsStore* settings);

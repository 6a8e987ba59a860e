#include "selection/luminaire_db_setup.h"

#include <vector>

#include "controls/message.h"
#include "controls/string_table.h"
#include "luminaire_db/db_environment.h"
#include "platform/registry.h"

std::string ReadDatabasePassword() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kDatabaseSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "";
    std::string password;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueEx(key, kDatabasePasswordValue, nullptr, &type, nullptr, &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ && size > 0) {
        std::vector<BYTE> data(size);
        if (RegQueryValueEx(key, kDatabasePasswordValue, nullptr, &type, data.data(), &size) ==
            ERROR_SUCCESS)
            password.assign(reinterpret_cast<const char*>(data.data()), size);
        // The stored string ends with its terminating zero.
        password.resize(password.find('\0') == std::string::npos ? password.size()
                                                                 : password.find('\0'));
    }
    RegCloseKey(key);
    return password;
}

int LuminaireDbMessageKind(int number) {
    // "The shape of the luminaire database product is incomplete ...".
    constexpr int kShapeIncomplete = 90;
    return number == kShapeIncomplete ? kMessageWarning : kMessageError;
}

void InstallLuminaireDbSetup(const CStringTable* dialogTexts) {
    SetDbMessageSink([](int number, const std::string& argument) {
        const int kind = LuminaireDbMessageKind(number);
        if (argument.empty())
            ShowMessage(kind, number);
        else
            ShowMessage(kind, number, argument);
    });
    SetDbTextSource([dialogTexts](int number) {
        return dialogTexts ? dialogTexts->GetText(number) : std::string();
    });
    SetDbPasswordSource(ReadDatabasePassword);
}

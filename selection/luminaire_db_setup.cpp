/*
 * Gives the luminaire database layer three callbacks, for messages, texts and the password, each
 * doing its lookup when called. They keep the two pointers as passed, so the text table, like the
 * settings, must stay alive while they are installed.
 */
#include "selection/luminaire_db_setup.h"

#include "controls/message.h"
#include "controls/settings_store.h"
#include "controls/string_table.h"
#include "luminaire_db/db_environment.h"

std::string ReadDatabasePassword(const ISettingsStore* settings) {
    return settings ? settings->GetMachineText(kDatabaseSettingsKey, kDatabasePasswordValue, "")
                    : std::string();
}

int LuminaireDbMessageKind(int number) {
    // "The shape of the luminaire database product is incomplete ...".
    constexpr int kShapeIncomplete = 90;
    return number == kShapeIncomplete ? kMessageWarning : kMessageError;
}

void InstallLuminaireDbSetup(const CStringTable* dialogTexts, const ISettingsStore* settings) {
    SetDbMessageSink([](int number, const std::string& argument) {
        const int kind = LuminaireDbMessageKind(number);
        // An empty argument counts as none and takes the call without one.
        if (argument.empty())
            ShowMessage(kind, number);
        else
            ShowMessage(kind, number, argument);
    });
    SetDbTextSource([dialogTexts](int number) {
        // Without a text table every number gives an empty text.
        return dialogTexts ? dialogTexts->GetText(number) : std::string();
    });
    SetDbPasswordSource([settings] { return ReadDatabasePassword(settings); });
}

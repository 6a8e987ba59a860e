//-----------------------------------------------------------------------------
// What the luminaire database needs from the program around it, installed at
// start-up: where its messages go, the dialog texts of its fixed gear and
// application-area names, and the database password (a per-machine setting).
// Without an installation messages go to standard error, texts are empty
// and the password is empty.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>

// Messages of the connection (kind 3, a warning): the file cannot be opened
// or is not a luminaire database; the version is one the program does not
// know (the path as its argument).
inline constexpr int kMessageDatabaseUnknownVersion = 47;
inline constexpr int kMessageDatabaseCannotOpen = 160;
// A helper that reads a maker's Jet file is missing (its name as the
// argument); the text names the package that brings it.
inline constexpr int kMessageDatabaseHelperMissing = 96;
// Texts of a maker's database hold characters outside Windows-1252, which
// the copy stores as "?" (the first such text as the argument).
inline constexpr int kMessageDatabaseTextsChanged = 295;

// A message number and its one argument (empty when it takes none).
using DbMessageSink = std::function<void(int number, const std::string& argument)>;
// The dialog text of a number.
using DbTextSource = std::function<std::string(int number)>;
// The database password; never logged or shown.
using DbPasswordSource = std::function<std::string()>;

DbMessageSink SetDbMessageSink(DbMessageSink sink);
DbTextSource SetDbTextSource(DbTextSource source);
DbPasswordSource SetDbPasswordSource(DbPasswordSource source);

void ReportDbMessage(int number, const std::string& argument);
std::string DbDialogText(int number);
std::string DbPassword();

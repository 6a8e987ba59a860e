//-----------------------------------------------------------------------------
// The one place where the photometric file readers report a problem: a
// warning (message kind 3) of a message number with the file name and the
// failed field's label as its two arguments. The application routes it to
// its message box; tests capture it. Without a sink installed the warning
// goes to standard error.
//-----------------------------------------------------------------------------
#pragma once

#include <functional>
#include <string>

// Messages of the readers: the file name and the label of the failed field.
constexpr int kMessageEulumdatField = 307;
constexpr int kMessageIesField = 308;
constexpr int kMessageLtliField = 309;
constexpr int kMessageTm14Field = 310;
// Messages of the keyword format: the file name and the keyword, except
// kMessageNotOfFormat (the file name; the box adds the format's name) and
// kMessageQuotedText (the keyword alone; the file name is not shown).
constexpr int kMessageNotOfFormat = 3;
constexpr int kMessageKeywordMissing = 51;
constexpr int kMessageQuotedText = 53;
constexpr int kMessageKeywordValue = 304;

using ReaderWarningSink =
    std::function<void(int number, const std::string& fileName, const std::string& label)>;

// Installs the sink (an empty one restores standard error) and returns the
// previous one.
ReaderWarningSink SetReaderWarningSink(ReaderWarningSink sink);

void ReportReaderWarning(int number, const std::string& fileName, const std::string& label);

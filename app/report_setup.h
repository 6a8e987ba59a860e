//-----------------------------------------------------------------------------
// The report setup commands: the document's Report Setup on the project and
// the main frame's Report Setup Defaults on the defaults for new projects,
// and what the sheet takes of the application's edition.
//-----------------------------------------------------------------------------
#pragma once

#include <filesystem>

#include "platform/win_defs.h"
#include "report/rep_setup_edition.h"

class CEdition;

// Dialog texts of the two sheets' titles.
constexpr int kReportSetupCaption = 500;
constexpr int kReportSetupDefaultsCaption = 1160;
// The main frame's command.
constexpr UINT kCmdReportSetupDefaults = 33027;

// The report components and layout groups the edition offers, and where
// its report text files lie.
RepSetupEdition RepSetupEditionOf(const CEdition& edition, const std::filesystem::path& dataFolder);

//-----------------------------------------------------------------------------
// The tables of a Jet file read through mdbtools: "mdb-tables" lists them and
// "mdb-export" writes each as comma-separated text (binary columns in hex),
// both run as helper programs with a time and a size limit. A value that
// stands unquoted and empty is null; a quoted one is text, even empty. A
// damaged file, a helper that fails or overruns, or one that is not
// installed throws CDaoException (not a database).
//-----------------------------------------------------------------------------
#pragma once

#include <string>

#include "luminaire_db/jet_copy.h"

class MdbToolsSource : public JetTableSource {
public:
    explicit MdbToolsSource(std::string path) : m_path(std::move(path)) {}

    std::vector<std::string> TableNames() override;
    JetTableData ReadTable(const std::string& name) override;

    // Time each helper run may take, and the most output it may give.
    static constexpr int kTimeLimitMs = 60000;
    static constexpr std::size_t kOutputLimitBytes = std::size_t(1) << 30;

private:
    std::string Run(const std::vector<std::string>& argv);

    std::string m_path;
};

// Parses the helper's comma-separated text: rows separated by line ends
// outside quotes, "" inside quotes for a quote. Throws CDaoException when a
// quote is left open.
std::vector<std::vector<std::optional<std::string>>> ParseMdbCsv(const std::string& text);

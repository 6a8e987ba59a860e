// Test helpers of the photometric readers: the captured warnings, the
// shared public test files (skipped when absent), line-end conversion and
// reading a text through a reader of a given format.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/testing/missing_input.h"
#include "photometry/lum_dat.h"
#include "readers/reader_stream.h"
#include "readers/reader_warning.h"
#include "readers/vex_file_reader_eulumdat.h"
#include "readers/vex_file_reader_ies.h"

struct CapturedWarning {
    int number;
    std::string fileName;
    std::string label;
};

// Captures every reader warning while it lives.
class WarningCapture {
public:
    WarningCapture() {
        m_previous =
            SetReaderWarningSink([this](int n, const std::string& f, const std::string& l) {
                warnings.push_back({n, f, l});
            });
    }
    ~WarningCapture() { SetReaderWarningSink(m_previous); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    std::vector<CapturedWarning> warnings;

private:
    ReaderWarningSink m_previous;
};

inline std::filesystem::path TestDataDir() {
    return std::filesystem::path(ORV_TESTDATA_DIR);
}

// Skips the test, saying so, when the shared test data are not there (fails
// it where they are required: base/testing/missing_input.h).
#define REQUIRE_TESTDATA()                                                                         \
    if (!std::filesystem::is_directory(TestDataDir()))                                             \
    MISSING_TEST_INPUT() << "shared test data not found at " << TestDataDir()

inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every LF not preceded by CR gets one.
inline std::string ToCrlf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out.push_back('\r');
        out.push_back(text[i]);
    }
    return out;
}

// The outcome of reading a text as one format.
struct ReadOutcome {
    bool ok = false;
    std::vector<CapturedWarning> warnings;
};

template <class Reader>
ReadOutcome ReadText(const std::string& bytes, const std::string& fileName, CLumDat& d) {
    WarningCapture capture;
    CReaderStream stream(bytes);
    Reader reader(stream, fileName);
    ReadOutcome out;
    out.ok = reader.Read(d);
    out.warnings = capture.warnings;
    return out;
}

// By the extension: ".ldt"/".eul" as Eulumdat, everything else as IES.
inline bool IsEulumdatName(const std::string& name) {
    const std::string ext = std::filesystem::path(name).extension().string();
    std::string lower;
    for (char c : ext)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return lower == ".ldt" || lower == ".eul";
}

inline ReadOutcome ReadAny(const std::string& bytes, const std::string& fileName, CLumDat& d) {
    return IsEulumdatName(fileName) ? ReadText<CVexFileReaderEulumdat>(bytes, fileName, d)
                                    : ReadText<CVexFileReaderIes>(bytes, fileName, d);
}

// Every file of a shared test data folder with one of the extensions.
inline std::vector<std::filesystem::path> FilesIn(const std::string& folder,
                                                  std::vector<std::string> extensions) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(TestDataDir() / folder)) {
        std::string ext = e.path().extension().string();
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& want : extensions)
            if (e.is_regular_file() && ext == want)
                files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The shared IES files whose intensities depend on the lamp's tilt (a table
// of multipliers in the file), which the reader refuses, relative to the
// shared test data.
inline const std::vector<std::string>& FilesWithTiltTable() {
    static const std::vector<std::string> files{
        "ies/eulumdat-rs/TILT_TEST_SYNTHETIC.ies",
        "ies/lidrs/iesna2002_example_typec_TILT_INCLUDE.ies",
    };
    return files;
}

inline bool HasTiltTable(const std::filesystem::path& path) {
    const std::string relative = std::filesystem::relative(path, TestDataDir()).string();
    return std::find(FilesWithTiltTable().begin(), FilesWithTiltTable().end(), relative) !=
           FilesWithTiltTable().end();
}

// A file of the shared test data read by its format; a test failure when it
// does not read without warning.
inline CLumDat ReadShared(const std::string& relative) {
    CLumDat d;
    const std::filesystem::path path = TestDataDir() / relative;
    const ReadOutcome out = ReadAny(FileBytes(path), path.filename().string(), d);
    EXPECT_TRUE(out.ok && out.warnings.empty()) << relative;
    return d;
}

// The numbers after an IES file's TILT=NONE line, read independently of the
// reader: counts and angles, then the candela values column by column.
struct RawIes {
    size_t nV = 0, nH = 0;
    double multiplier = 1.0;
    std::vector<double> v, h, cd;
    double At(size_t hi, size_t vi) const { return cd[hi * nV + vi]; }
};

inline RawIes ParseRawIes(const std::string& relative) {
    std::istringstream in(FileBytes(TestDataDir() / relative));
    std::string line;
    while (std::getline(in, line) && line.rfind("TILT", 0) != 0) {
    }
    std::vector<double> n;
    for (std::string t; in >> t;)
        n.push_back(std::stod(t));
    RawIes raw;
    raw.multiplier = n[2];
    raw.nV = static_cast<size_t>(n[3]);
    raw.nH = static_cast<size_t>(n[4]);
    // The horizontal angles follow the 10 + 3 header values and the vertical angles.
    const auto first = n.begin() + 13 + static_cast<long>(raw.nV);
    raw.v.assign(n.begin() + 13, first);
    raw.h.assign(first, first + static_cast<long>(raw.nH));
    raw.cd.assign(first + static_cast<long>(raw.nH), n.end());
    return raw;
}

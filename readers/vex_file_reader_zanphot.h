//-----------------------------------------------------------------------------
// The maker's keyword photometry format (".zph", or a first line holding
// FORMAT, "=" and ZANPHOT): KEY=value lines in any order, taken in pieces
// of at most 79 characters, keywords compared in upper case with no blank
// before the "="; unknown keywords and lines without "=" are passed over.
// The three number lists (CONA, PLANA, ITABLE) may stand anywhere, before
// their counts too, and run over many lines; each list search wraps round
// the file at most once. Numbers are plain decimals (no exponent). The
// first problem stops the reading with one warning.
//-----------------------------------------------------------------------------
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "readers/vex_file_reader.h"

class CVexFileReaderZanphot : public CVexFileReader {
public:
    // Dialog texts by number (the display texts of application-area codes);
    // without one the codes are stored as they stand.
    using DialogTextLookup = std::function<std::string(int number)>;

    CVexFileReaderZanphot(CReaderStream& stream, std::string fileName,
                          DialogTextLookup dialogText = {});

    bool Read(CLumDat& lumDat) override;
    bool CanRead() override;
    std::string FaultLabel(const SLumDatFault& fault, const CLumDat& lumDat) const override;

    // Resets the data set and fills it from the file; true when the file
    // was read completely.
    bool ParseFile(CLumDat& lumDat);

    // The first blank-separated token of a value text as a number; the
    // text with its trailing blanks removed must not be empty.
    static bool ParseFloatValue(const std::string& value, float& out);
    static bool ParseDoubleValue(const std::string& value, double& out);
    static bool ParseIntValue(const std::string& value, int32_t& out);
    // The first n tokens of a value text, stopping at the first failure.
    static bool ParseIntList(const std::string& value, int n, int32_t* out);
    static bool ParseFloatList(const std::string& value, int n, float* out);
    // The next token of the stream (white space and line ends before it are
    // skipped; the white-space character that ends it is consumed).
    bool ReadFloatToken(float& out);
    bool ReadDoubleToken(double& out);

private:
    // What the keyword pass has seen.
    struct Seen {
        bool format = false; // the last FORMAT line said ZANPHOT
        bool version = false, housing = false, lamp = false, laflux = false, nlps = false;
        bool ptyp = false, luba = false, symcon = false, symplane = false;
        bool ncon = false, npla = false;
        int32_t geoType = -1, optType = -1; // -1: not given
        bool geoL[3] = {false, false, false};
        bool optL[3] = {false, false, false};
        int32_t nrCones = 0, nrPlanes = 0;
        std::string optics, optDPos, optLPos;
    };

    // The next piece of at most 79 characters, without its line end; false
    // at the end of the file. lineEnd tells whether a line feed ended it.
    bool ReadPiece(std::string& piece, bool& lineEnd);
    bool KeywordPass(CLumDat& d, Seen& seen);
    // One keyword line; false after its warning.
    bool ApplyKeyword(CLumDat& d, Seen& seen, const std::string& key, const std::string& value,
                      bool lineEnd);
    // The keywords that describe the luminaire and the file, and those that
    // give its numbers: whether the keyword was applied (false after its
    // warning), none when it is not one of theirs.
    std::optional<bool> ApplyDescriptionKeyword(CLumDat& d, Seen& seen, const std::string& key,
                                                const std::string& value, bool lineEnd);
    std::optional<bool> ApplyNumberKeyword(CLumDat& d, Seen& seen, const std::string& key,
                                           const std::string& value);
    bool ApplyShapeLength(CLumDat& d, Seen& seen, const std::string& key, const std::string& value);
    bool ReadQuotedText(const std::string& value, bool lineEnd, size_t limit, std::string& text);
    bool EndChecks(const Seen& seen);
    // Positions the stream right after the "=" of the next line whose
    // keyword is `key`, from here to the end and then, when `wrap`, once
    // more from the start.
    bool FindList(const std::string& key, bool wrap);
    bool ReadAngleList(const std::string& key, int32_t count, double* anglesDeg);
    void SkipRestOfListLine();
    bool ReadListToken(std::string& token);
    // Message 304 or 51 naming the keyword; false.
    bool FailValue(const std::string& key) const;
    bool FailMissing(const std::string& key) const;

    DialogTextLookup m_dialogText;
    bool m_tokenEndedLine = false;
};

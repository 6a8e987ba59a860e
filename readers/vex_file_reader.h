//-----------------------------------------------------------------------------
// The base of the photometric file readers: one reader per format over a
// CReaderStream, with the line and token readers they share, the extension
// and first-line tests of format recognition, and the limits that keep a
// table read from a file within the data set's 16-bit counts. Each reader
// reports its first problem itself (ReportReaderWarning) and returns false;
// the caller then discards the partly filled data set.
//-----------------------------------------------------------------------------
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "photometry/lum_dat_check.h"
#include "readers/reader_stream.h"

class CLumDat;

// Most angles along one axis of a table read from a file: a tenth of a
// degree over the full circle, with room for a closing plane, well inside
// the data set's 16-bit counts.
constexpr int32_t kMaxFileAngles = 3601;

// Degrees to radians, the unit of the data set's angles.
constexpr double kRadiansPerDegree = kRadPerDeg;

class CVexFileReader {
public:
    // The stream is not owned; the file name is used for the extension test
    // and as the first argument of every warning.
    CVexFileReader(CReaderStream& stream, std::string fileName);
    virtual ~CVexFileReader() = default;
    CVexFileReader(const CVexFileReader&) = delete;
    CVexFileReader& operator=(const CVexFileReader&) = delete;

    // Parses the whole file from the start and fills the data set.
    virtual bool Read(CLumDat& lumDat) = 0;
    // True when the file is of this reader's format; the stream is back at
    // its start afterwards.
    virtual bool CanRead() = 0;

    // Up to and including the next line feed, or to the end. Always true.
    virtual bool SkipLine();
    // Up to the next line feed (consumed, not stored) or the end; one pair
    // of double quotes around a text of two or more characters is removed.
    // Always true.
    virtual bool ReadLine(std::string& out);
    // One white-space separated token that is a decimal integer without
    // "." or "," and fits 32 bits. On failure the token is consumed and the
    // target is unchanged.
    virtual bool ReadInt(int32_t& out);
    // One token that is a plain decimal number (no exponent, no decimal
    // comma) within the single-precision range of the data set.
    virtual bool ReadDouble(double& out);
    // A line that, after its leading blanks, is empty (the default value is
    // stored) or one decimal number, trailing blanks allowed.
    virtual bool ReadLineDouble(double& out, double defaultValue);

    const std::string& GetFileName() const { return m_fileName; }

protected:
    // The extension of the file name (after its last dot) is one of the
    // given ones, compared without regard to case ("ldt", not ".ldt").
    bool HasExtension(std::initializer_list<const char*> extensions) const;
    // The first line (quotes removed); the stream is rewound afterwards.
    std::string PeekFirstLine();
    // Shows the warning with the file name and the label; returns false.
    bool Fail(int number, const std::string& label) const;
    // Ends each reader's Read: completes the data set (CompleteLumDat) and,
    // when its photometry is unusable (a housing longer than any luminaire,
    // a table of absurd intensities), shows the warning of the given number
    // naming the field at fault (FaultLabel) and returns false, so that no
    // type is made of it.
    bool Complete(CLumDat& lumDat, int number) const;
    // The label of the file's field a fault of the completed data set comes
    // from; the base names the data set's own field.
    virtual std::string FaultLabel(const SLumDatFault& fault, const CLumDat& lumDat) const;
    // Whether the rest of the file can hold `count` more numbers: each needs
    // a character and a separator. Checked before anything is allocated.
    bool CanHoldNumbers(size_t count) const;
    // Reads n numbers, each from lo to hi, into the list; the count is
    // checked against the rest of the file before the list grows. False,
    // without a warning, at the first that fails.
    bool ReadNumberList(std::vector<double>& list, size_t n, double lo, double hi);
    // Every table value, per 1000 lm with the correction factor, is a
    // single-precision number: what every lookup computes stays finite.
    static bool TableFitsSinglePrecision(const CLumDat& lumDat);
    // Fills the fields that every fixed-format reader sets the same way:
    // the data set is from a file, unmodified, and holds no database or
    // derived values.
    static void ClearFileFields(CLumDat& lumDat);

    // The next white-space separated token; the white-space character that
    // ends it stays in the stream. False when there is none.
    bool ReadToken(std::string& token);

    CReaderStream& m_stream;

private:
    std::string m_fileName;
};

// The angles, in degrees, ascend strictly also once turned into radians.
bool StrictlyAscendingRadians(const std::vector<double>& degrees);

// Text helpers of the readers.

// The first n characters.
std::string FirstChars(const std::string& text, size_t n);
// The n characters after the first `skip`, or empty.
std::string MiddleChars(const std::string& text, size_t skip, size_t n);
// Without leading and trailing white space (blank, tab, CR, LF, VT, FF).
std::string TrimWhiteSpace(const std::string& text);
// A whole text that is a decimal number (IsDecimalNumber: blanks around it
// allowed, no exponent) without "." or "," and within 32 bits; the target
// is unchanged on failure.
bool DecimalToInt(const std::string& text, int32_t& out);
// A whole text that is a finite decimal number; unchanged on failure.
bool DecimalToDouble(const std::string& text, double& out);

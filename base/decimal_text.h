//-----------------------------------------------------------------------------
// Exact arithmetic on decimal number texts ("0.95", "-3.", ".25"): check,
// compare, round, pad, add and subtract digit by digit, so that bounds and
// steps of numeric input behave exactly as written. Results keep leading
// and trailing zeros ("10" - "1" gives "09"); "-" only for a negative result.
//-----------------------------------------------------------------------------
#pragma once

#include <string>

// The parsed form of a decimal text.
struct DecimalParts {
    bool negative = false;      // only when the sign was "-"
    std::string integerDigits;  // before the point, may be empty or have leading zeros
    std::string fractionDigits; // after the point, may be empty
};

// The decimal point ('.') and digit-group separator (',') of the program.
char GetDecimalPoint();
char GetDigitGroupSeparator();
// Replace every "." by the decimal point, and back.
void ToLocalDecimalPoint(std::string& text);
void FromLocalDecimalPoint(std::string& text);

// Optional blanks, an optional sign, digits with at most one ".", optional
// blanks; at least one digit.
bool IsDecimalNumber(const std::string& text);
// Sign ("+", "-" or empty) and digit strings; false (outputs unchanged) for a non-number.
bool SplitDecimal(const std::string& text, std::string& sign, std::string& integerDigits,
                  std::string& fractionDigits);
bool ParseDecimal(const std::string& text, DecimalParts& parts);
void FormatDecimal(const DecimalParts& parts, std::string& text);

// The text is a number with at most n fraction digits.
bool HasAtMostDecimals(const std::string& text, int n);
// Rounds half away from zero to n decimals (n >= 0); false, text unchanged,
// when it is not a number or has n decimals or fewer.
bool RoundDecimals(std::string& text, int n);
// Appends zeros up to n decimals to a number with at most n decimals.
void PadDecimals(std::string& text, int n);

// False when either text is not a number. The sign decides between numbers
// of different signs, so "-0" is less than "0"; "2" and "2.00" are equal.
bool DecimalLess(const std::string& a, const std::string& b);
bool DecimalGreater(const std::string& a, const std::string& b);

// result = a + b, a - b; result unchanged when either text is not a number.
void DecimalAdd(const std::string& a, const std::string& b, std::string& result);
void DecimalSubtract(const std::string& a, const std::string& b, std::string& result);
// Flips the sign; a text that is not a number stays.
void NegateDecimal(std::string& text);

// Digit-string helpers on plain digit strings.
void PadIntegerDigits(std::string& x, std::string& y);  // leading zeros to the longer length
void PadFractionDigits(std::string& x, std::string& y); // trailing zeros to the longer length
// 1 when x < y, 0 when equal, 2 when x > y (compared on padded copies).
int CompareIntegerDigits(const std::string& x, const std::string& y);
int CompareFractionDigits(const std::string& x, const std::string& y);
// One digit position: out gets the digit, the result is the carry / borrow.
bool AddDigitChars(char x, char y, char& out);
bool SubtractDigitChars(char x, char y, char& out);
// Returns the carry (borrow) out of the first fraction digit.
int AddFractionDigits(const std::string& x, const std::string& y, std::string& out);
int SubtractFractionDigits(const std::string& x, const std::string& y, std::string& out);
// Integer digits with a carry (borrow) from the fraction; x >= y for subtraction.
void AddIntegerDigits(int carry, const std::string& x, const std::string& y, std::string& out);
void SubtractIntegerDigits(int borrow, const std::string& x, const std::string& y,
                           std::string& out);

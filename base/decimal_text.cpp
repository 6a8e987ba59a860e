//-----------------------------------------------------------------------------
// Decimal number texts: parsing, comparison, rounding and digit-by-digit
// addition and subtraction on strings.
//-----------------------------------------------------------------------------
#include "base/decimal_text.h"

#include <algorithm>

namespace {

// Calculates with decimal numbers held as text, so no binary rounding enters and the number of
// digits is not bound to a numeric type. A text is split into sign, integer digits and fraction
// digits, the parts are worked on separately, and FormatDecimal joins them again. Digit strings
// are first padded to equal length, integers in front and fractions behind, so that characters at
// the same position have the same place value. Fractions are combined before integers because
// their carry or borrow goes into the integer part. Subtraction and rounding up both end in
// DecimalAdd.
constexpr const char* kWhiteSpace = " \t\r\n\v\f";

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

// Digits of the magnitude of a number, without its sign.
DecimalParts Magnitude(DecimalParts parts) {
    parts.negative = false;
    return parts;
}

} // namespace

char GetDecimalPoint() {
    return '.';
}

char GetDigitGroupSeparator() {
    return ',';
}

// The parser accepts only '.', so a text with another decimal point has to pass through
// FromLocalDecimalPoint before any calculation, and through this function afterwards.
void ToLocalDecimalPoint(std::string& text) {
    std::replace(text.begin(), text.end(), '.', GetDecimalPoint());
}

void FromLocalDecimalPoint(std::string& text) {
    std::replace(text.begin(), text.end(), GetDecimalPoint(), '.');
}

// One side of the point may be empty: ".5", "5." and " -5 " pass. A lone point, "1e3", "1,000" and
// "- 5" fail, the last because blanks are trimmed only outside the sign.
bool IsDecimalNumber(const std::string& text) {
    std::string t = Trim(text);
    if (t.empty())
        return false;
    if (t[0] == '+' || t[0] == '-') {
        if (t.size() == 1)
            return false;
        t.erase(0, 1);
    }
    if (t.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    if (t.find_first_of("0123456789") == std::string::npos)
        return false;
    // Without a point both searches give npos and are equal; with two points the positions differ.
    return t.find('.') == t.rfind('.');
}

// The outputs are untouched when the text is not a number. ".5" gives empty integer digits and
// "5." empty fraction digits.
bool SplitDecimal(const std::string& text, std::string& sign, std::string& integerDigits,
                  std::string& fractionDigits) {
    if (!IsDecimalNumber(text))
        return false;
    std::string t = Trim(text);
    sign.clear();
    if (t[0] == '+' || t[0] == '-') {
        sign = t.substr(0, 1);
        t.erase(0, 1);
    }
    const std::size_t point = t.find('.');
    integerDigits = t.substr(0, point);
    fractionDigits = point == std::string::npos ? std::string() : t.substr(point + 1);
    return true;
}

bool ParseDecimal(const std::string& text, DecimalParts& parts) {
    std::string sign, integerDigits, fractionDigits;
    if (!SplitDecimal(text, sign, integerDigits, fractionDigits))
        return false;
    // A plus sign is dropped here, so "+5" is formatted later as "5".
    parts.negative = sign == "-";
    parts.integerDigits = std::move(integerDigits);
    parts.fractionDigits = std::move(fractionDigits);
    return true;
}

void FormatDecimal(const DecimalParts& parts, std::string& text) {
    text = parts.negative ? "-" : "";
    text += parts.integerDigits;
    if (!parts.fractionDigits.empty())
        text += "." + parts.fractionDigits;
}

// Digits are counted as written, trailing zeros included: "1.50" has two decimals.
bool HasAtMostDecimals(const std::string& text, int n) {
    DecimalParts parts;
    return ParseDecimal(text, parts) && static_cast<int>(parts.fractionDigits.size()) <= n;
}

bool RoundDecimals(std::string& text, int n) {
    DecimalParts parts;
    // False means that nothing was cut: n is negative, the text is no number, or it has no more
    // than n decimals.
    if (n < 0 || !ParseDecimal(text, parts) || static_cast<int>(parts.fractionDigits.size()) <= n)
        return false;
    // Only the first dropped digit decides: "2.449" to one decimal sees the 4 and becomes "2.4".
    const char dropped = parts.fractionDigits[static_cast<std::size_t>(n)];
    parts.fractionDigits.resize(static_cast<std::size_t>(n));
    std::string cut;
    FormatDecimal(parts, cut);
    if (dropped < '5') {
        text = cut;
        return true;
    }
    // The unit of the last kept place: 0.1 for one decimal, 0.01 for two, 1 for none.
    const std::string unit =
        n == 0 ? "1" : "0." + std::string(static_cast<std::size_t>(n - 1), '0') + "1";
    // Halves go away from zero, so a negative number moves down: "-1.25" to one decimal is cut to
    // "-1.2" and becomes "-1.3". A carry runs through: "1.995" to two decimals gives "2.00".
    if (parts.negative)
        DecimalSubtract(cut, unit, text);
    else
        DecimalAdd(cut, unit, text);
    return true;
}

void PadDecimals(std::string& text, int n) {
    DecimalParts parts;
    // Never shortens: a text with more than n decimals stays as it is, which also covers a
    // negative n.
    if (!ParseDecimal(text, parts) || static_cast<int>(parts.fractionDigits.size()) > n)
        return;
    parts.fractionDigits.resize(static_cast<std::size_t>(n), '0');
    FormatDecimal(parts, text);
}

bool DecimalLess(const std::string& a, const std::string& b) {
    DecimalParts pa, pb;
    // A text that is no number gives false in either operand order, so false does not prove
    // "greater or equal".
    if (!ParseDecimal(a, pa) || !ParseDecimal(b, pb))
        return false;
    if (pa.negative != pb.negative)
        return pa.negative;
    // The comparison gives 1 when the first magnitude is smaller and 2 when it is larger. Negative
    // numbers turn this round: for -3 and -2 it gives 2, and -3 is the lesser.
    const int integers = CompareIntegerDigits(pa.integerDigits, pb.integerDigits);
    if (integers == 1)
        return !pa.negative;
    if (integers == 2)
        return pa.negative;
    const int fractions = CompareFractionDigits(pa.fractionDigits, pb.fractionDigits);
    return pa.negative ? fractions == 2 : fractions == 1;
}

// The same digit-by-digit comparison with the operands swapped: the sign
// decides first, then the integer digits, then the fraction digits.
bool DecimalGreater(const std::string& a, const std::string& b) {
    return DecimalLess(b, a);
}

// Both operands are parsed before result is written, so result may be the same string as a or b.
// It stays unchanged if either is not a number.
void DecimalAdd(const std::string& a, const std::string& b, std::string& result) {
    DecimalParts pa, pb;
    if (!ParseDecimal(a, pa) || !ParseDecimal(b, pb))
        return;
    DecimalParts sum;
    if (pa.negative == pb.negative) {
        const int carry =
            AddFractionDigits(pa.fractionDigits, pb.fractionDigits, sum.fractionDigits);
        AddIntegerDigits(carry, pa.integerDigits, pb.integerDigits, sum.integerDigits);
        sum.negative = pa.negative;
        FormatDecimal(sum, result);
        return;
    }
    // The result is negative when the negative operand has the larger
    // magnitude. Larger magnitude minus smaller; for equal magnitudes b minus a.
    std::string magA, magB;
    FormatDecimal(Magnitude(pa), magA);
    FormatDecimal(Magnitude(pb), magB);
    // For 5 and -7.25, b has the larger magnitude and is negative, so 7.25 - 5 gives "-2.25".
    // Equal magnitudes make both comparisons false, and the zero has no minus sign.
    const bool aLarger = DecimalGreater(magA, magB);
    sum.negative = pa.negative ? aLarger : DecimalGreater(magB, magA);
    const DecimalParts& larger = aLarger ? pa : pb;
    const DecimalParts& smaller = aLarger ? pb : pa;
    // Taking the smaller from the larger ensures that the integer part can cover the borrow: in 7
    // - 5.25 the fraction gives "75" with borrow 1, and 7 - 1 - 5 leaves 1.
    const int borrow =
        SubtractFractionDigits(larger.fractionDigits, smaller.fractionDigits, sum.fractionDigits);
    SubtractIntegerDigits(borrow, larger.integerDigits, smaller.integerDigits, sum.integerDigits);
    FormatDecimal(sum, result);
}

void NegateDecimal(std::string& text) {
    DecimalParts parts;
    if (!ParseDecimal(text, parts))
        return;
    parts.negative = !parts.negative;
    FormatDecimal(parts, text);
}

void DecimalSubtract(const std::string& a, const std::string& b, std::string& result) {
    // The copy keeps b intact. If b is not a number, it stays so and DecimalAdd rejects it.
    std::string negated = b;
    NegateDecimal(negated);
    DecimalAdd(a, negated, result);
}

void PadIntegerDigits(std::string& x, std::string& y) {
    const std::size_t n = std::max(x.size(), y.size());
    x.insert(0, n - x.size(), '0');
    y.insert(0, n - y.size(), '0');
}

// Zeros behind keep the value of a fraction: "5" and "25" become "50" and "25", so .5 compares as
// the larger.
void PadFractionDigits(std::string& x, std::string& y) {
    const std::size_t n = std::max(x.size(), y.size());
    x.append(n - x.size(), '0');
    y.append(n - y.size(), '0');
}

namespace {

int CompareDigits(const std::string& x, const std::string& y) {
    // Text order equals numeric order only because both strings have been padded to the same
    // length.
    const int c = x.compare(y);
    return c < 0 ? 1 : c == 0 ? 0 : 2;
}

} // namespace

int CompareIntegerDigits(const std::string& x, const std::string& y) {
    std::string px = x, py = y;
    PadIntegerDigits(px, py);
    return CompareDigits(px, py);
}

int CompareFractionDigits(const std::string& x, const std::string& y) {
    std::string px = x, py = y;
    PadFractionDigits(px, py);
    return CompareDigits(px, py);
}

// With a carry already added, x may be the character after '9'; then 10 + 9 = 19 still gives digit
// 9 and carry 1.
bool AddDigitChars(char x, char y, char& out) {
    const int s = x + y - 2 * '0';
    out = static_cast<char>('0' + s % 10);
    return s >= 10;
}

// With a borrow already taken, x may be the character before '0'; then -1 + 10 - 9 gives digit 0
// and borrow 1.
bool SubtractDigitChars(char x, char y, char& out) {
    const bool borrow = x < y;
    out = static_cast<char>(x + 10 * borrow - y + '0');
    return borrow;
}

namespace {

// Adds (or subtracts) two padded digit strings from the last position to the
// first, with the carry (borrow) of each position passed to the next one.
int CombineDigits(const std::string& x, const std::string& y, std::string& out, bool subtract) {
    // y must be as long as x, and out must be a different string from both, since it is
    // overwritten before they are read.
    out.assign(x.size(), '0');
    int carry = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        // Adding "95" and "07": 5 + 7 writes 2 and carries 1, then 9 + 1 + 0 writes 0 and carries
        // 1. The result is "02", with the last carry returned to the caller.
        const char xi = static_cast<char>(subtract ? x[i] - carry : x[i] + carry);
        carry = subtract ? SubtractDigitChars(xi, y[i], out[i]) : AddDigitChars(xi, y[i], out[i]);
    }
    return carry;
}

} // namespace

// Returns the carry into the integer part: "5" and "75" are added as 50 + 75, giving "25" and 1.
int AddFractionDigits(const std::string& x, const std::string& y, std::string& out) {
    std::string px = x, py = y;
    PadFractionDigits(px, py);
    return CombineDigits(px, py, out, false);
}

int SubtractFractionDigits(const std::string& x, const std::string& y, std::string& out) {
    std::string px = x, py = y;
    PadFractionDigits(px, py);
    return CombineDigits(px, py, out, true);
}

void AddIntegerDigits(int carry, const std::string& x, const std::string& y, std::string& out) {
    std::string px = x, py = y;
    // The carry is added to x by a nested call with carry 0, so the recursion is one level deep.
    // It comes before the padding because px can grow, as from "99" to "100".
    if (carry)
        AddIntegerDigits(0, x, "1", px);
    PadIntegerDigits(px, py);
    if (CombineDigits(px, py, out, false))
        out.insert(0, 1, '1');
}

void SubtractIntegerDigits(int borrow, const std::string& x, const std::string& y,
                           std::string& out) {
    std::string px = x, py = y;
    // The borrow is taken from x first: "10" with borrow 1 becomes "09", and minus "5" gives "04".
    // x must therefore be at least y plus the borrow.
    if (borrow)
        SubtractIntegerDigits(0, x, "1", px);
    PadIntegerDigits(px, py);
    CombineDigits(px, py, out, true); // x >= y: no borrow is left
}

//-----------------------------------------------------------------------------
// Typed formatting of message texts: each conversion of the text is parsed
// here and printed with a format string built from checked parts only.
//-----------------------------------------------------------------------------
#include "controls/message_format.h"

#include <climits>
#include <optional>

#include "controls/string_printf.h"

namespace {

// Widths and precisions above this are taken for garbage, not layout.
constexpr int kMaxFieldWidth = 1024;

constexpr std::string_view kFlagChars = "-+ #0";
constexpr std::string_view kIntegerConversions = "di";
constexpr std::string_view kUnsignedConversions = "ouxX";
constexpr std::string_view kRealConversions = "fFeEgGaA";

bool Contains(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

// One conversion as parsed from the text, before its arguments are taken.
struct Conversion {
    std::string flags;
    bool widthStar = false;
    std::optional<int> width;
    bool precisionStar = false;
    std::optional<int> precision;
    std::string length; // "", "h", "hh", "l", "ll", "L", "j", "z", "t"
    char conversion = 0;
    bool tooWide = false;
};

// Reads decimal digits at pos; values above kMaxFieldWidth mark the field too wide.
int ReadCount(std::string_view text, std::size_t& pos, bool& tooWide) {
    long long value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        if (value <= kMaxFieldWidth)
            value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    if (value > kMaxFieldWidth)
        tooWide = true;
    return static_cast<int>(value > kMaxFieldWidth ? kMaxFieldWidth : value);
}

// Parses the conversion that starts after the '%' at pos; on return pos is
// just past it. Returns nothing when the text ends inside the conversion.
std::optional<Conversion> ParseConversion(std::string_view text, std::size_t& pos) {
    Conversion c;
    while (pos < text.size() && Contains(kFlagChars, text[pos]))
        c.flags += text[pos++];
    if (pos < text.size() && text[pos] == '*') {
        c.widthStar = true;
        ++pos;
    } else if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        c.width = ReadCount(text, pos, c.tooWide);
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        if (pos < text.size() && text[pos] == '*') {
            c.precisionStar = true;
            ++pos;
        } else {
            c.precision = ReadCount(text, pos, c.tooWide);
        }
    }
    for (const char* mod : {"hh", "ll", "h", "l", "L", "j", "z", "t"}) {
        const std::string_view m(mod);
        if (text.substr(pos, m.size()) == m) {
            c.length = m;
            pos += m.size();
            break;
        }
    }
    if (pos >= text.size())
        return std::nullopt;
    c.conversion = text[pos++];
    return c;
}

// printf with a format built by this file from checked parts.
template <typename T> std::string Print(const std::string& format, T value) {
    return StringPrintf(format.c_str(), value);
}

// "%" with the flags, width and precision of c, ready for a length and conversion.
std::string FormatPrefix(const Conversion& c, int width, std::optional<int> precision) {
    std::string f = "%" + c.flags;
    if (width < 0) { // a negative '*' width means left-justified
        f += '-';
        width = -width;
    }
    if (width > 0)
        f += std::to_string(width);
    if (precision && *precision >= 0)
        f += "." + std::to_string(*precision);
    return f;
}

long long CutSigned(long long v, const std::string& length) {
    if (length == "hh")
        return static_cast<signed char>(v);
    if (length == "h")
        return static_cast<short>(v);
    return v;
}

unsigned long long CutUnsigned(const MessageArg& arg, const std::string& length) {
    unsigned long long v = arg.GetUnsigned();
    if (length == "hh")
        return static_cast<unsigned char>(v);
    if (length == "h")
        return static_cast<unsigned short>(v);
    // A negative int printed with "%u" or "%x" shows its 32-bit pattern, as printf does.
    if (!arg.IsUnsigned() && length.empty() && arg.GetSigned() >= INT_MIN && arg.GetSigned() < 0)
        return static_cast<unsigned int>(static_cast<int>(arg.GetSigned()));
    return v;
}

// Prints one conversion whose arguments are known to fit; nothing on a mismatch.
std::optional<std::string> PrintConversion(const Conversion& c, int width,
                                           std::optional<int> precision, const MessageArg& arg) {
    const std::string prefix = FormatPrefix(c, width, precision);
    const MessageArg::Kind kind = arg.GetKind();
    const char conv = c.conversion;
    if (Contains(kIntegerConversions, conv) && kind == MessageArg::Kind::Integer) {
        if (arg.IsUnsigned() && arg.GetUnsigned() > static_cast<unsigned long long>(LLONG_MAX))
            return Print(prefix + "llu", arg.GetUnsigned());
        return Print(prefix + "lld", CutSigned(arg.GetSigned(), c.length));
    }
    if (Contains(kUnsignedConversions, conv) && kind == MessageArg::Kind::Integer)
        return Print(prefix + "ll" + conv, CutUnsigned(arg, c.length));
    if (conv == 'c' && kind == MessageArg::Kind::Integer)
        return Print(prefix + "c", static_cast<int>(static_cast<unsigned char>(arg.GetSigned())));
    if (conv == 's' && kind == MessageArg::Kind::Text)
        return Print(prefix + "s", arg.GetText().c_str());
    if (Contains(kRealConversions, conv) && kind == MessageArg::Kind::Real)
        return Print(prefix + conv, arg.GetReal());
    return std::nullopt;
}

bool IsKnownConversion(char c) {
    return Contains(kIntegerConversions, c) || Contains(kUnsignedConversions, c) || c == 'c' ||
           c == 's' || Contains(kRealConversions, c);
}

} // namespace

MessageArg::Kind MessageArg::GetKind() const {
    if (std::holds_alternative<double>(m_value))
        return Kind::Real;
    if (std::holds_alternative<std::string>(m_value))
        return Kind::Text;
    return Kind::Integer;
}

long long MessageArg::GetSigned() const {
    if (const auto* u = std::get_if<unsigned long long>(&m_value))
        return static_cast<long long>(*u);
    return std::get<long long>(m_value);
}

unsigned long long MessageArg::GetUnsigned() const {
    if (const auto* s = std::get_if<long long>(&m_value))
        return static_cast<unsigned long long>(*s);
    return std::get<unsigned long long>(m_value);
}

std::string FormatMessageText(std::string_view format, std::span<const MessageArg> args,
                              std::size_t maxLength, bool* allMatched) {
    std::string out;
    bool matched = true;
    std::size_t nextArg = 0;
    std::size_t pos = 0;
    while (pos < format.size() && out.size() < maxLength) {
        const char ch = format[pos];
        if (ch != '%') {
            out += ch;
            ++pos;
            continue;
        }
        const std::size_t start = pos++;
        if (pos < format.size() && format[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        const std::optional<Conversion> c = ParseConversion(format, pos);
        const std::string_view literal = format.substr(start, pos - start);
        if (!c || !IsKnownConversion(c->conversion)) {
            // Incomplete, unknown or positional: printed as it stands, no argument used.
            // "%n" and "%p" take an argument in printf, so they use one up here too.
            if (c && (c->conversion == 'n' || c->conversion == 'p') && nextArg < args.size())
                ++nextArg;
            out += literal;
            matched = false;
            continue;
        }
        // Take the arguments this conversion uses: '*' width, '*' precision, the value.
        bool fits = !c->tooWide;
        auto takeCount = [&](std::optional<int>& into) {
            if (nextArg >= args.size()) {
                fits = false;
                return;
            }
            const MessageArg& a = args[nextArg++];
            if (a.GetKind() != MessageArg::Kind::Integer || a.GetSigned() > kMaxFieldWidth ||
                a.GetSigned() < -kMaxFieldWidth) {
                fits = false;
                return;
            }
            into = static_cast<int>(a.GetSigned());
        };
        std::optional<int> width = c->width;
        std::optional<int> precision = c->precision;
        if (c->widthStar)
            takeCount(width);
        if (c->precisionStar)
            takeCount(precision);
        std::optional<std::string> printed;
        if (nextArg < args.size()) {
            const MessageArg& value = args[nextArg++];
            if (fits)
                printed = PrintConversion(*c, width.value_or(0), precision, value);
        }
        if (printed) {
            out += *printed;
        } else {
            out += literal;
            matched = false;
        }
    }
    if (out.size() > maxLength) {
        // Bytes of a buffer, cut before a character rather than inside it.
        std::size_t cut = maxLength;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
    }
    if (allMatched)
        *allMatched = matched;
    return out;
}

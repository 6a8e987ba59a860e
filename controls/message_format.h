//-----------------------------------------------------------------------------
// Formats a message text read from a text table with typed arguments. The
// text is data, so it never reaches printf: each conversion is checked
// against the kind of its argument, and a conversion that does not fit (or
// has no argument left) is printed as it stands. The result is bounded.
//-----------------------------------------------------------------------------
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// Longest formatted message, in bytes: the message buffer holds 256 bytes.
inline constexpr std::size_t kMaxMessageLength = 255;

// One argument of a message text: a whole number, a real number or a text.
class MessageArg {
public:
    enum class Kind { Integer, Real, Text };

    template <std::integral T>
    MessageArg(T value) { // NOLINT: implicit, so callers write plain values
        if constexpr (std::is_unsigned_v<T>)
            m_value = static_cast<unsigned long long>(value);
        else
            m_value = static_cast<long long>(value);
    }
    template <std::floating_point T>
    MessageArg(T value) : m_value(static_cast<double>(value)) {}                   // NOLINT
    MessageArg(const char* text) : m_value(std::string(text ? text : "(null)")) {} // NOLINT
    MessageArg(std::string_view text) : m_value(std::string(text)) {}              // NOLINT
    MessageArg(const std::string& text) : m_value(text) {}                         // NOLINT

    Kind GetKind() const;
    bool IsUnsigned() const { return std::holds_alternative<unsigned long long>(m_value); }
    long long GetSigned() const;
    unsigned long long GetUnsigned() const;
    double GetReal() const { return std::get<double>(m_value); }
    const std::string& GetText() const { return std::get<std::string>(m_value); }

private:
    std::variant<long long, unsigned long long, double, std::string> m_value;
};

// Formats `format` with `args` as printf would for matching arguments, with
// these differences: a conversion whose argument is missing or of another
// kind (a text for "%d", a number for "%s", an integer for "%f") is copied
// literally and still uses up its argument; "%n", "%p", positional and
// unknown conversions and widths or precisions above 1024 are copied
// literally; integers print their full value whatever the length modifier,
// except "h" and "hh", which cut them as printf does. The result holds at
// most maxLength bytes. `allMatched`, when given, tells whether every
// conversion found its argument.
std::string FormatMessageText(std::string_view format, std::span<const MessageArg> args,
                              std::size_t maxLength = kMaxMessageLength,
                              bool* allMatched = nullptr);

inline std::string FormatMessageText(std::string_view format,
                                     std::initializer_list<MessageArg> args,
                                     std::size_t maxLength = kMaxMessageLength,
                                     bool* allMatched = nullptr) {
    return FormatMessageText(format, std::span<const MessageArg>(args.begin(), args.size()),
                             maxLength, allMatched);
}

// Log lines for the player's terminal and for tests: errors and warnings carry a prefix, info
// lines are plain. A Log is an ordinary object handed to whoever reports; its sink decides where
// the lines go, so a test swaps in a sink that collects them.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace fellnest {

enum class LogLevel { Info, Warning, Error };

// Receives one line: its level and its text without the prefix.
using LogSink = std::function<void(LogLevel, std::string_view text)>;

// "ERROR: " + text, "WARNING: " + text, or the text alone.
std::string log_line(LogLevel level, std::string_view text);

// Writes log_line(...) and a newline to standard error.
LogSink stderr_sink();

class Log {
public:
    explicit Log(LogSink sink = stderr_sink());

    void error(std::string_view text) const { write(LogLevel::Error, text); }
    void warning(std::string_view text) const { write(LogLevel::Warning, text); }
    void info(std::string_view text) const { write(LogLevel::Info, text); }
    void write(LogLevel level, std::string_view text) const;

    void set_sink(LogSink sink);
    // Back to standard error.
    void reset_sink() { set_sink(stderr_sink()); }

private:
    LogSink _sink;
};

// ---- Filling placeholders ------------------------------------------------------------------
// The game's texts carry printf-like placeholders and pass through the translation table before
// values are filled in, so the pattern is data and must never reach printf. format_text reads it
// itself and fills the arguments in order:
//   %s  any argument (texts as they are, numbers as %d or shortest %g would show them)
//   %d  integers; a real is truncated towards zero; a text is inserted as it is
//   %.Nf / %f  reals (and integers) with N (default 6, at most 17) decimals
//   %%  a single percent sign
// A placeholder without an argument left stays in the text as written; extra arguments are
// ignored; any other '%' is copied literally.
class FormatArg {
public:
    FormatArg(std::string_view s) : _v(s) {}
    FormatArg(const std::string& s) : _v(std::string_view(s)) {}
    FormatArg(const char* s) : _v(std::string_view(s != nullptr ? s : "")) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T i) : _v(static_cast<std::int64_t>(i)) {}
    FormatArg(double d) : _v(d) {}
    FormatArg(float d) : _v(static_cast<double>(d)) {}

    const std::variant<std::string_view, std::int64_t, double>& get() const { return _v; }

private:
    std::variant<std::string_view, std::int64_t, double> _v;
};

std::string format_args(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... A>
std::string format_text(std::string_view pattern, const A&... args) {
    return format_args(pattern, {FormatArg(args)...});
}

}  // namespace fellnest

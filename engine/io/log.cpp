/*
 * Turns messages into log lines for a replaceable sink and fills printf-like placeholders from
 * typed arguments. Log::write passes the level and bare text to the sink; the standard error sink
 * adds the prefix through log_line. Placeholder filling is separate from logging: format_args
 * walks the pattern once and sends numbers to one of three append helpers, chosen by the
 * placeholder and the type held.
 */
#include "engine/io/log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace fellnest {

std::string log_line(LogLevel level, std::string_view text) {
    std::string line;
    switch (level) {
        case LogLevel::Error: line = "ERROR: "; break;
        case LogLevel::Warning: line = "WARNING: "; break;
        case LogLevel::Info: break;
    }
    line.append(text);
    return line;
}

LogSink stderr_sink() {
    return [](LogLevel level, std::string_view text) {
        std::string line = log_line(level, text);
        line.push_back('\n');
        // One fwrite per line keeps lines whole when several processes share the terminal.
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    };
}

Log::Log(LogSink sink) : _sink(std::move(sink)) {}

void Log::write(LogLevel level, std::string_view text) const {
    // Calling an empty std::function throws, so a Log given an empty sink drops its lines instead.
    if (_sink) _sink(level, text);
}

void Log::set_sink(LogSink sink) { _sink = std::move(sink); }

namespace {

void append_int(std::string& out, std::int64_t i) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, i);
    out.append(buf, end);
}

void append_fixed(std::string& out, double d, int decimals) {
    if (!std::isfinite(d)) {
        out += std::isnan(d) ? "nan" : (d < 0 ? "-inf" : "inf");
        return;
    }
    // 1e308 with 17 decimals is about 330 characters; the pattern is our own literal.
    char buf[400];
    int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
    // snprintf returns the length it wanted, so the count is capped at what the buffer holds
    // before its terminating zero.
    if (n > 0) out.append(buf, static_cast<std::size_t>(std::min<int>(n, sizeof buf - 1)));
}

void append_general(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += std::isnan(d) ? "nan" : (d < 0 ? "-inf" : "inf");
        return;
    }
    // The shortest form that reads back to the same double needs at most 24 characters, as in
    // -2.2250738585072014e-308.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, end);
}

}  // namespace

std::string format_args(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    const FormatArg* next = args.begin();
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c != '%' || i + 1 >= pattern.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        char k = pattern[i + 1];
        if (k == '%') {
            out.push_back('%');
            i += 2;
            continue;
        }
        // Recognise %s, %d, %f and %.Nf; anything else is copied as it stands.
        std::size_t len = 0;
        char kind = 0;
        int decimals = 6;
        if (k == 's' || k == 'd' || k == 'f') {
            kind = k;
            len = 2;
        } else if (k == '.') {
            // At most three digits are read, which keeps n small. For "%.2f" at i = 0, j stops at
            // 3 on the 'f' and len becomes 4; "%.f" and "%.1234f" fail the test below and stay as
            // text.
            std::size_t j = i + 2;
            int n = 0;
            while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && j - i < 5) {
                n = n * 10 + (pattern[j] - '0');
                ++j;
            }
            if (j > i + 2 && j < pattern.size() && pattern[j] == 'f') {
                kind = 'f';
                decimals = std::min(n, 17);
                len = j + 1 - i;
            }
        }
        // Only the '%' is copied, so what follows is scanned again: in "%.%d" the "%d" still takes
        // an argument.
        if (kind == 0) {
            out.push_back('%');
            ++i;
            continue;
        }
        if (next == args.end()) {
            out.append(pattern.substr(i, len));
            i += len;
            continue;
        }
        const auto& v = next->get();
        ++next;
        if (const auto* s = std::get_if<std::string_view>(&v)) {
            out.append(*s);
        } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
            if (kind == 'f') append_fixed(out, static_cast<double>(*n), decimals);
            else append_int(out, *n);
        } else {
            double d = std::get<double>(v);
            if (kind == 'f') append_fixed(out, d, decimals);
            else if (kind == 'd') {
                // Casting a double outside the int64 range is undefined, so the bound lies just
                // under 2^63, about 9.223e18. Thus 3.9 prints as 3 and -3.9 as -3, while 1e19, NaN
                // and infinity go to append_general.
                if (std::isfinite(d) && std::fabs(d) < 9.2e18) append_int(out, static_cast<std::int64_t>(d));
                else append_general(out, d);
            } else append_general(out, d);
        }
        i += len;
    }
    return out;
}

}  // namespace fellnest

/*
 * Finds translation calls by looking at tokens, without parsing C++, and compares them with a
 * table. scan_tree gathers and sorts the files and passes each one's contents to scan_source.
 * There the Lexer reduces the source to identifiers, decoded string literals and single
 * punctuation characters, and the scan walks these with an index that skip_argument and
 * literal_run move forward. check_texts then matches the (context, text) pairs against the table
 * in both directions. Trouble with a file or a call becomes a note, and a null notes pointer
 * discards it.
 */
#include "tools/extract_texts/scanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>

namespace fellnest::extract {

namespace {

// Numbers, character literals and comments have no kind because the Lexer drops them. t(5, "x")
// therefore arrives as t ( , "x" ) and is passed over, since no literal follows the parenthesis.
enum class Kind { Ident, String, Punct };

struct Token {
    Kind kind;
    std::string text;  // an identifier, a punctuation character, or a literal's decoded bytes
    int line;
};

// Compared with whole identifiers, so set_t does not match t. What stands before the name, such as
// loc. or _loc->, plays no part.
constexpr std::array<std::string_view, 4> CALLS = {"t", "tr", "tr_noop", "translate"};

bool is_ident_start(char c) {
    // Bytes from 0x80 up belong to UTF-8 sequences and count as letters, which keeps a non-ASCII
    // name in one word. The cast is needed because char may be signed, and such bytes would then
    // compare as negative.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool is_ident_char(char c) { return is_ident_start(c) || (c >= '0' && c <= '9'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// -1 marks a character that is no hex digit; the loops in decode stop on it.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits the code point into groups of six bits behind a lead byte that tells the length. 0xFC (ü)
// takes the two-byte branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x3C = 0xBC.
void append_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The bytes a literal's body (between the quotes) stands for.
std::string decode(std::string_view body) {
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A backslash that is the last byte has nothing to escape and is kept as it is, which also
        // keeps the read of the next byte in range.
        if (body[i] != '\\' || i + 1 == body.size()) {
            out += body[i];
            continue;
        }
        const char e = body[++i];
        switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case 'x': {
                // A \x escape has no length limit, so it takes every hex digit that follows: \x21
                // before a space gives 0x21, '!'. Only the low byte is kept.
                unsigned v = 0;
                while (i + 1 < body.size() && hex_value(body[i + 1]) >= 0) v = v * 16 + static_cast<unsigned>(hex_value(body[++i]));
                out += static_cast<char>(v & 0xFF);
                break;
            }
            case 'u':
            case 'U': {
                const int digits = e == 'u' ? 4 : 8;
                std::uint32_t cp = 0;
                for (int k = 0; k < digits && i + 1 < body.size() && hex_value(body[i + 1]) >= 0; ++k)
                    cp = cp * 16 + static_cast<std::uint32_t>(hex_value(body[++i]));
                append_utf8(out, cp);
                break;
            }
            default:
                // Octal takes at most three digits, the first of which is already in e: \101 goes
                // 1, 8, 65 and gives 'A'.
                if (e >= '0' && e <= '7') {
                    unsigned v = static_cast<unsigned>(e - '0');
                    for (int k = 0; k < 2 && i + 1 < body.size() && body[i + 1] >= '0' && body[i + 1] <= '7'; ++k)
                        v = v * 8 + static_cast<unsigned>(body[++i] - '0');
                    out += static_cast<char>(v & 0xFF);
                } else {
                    out += e;  // \" \' \\ \?
                }
                break;
        }
    }
    return out;
}

// Walks the source once. _i is the next unread byte and _line its line, counted from 1. Each
// branch of run has to move _i forward, or the loop would not end, and newlines passed inside a
// token have to be added to _line, or later finds would report wrong lines. It only views the
// source, which must outlive it; the tokens own their text.
class Lexer {
public:
    explicit Lexer(std::string_view s) : _s(s) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        while (_i < _s.size()) {
            const char c = _s[_i];
            if (c == '\n') {
                ++_line;
                ++_i;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++_i;
            } else if (starts("//")) {
                skip_line_comment();
            } else if (starts("/*")) {
                skip_block_comment();
            } else if (is_ident_start(c)) {
                lex_word(out);
            } else if (is_digit(c) || (c == '.' && _i + 1 < _s.size() && is_digit(_s[_i + 1]))) {
                skip_number();
            } else if (c == '"') {
                // Remembered before quoted runs, because a continued line inside the literal moves
                // _line on, and the token should carry the line it starts on.
                const int line = _line;
                out.push_back({Kind::String, decode(quoted('"')), line});
            } else if (c == '\'') {
                // The result is dropped, but the literal has to be consumed: the quote in '"'
                // would otherwise open a string and swallow the code after it.
                quoted('\'');
            } else {
                out.push_back({Kind::Punct, std::string(1, c), _line});
                ++_i;
            }
        }
        return out;
    }

private:
    bool starts(std::string_view p) const { return _s.substr(_i, p.size()) == p; }

    void skip_line_comment() {
        // A backslash at the end of the line carries the comment on to the next one.
        while (_i < _s.size() && _s[_i] != '\n') {
            if (_s[_i] == '\\' && _i + 1 < _s.size() && _s[_i + 1] == '\n') {
                ++_line;
                ++_i;
            }
            ++_i;
        }
    }

    void skip_block_comment() {
        _i += 2;
        while (_i < _s.size() && !starts("*/")) {
            if (_s[_i] == '\n') ++_line;
            ++_i;
        }
        // An unclosed comment leaves _i at the end already; the limit stops the two extra
        // characters from taking it past.
        _i = std::min(_i + 2, _s.size());
    }

    void skip_number() {
        // pp-number: digits, letters, dots, exponent signs and digit separators (1'000).
        while (_i < _s.size()) {
            const char c = _s[_i];
            if (is_ident_char(c) || c == '.') {
                ++_i;
            } else if ((c == '+' || c == '-') && (_s[_i - 1] == 'e' || _s[_i - 1] == 'E' || _s[_i - 1] == 'p' || _s[_i - 1] == 'P')) {
                ++_i;
            } else if (c == '\'' && _i + 1 < _s.size() && is_ident_char(_s[_i + 1])) {
                ++_i;
            } else {
                break;
            }
        }
    }

    // Reads one identifier, then looks at the byte right after it: a quote directly behind u8, L,
    // R and the like makes the word a literal's prefix, and no identifier is emitted. With a space
    // between them, the word and the literal become two tokens.
    void lex_word(std::vector<Token>& out) {
        const std::size_t start = _i;
        while (_i < _s.size() && is_ident_char(_s[_i])) ++_i;
        const std::string_view word = _s.substr(start, _i - start);
        const char next = _i < _s.size() ? _s[_i] : '\0';
        const bool prefix = word == "u8" || word == "u" || word == "U" || word == "L";
        const bool raw_prefix = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
        if (next == '"' && raw_prefix) {
            const int line = _line;
            out.push_back({Kind::String, raw(), line});
        } else if (next == '"' && prefix) {
            const int line = _line;
            out.push_back({Kind::String, decode(quoted('"')), line});
        } else if (next == '\'' && prefix) {
            quoted('\'');
        } else {
            out.push_back({Kind::Ident, std::string(word), _line});
        }
    }

    // The body of a literal that starts at _i with `q`; an unclosed one ends at the line end.
    std::string_view quoted(char q) {
        // Steps past the opening quote, so the returned body holds neither quote.
        const std::size_t start = ++_i;
        while (_i < _s.size() && _s[_i] != q && _s[_i] != '\n') {
            if (_s[_i] == '\\' && _i + 1 < _s.size()) {
                if (_s[_i + 1] == '\n') ++_line;
                ++_i;
            }
            ++_i;
        }
        const std::string_view body = _s.substr(start, _i - start);
        // An unclosed literal stops at the newline without taking it, so run still counts that
        // line and one stray quote cannot swallow the rest of the file.
        if (_i < _s.size() && _s[_i] == q) ++_i;
        return body;
    }

    // R"delim( ... )delim", with _i at the opening quote. Escapes mean nothing inside.
    std::string raw() {
        const std::size_t open = _s.find('(', _i + 1);
        if (open == std::string_view::npos) {
            _i = _s.size();
            return {};
        }
        // The closing mark repeats the delimiter: for R"xy(a )" b)xy" it is )xy", so the )" in the
        // middle stays part of the body.
        std::string close = ")";
        close.append(_s.substr(_i + 1, open - _i - 1));
        close += '"';
        const std::size_t end = _s.find(close, open + 1);
        // An unclosed raw literal takes everything to the end of the source; the limit on next
        // below keeps _i in range for that case.
        const std::size_t body_end = end == std::string_view::npos ? _s.size() : end;
        const std::string body(_s.substr(open + 1, body_end - open - 1));
        const std::size_t next = std::min(body_end + close.size(), _s.size());
        // The body is found by search and not byte by byte, so its newlines are counted
        // afterwards, from the opening quote to behind the closing mark.
        _line += static_cast<int>(std::count(_s.begin() + static_cast<std::ptrdiff_t>(_i),
                                             _s.begin() + static_cast<std::ptrdiff_t>(next), '\n'));
        _i = next;
        return body;
    }

    std::string_view _s;
    std::size_t _i = 0;
    int _line = 1;
};

// An index past the end gives false, so callers may ask about the next token without checking
// first.
bool is_punct(const std::vector<Token>& toks, std::size_t i, char c) {
    return i < toks.size() && toks[i].kind == Kind::Punct && toks[i].text[0] == c;
}

// Joins the adjacent literals from `i`; false when there is none.
bool literal_run(const std::vector<Token>& toks, std::size_t& i, std::string& out) {
    if (i >= toks.size() || toks[i].kind != Kind::String) return false;
    out.clear();
    while (i < toks.size() && toks[i].kind == Kind::String) out += toks[i++].text;
    return true;
}

// Moves past one argument and its comma; false when the call ends first.
bool skip_argument(const std::vector<Token>& toks, std::size_t& i) {
    int depth = 0;
    for (; i < toks.size(); ++i) {
        if (toks[i].kind != Kind::Punct) continue;
        const char c = toks[i].text[0];
        if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            // A closing bracket with none open is the end of the call itself, so no further
            // argument follows.
            if (depth-- == 0) return false;
        } else if (c == ',' && depth == 0) {
            ++i;
            return true;
        }
    }
    return false;
}

std::string where(std::string_view file, int line) { return std::string(file) + ":" + std::to_string(line); }

}  // namespace

std::vector<FoundText> scan_source(std::string_view source, std::string_view file, std::vector<std::string>* notes) {
    const std::vector<Token> toks = Lexer(source).run();
    std::vector<FoundText> found;
    auto note = [&](int line, const std::string& text) {
        if (notes != nullptr) notes->push_back(where(file, line) + ": " + text);
    };
    // Moves on by one token even after a find, since j does the reading ahead; calls nested in
    // another call's arguments are therefore found too. Writing i + 1 < size() rather than i <
    // size() - 1 keeps an empty token list from wrapping around.
    for (std::size_t i = 0; i + 1 < toks.size(); ++i) {
        if (toks[i].kind != Kind::Ident || !is_punct(toks, i + 1, '(')) continue;
        if (std::find(CALLS.begin(), CALLS.end(), toks[i].text) == CALLS.end()) continue;
        const std::string& name = toks[i].text;
        std::size_t j = i + 2;
        // For translate the text is the second argument; a call with just one argument is passed
        // over.
        if (name == "translate" && !skip_argument(toks, j)) continue;

        if (j >= toks.size() || toks[j].kind != Kind::String) continue;  // a text chosen at run time
        FoundText f;
        f.file = std::string(file);
        // Taken before literal_run moves j, so the line is that of the first of several joined
        // literals.
        f.line = toks[j].line;
        literal_run(toks, j, f.text);

        if (is_punct(toks, j, ',')) {
            ++j;
            if (!literal_run(toks, j, f.context)) {
                note(f.line, name + "(\"" + f.text + "\", ...): the context is no literal");
                continue;
            }
        }
        // Only the end of the call may follow here. In t("Hallo " + name) it is a plus, so the
        // literal is just part of the text and is noted instead of being listed as a whole one.
        if (!is_punct(toks, j, ')')) {
            note(f.line, name + "(\"" + f.text + "\" ...): not a plain literal");
            continue;
        }
        found.push_back(std::move(f));
    }
    return found;
}

std::vector<FoundText> scan_tree(const std::vector<std::filesystem::path>& roots, std::vector<std::string>* notes) {
    static const std::set<std::string> EXTENSIONS = {".h", ".hpp", ".cpp", ".cc"};
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& root : roots) {
        std::error_code ec;
        // A file named directly is scanned whatever its extension; the extension filter applies
        // only to what is found below a directory.
        if (std::filesystem::is_regular_file(root, ec)) {
            files.push_back(root);
            continue;
        }
        std::filesystem::recursive_directory_iterator it(root, ec), end;
        if (ec && notes != nullptr) notes->push_back(root.string() + ": " + ec.message());
        for (; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && EXTENSIONS.count(it->path().extension().string()) != 0)
                files.push_back(it->path());
        }
    }
    // Directory iteration has no defined order, so sorting is what makes the results repeatable.
    std::sort(files.begin(), files.end());

    std::vector<FoundText> found;
    for (const std::filesystem::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        if (in.is_open()) text << in.rdbuf();
        // Inserting from an empty file sets the fail bit of text, not of in, so an empty file is
        // scanned as an empty source and not reported as unreadable.
        if (!in.is_open() || in.bad()) {
            if (notes != nullptr) notes->push_back(path.string() + ": cannot be read");
            continue;
        }
        std::vector<FoundText> here = scan_source(text.str(), path.string(), notes);
        found.insert(found.end(), std::make_move_iterator(here.begin()), std::make_move_iterator(here.end()));
    }
    return found;
}

// Lists a missing text once for each place that uses it, while the set holds each pair once
// however often it occurs. The pairs are stored as (context, text) to fit the nesting of
// contexts(), whereas find takes the text first. A use under another context does not mark an
// entry as used.
CheckResult check_texts(const std::vector<FoundText>& found, const TranslationTable& table) {
    CheckResult result;
    std::set<std::pair<std::string, std::string>> used;
    for (const FoundText& f : found) {
        used.emplace(f.context, f.text);
        if (table.find(f.text, f.context) == nullptr) result.missing.push_back(f);
    }
    for (const auto& [context, texts] : table.contexts())
        for (const auto& [text, translation] : texts)
            if (used.count({context, text}) == 0) result.unused.emplace_back(context, text);
    return result;
}

}  // namespace fellnest::extract

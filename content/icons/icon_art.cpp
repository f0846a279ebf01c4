/*
 * Turns an icon's text into layers of drawing commands, with colours looked up in one fixed
 * palette. parse_icon goes line by line: a fill or stroke line opens a layer, and other lines hand
 * their letters and numbers to add_command, which appends to the newest layer, so the order of
 * lines matters. Circles, ellipses and rounded rectangles are broken down into moves, lines, arcs
 * and closes, so a layer's path holds only five kinds of command. Helpers report a fault as a bare
 * reason; parse_icon puts the line number in front and empties the icon.
 */
#include "content/icons/icon_art.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace fellnest::icons {

const std::vector<PaletteEntry>& palette() {
    // Ink and accent are the display's text and accent colours; the rest are warm, soft fills
    // that sit well on the cream cards.
    static const std::vector<PaletteEntry> entries = {
        {"ink", {0.28f, 0.22f, 0.17f, 1}},
        {"accent", {0.86f, 0.52f, 0.36f, 1}},
        {"honey", {0.95f, 0.74f, 0.36f, 1}},
        {"cream", {1.0f, 0.97f, 0.92f, 1}},
        {"sand", {0.91f, 0.81f, 0.62f, 1}},
        {"kraft", {0.80f, 0.61f, 0.42f, 1}},
        {"rose", {0.90f, 0.44f, 0.44f, 1}},
        {"sky", {0.49f, 0.71f, 0.86f, 1}},
        {"sage", {0.52f, 0.74f, 0.47f, 1}},
    };
    return entries;
}

// Exact match on the name; `out` is left untouched when nothing matches.
bool find_colour(std::string_view name, Colour& out) {
    for (const PaletteEntry& e : palette()) {
        if (e.name == name) {
            out = e.colour;
            return true;
        }
    }
    return false;
}

namespace {

// The words are views into `line`, so they are valid only while its text lives. Commas count as
// blanks: "M 3,4" gives "M", "3" and "4".
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == ',')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != ',') ++j;
        // Blanks at the end of the line leave j equal to i, and must not yield an empty word.
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

std::optional<float> number(std::string_view word) {
    float v = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, v);
    // The whole word has to be used up, so "12px" is no number. from_chars also reads "inf" and
    // "nan", which isfinite turns away before they can reach a coordinate.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// "name" or "name:opacity".
bool parse_colour(std::string_view word, Colour& out, std::string& why) {
    const std::size_t colon = word.find(':');
    // Without a colon, `colon` is npos and substr keeps the whole word.
    const std::string_view name = word.substr(0, colon);
    if (!find_colour(name, out)) {
        why = "unknown colour \"" + std::string(name) + "\"";
        return false;
    }
    if (colon != std::string_view::npos) {
        const auto a = number(word.substr(colon + 1));
        if (!a || *a < 0 || *a > 1) {
            why = "opacity must be a number from 0 to 1";
            return false;
        }
        // The opacity scales the palette's own alpha: "ink:0.5" gives 1 * 0.5 = 0.5.
        out.a *= *a;
    }
    return true;
}

// The list must fit in PathCommand::v, as nothing here checks its length; the longest passed are
// the six values of an arc or a cubic.
void add(Layer& layer, PathCommand::Kind kind, std::initializer_list<float> v) {
    PathCommand c;
    c.kind = kind;
    int i = 0;
    for (float x : v) c.v[i++] = x;
    layer.path.push_back(c);
}

void add_arc(Layer& layer, float cx, float cy, float rx, float ry, float a0, float a1) {
    add(layer, PathCommand::Kind::Arc, {cx, cy, rx, ry, a0, a1});
}

// The shapes that are subpaths of their own: a move to their start, arcs and lines, a close.
void add_ellipse(Layer& layer, float cx, float cy, float rx, float ry) {
    // Starts at the arc's 0 degree point, so the full turn begins and ends where the path already
    // is.
    add(layer, PathCommand::Kind::Move, {cx + rx, cy});
    add_arc(layer, cx, cy, rx, ry, 0, 360);
    add(layer, PathCommand::Kind::Close, {});
}

// Each line ends where the next corner's arc begins. For x 2, y 2, w 20, h 20, r 4: from (6, 2) to
// (18, 2), then the arc round (18, 6) from -90 to 0 degrees ends at (22, 6). With r 0 the arcs are
// left out and the lines meet at the corners.
void add_round_rect(Layer& layer, float x, float y, float w, float h, float r) {
    add(layer, PathCommand::Kind::Move, {x + r, y});
    add(layer, PathCommand::Kind::Line, {x + w - r, y});
    if (r > 0) add_arc(layer, x + w - r, y + r, r, r, -90, 0);
    add(layer, PathCommand::Kind::Line, {x + w, y + h - r});
    if (r > 0) add_arc(layer, x + w - r, y + h - r, r, r, 0, 90);
    add(layer, PathCommand::Kind::Line, {x + r, y + h});
    if (r > 0) add_arc(layer, x + r, y + h - r, r, r, 90, 180);
    add(layer, PathCommand::Kind::Line, {x, y + r});
    if (r > 0) add_arc(layer, x + r, y + r, r, r, 180, 270);
    add(layer, PathCommand::Kind::Close, {});
}

// Checks the count and ranges before adding anything, so a refused command leaves the layer as it
// was. Each letter takes one set of numbers: "L 1 2 3 4" is refused, not read as two lines.
bool add_command(Layer& layer, std::string_view op, const std::vector<float>& v, std::string& why) {
    const std::string arity = std::string(op) + " takes ";
    auto fail = [&](const std::string& reason) {
        why = reason;
        return false;
    };
    // A line or curve leads on from a point: the layer's first subpath must say where it starts.
    if ((op == "L" || op == "C") && layer.path.empty()) return fail(std::string(op) + " needs a point to start from: begin with M");
    if (op == "M" || op == "L") {
        if (v.size() != 2) return fail(arity + "2 numbers");
        add(layer, op == "M" ? PathCommand::Kind::Move : PathCommand::Kind::Line, {v[0], v[1]});
    } else if (op == "C") {
        if (v.size() != 6) return fail(arity + "6 numbers");
        add(layer, PathCommand::Kind::Cubic, {v[0], v[1], v[2], v[3], v[4], v[5]});
    } else if (op == "A") {
        if (v.size() != 5 && v.size() != 6) return fail(arity + "5 or 6 numbers");
        // Five numbers are a circle's arc and six an ellipse's, which moves the angles along by
        // one. "A 12 12 5 0 180" has both radii 5 and takes its angles from v[3] and v[4].
        const bool round = v.size() == 5;
        const float rx = v[2], ry = round ? v[2] : v[3];
        if (rx <= 0 || ry <= 0) return fail("an arc's radius must be above 0");
        add_arc(layer, v[0], v[1], rx, ry, v[round ? 3 : 4], v[round ? 4 : 5]);
    } else if (op == "Z") {
        if (!v.empty()) return fail(arity + "no numbers");
        add(layer, PathCommand::Kind::Close, {});
    } else if (op == "O") {
        if (v.size() != 3 || v[2] <= 0) return fail(arity + "a centre and a radius above 0");
        add_ellipse(layer, v[0], v[1], v[2], v[2]);
    } else if (op == "E") {
        if (v.size() != 4 || v[2] <= 0 || v[3] <= 0) return fail(arity + "a centre and two radii above 0");
        add_ellipse(layer, v[0], v[1], v[2], v[3]);
    } else if (op == "R") {
        // Opposite corners may meet but not overlap: a 10 by 6 rectangle takes r up to 3.
        if (v.size() != 5 || v[2] <= 0 || v[3] <= 0 || v[4] < 0 || 2 * v[4] > std::min(v[2], v[3]))
            return fail(arity + "x y w h r with a size above 0 and r at most half of it");
        add_round_rect(layer, v[0], v[1], v[2], v[3], v[4]);
    } else {
        return fail("unknown command \"" + std::string(op) + "\"");
    }
    return true;
}

}  // namespace

bool parse_icon(std::string_view text, Icon& out, std::string& error) {
    out.layers.clear();
    int line_no = 0;
    std::size_t pos = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(line_no) + ": " + why;
        out.layers.clear();
        return false;
    };
    // `<=` lets pos equal the size, which substr allows, so empty text or a final newline gives
    // one last blank line. After that pos is size + 1 and the loop ends.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_no;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> w = split_words(line);
        if (w.empty()) continue;

        const std::string_view op = w[0];
        if (op == "fill" || op == "stroke") {
            Layer layer;
            layer.paint = op == "fill" ? Layer::Paint::Fill : Layer::Paint::Stroke;
            if (w.size() < 2) return fail(std::string(op) + " needs a colour");
            std::string why;
            if (!parse_colour(w[1], layer.colour, why)) return fail(why);
            // Keeps the word as written, opacity included, such as "ink:0.5".
            layer.colour_name = std::string(w[1]);
            if (layer.paint == Layer::Paint::Fill) {
                if (w.size() > 3 || (w.size() == 3 && w[2] != "evenodd")) return fail("fill takes a colour and optionally \"evenodd\"");
                if (w.size() == 3) layer.rule = Layer::Rule::EvenOdd;
            } else {
                // A missing width and surplus words both become nullopt, so one message covers
                // them and a bad number.
                const auto width = w.size() == 3 ? number(w[2]) : std::nullopt;
                if (!width || *width <= 0) return fail("stroke takes a colour and a width above 0");
                layer.width = *width;
            }
            out.layers.push_back(std::move(layer));
            continue;
        }

        if (out.layers.empty()) return fail("\"" + std::string(op) + "\" before any fill or stroke");
        Layer& layer = out.layers.back();
        // Path commands: a letter and its numbers, as many to a line as fit.
        for (std::size_t at = 0; at < w.size();) {
            const std::string_view cmd = w[at++];
            // Only a line's first word can get here as a number, since the loop below takes all
            // that follow a command. A command's numbers therefore cannot run on to the next line.
            if (number(cmd)) return fail("a number without a command before it: \"" + std::string(cmd) + "\"");
            std::vector<float> v;
            while (at < w.size()) {
                const auto x = number(w[at]);
                // The first word that is not a number is taken as the next command; a mistyped
                // number thus shows up as a wrong count or an unknown command.
                if (!x) break;
                v.push_back(*x);
                ++at;
            }
            std::string why;
            if (!add_command(layer, cmd, v, why)) return fail(why);
        }
    }
    if (out.layers.empty()) return fail("no layers");
    // Can only be checked at the end, because a layer's path may spread over many lines. The
    // message names no line, as line_no is by now the last one.
    for (const Layer& layer : out.layers) {
        if (layer.path.empty()) {
            error = "a " + std::string(layer.paint == Layer::Paint::Fill ? "fill" : "stroke") + " layer without a path";
            out.layers.clear();
            return false;
        }
    }
    return true;
}

}  // namespace fellnest::icons

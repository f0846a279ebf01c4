/*
 * Writes an icon as SVG text, one path element per layer in the order they are painted. path_data
 * translates the commands in box units, leaving scaling to the view box, and passes arcs to
 * write_arc because SVG describes them by end points, not by centre and angles. Both keep the pen
 * position, the subpath's start and whether a subpath is open, and these must follow SVG's own
 * current point for joins to come out right.
 */
#include "content/icons/icon_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace fellnest::icons {

namespace {

std::string num(double v) {
    // Without this a tiny negative value would print as "-0".
    if (std::abs(v) < 5e-5) v = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Stripping zeros stops at the point, so "10.0000" becomes "10." and then "10", while
    // "12.5000" becomes "12.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string hex(const Colour& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    // Room for the hash, six digits and the terminator; clamping each channel to 0..255 keeps it
    // to two digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

// SVG has no whole-turn arc; more than half a turn is written in halves, which also keeps the
// large-arc flag unambiguous.
void write_arc(std::string& d, const PathCommand& c, bool& open, double& at_x, double& at_y, double& start_x, double& start_y) {
    constexpr double deg = std::numbers::pi / 180;
    const double cx = c.v[0], cy = c.v[1], rx = c.v[2], ry = c.v[3];
    const double a0 = c.v[4], a1 = c.v[5];
    const double sx = cx + rx * std::cos(a0 * deg), sy = cy + ry * std::sin(a0 * deg);
    if (!open) {
        d += "M" + num(sx) + " " + num(sy);
        start_x = sx, start_y = sy;
        open = true;
    } else if (std::hypot(sx - at_x, sy - at_y) > 1e-4) {
        d += "L" + num(sx) + " " + num(sy);
    }
    // A turn of 360 gives two parts and 270 gives two of 135. The small subtraction keeps rounding
    // from splitting a plain 180 in two.
    const int parts = std::max(1, static_cast<int>(std::ceil(std::abs(a1 - a0) / 180 - 1e-9)));
    for (int i = 1; i <= parts; ++i) {
        const double a = a0 + (a1 - a0) * i / parts;
        at_x = cx + rx * std::cos(a * deg), at_y = cy + ry * std::sin(a * deg);
        // The large-arc flag can stay 0 as no part exceeds half a turn. With y pointing down,
        // growing angles run clockwise, which is SVG's sweep flag 1.
        d += "A" + num(rx) + " " + num(ry) + " 0 0 " + (a1 > a0 ? "1 " : "0 ") + num(at_x) + " " + num(at_y);
    }
}

std::string path_data(const Layer& layer) {
    std::string d;
    bool open = false;  // a subpath is under way
    double at_x = 0, at_y = 0, start_x = 0, start_y = 0;
    for (const PathCommand& c : layer.path) {
        switch (c.kind) {
            case PathCommand::Kind::Move:
                d += "M" + num(c.v[0]) + " " + num(c.v[1]);
                at_x = start_x = c.v[0], at_y = start_y = c.v[1];
                open = true;
                break;
            case PathCommand::Kind::Line:
                d += "L" + num(c.v[0]) + " " + num(c.v[1]);
                at_x = c.v[0], at_y = c.v[1];
                open = true;
                break;
            case PathCommand::Kind::Cubic:
                d += "C" + num(c.v[0]) + " " + num(c.v[1]) + " " + num(c.v[2]) + " " + num(c.v[3]) + " " + num(c.v[4]) + " " + num(c.v[5]);
                at_x = c.v[4], at_y = c.v[5];
                open = true;
                break;
            case PathCommand::Kind::Arc:
                write_arc(d, c, open, at_x, at_y, start_x, start_y);
                break;
            case PathCommand::Kind::Close:
                d += "Z";
                // SVG also returns to the subpath's start after Z, so a following line goes on
                // from there, while an arc sees `open` false and writes its own M.
                at_x = start_x, at_y = start_y;
                open = false;
                break;
        }
    }
    return d;
}

}  // namespace

std::string to_svg(const Icon& icon) {
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">\n";
    for (const Layer& layer : icon.layers) {
        out += "  <path d=\"" + path_data(layer) + "\"";
        const std::string colour = hex(layer.colour);
        // The hex colour holds no alpha, so opacity goes in an attribute of its own, left out when
        // the layer is opaque.
        const std::string opacity = layer.colour.a < 1 ? num(layer.colour.a) : "";
        if (layer.paint == Layer::Paint::Fill) {
            out += " fill=\"" + colour + "\"";
            if (!opacity.empty()) out += " fill-opacity=\"" + opacity + "\"";
            // Nonzero is SVG's default rule and needs no attribute.
            if (layer.rule == Layer::Rule::EvenOdd) out += " fill-rule=\"evenodd\"";
        } else {
            out += " fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + num(layer.width) +
                   "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
            if (!opacity.empty()) out += " stroke-opacity=\"" + opacity + "\"";
        }
        out += "/>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace fellnest::icons

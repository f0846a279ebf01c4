// The icons' source form: a few painted layers in a 24-unit box, y pointing down, each layer a
// path of lines, circular or elliptic arcs and cubic curves, filled or stroked with round caps
// and joins. Read from small text files (content/icons/sources/<key>.icon):
//
//   # a comment; blank lines are ignored
//   fill COLOUR [evenodd]        starts a filled layer (nonzero winding unless evenodd)
//   stroke COLOUR WIDTH          starts a stroked layer, WIDTH in box units
// A path line holds one or more commands, each a letter and its numbers:
//   M x y                        starts a subpath
//   L x y                        a line
//   C x1 y1 x2 y2 x y            a cubic curve
//   A cx cy r a0 a1              an arc about (cx, cy) from angle a0 to a1 (degrees, 0 pointing
//   A cx cy rx ry a0 a1          right, 90 down); a line leads to its start from an open path
//   Z                            closes the subpath
//   O cx cy r                    a whole circle as a subpath of its own
//   E cx cy rx ry                a whole ellipse likewise
//   R x y w h r                  a rectangle with corners rounded by r likewise
//
// COLOUR is a name of the palette below, optionally with an opacity: "ink", "sky:0.35".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fellnest::icons {

constexpr float BOX = 24.0f;  // the source box, in units

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

// The one palette every icon draws from, so the set stays one family.
struct PaletteEntry {
    std::string_view name;
    Colour colour;
};
const std::vector<PaletteEntry>& palette();
// The palette colour of that name, or false.
bool find_colour(std::string_view name, Colour& out);

struct PathCommand {
    enum class Kind { Move, Line, Cubic, Arc, Close };
    Kind kind = Kind::Move;
    // Move/Line: x y. Cubic: x1 y1 x2 y2 x y. Arc: cx cy rx ry a0 a1 (degrees).
    float v[6] = {0, 0, 0, 0, 0, 0};
};

struct Layer {
    enum class Paint { Fill, Stroke };
    enum class Rule { NonZero, EvenOdd };
    Paint paint = Paint::Fill;
    Rule rule = Rule::NonZero;
    std::string colour_name;  // as written, for the SVG copy
    Colour colour;
    float width = 0;  // strokes only
    std::vector<PathCommand> path;
};

struct Icon {
    std::vector<Layer> layers;
};

// Reads an icon's source text. On failure returns false with "line N: reason" in `error`.
bool parse_icon(std::string_view text, Icon& out, std::string& error);

}  // namespace fellnest::icons

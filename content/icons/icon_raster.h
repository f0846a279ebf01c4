// Turns an icon into pixels: its paths flattened to polygons, strokes widened into a union of
// segment rectangles, round joins and round caps, and every layer's coverage measured exactly
// across each pixel row at 16 heights per pixel, then painted over the layers below it.
#pragma once

#include <cstdint>
#include <vector>

#include "content/icons/icon_art.h"

namespace fellnest::icons {

struct Point {
    float x = 0, y = 0;
};

struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

// The path's subpaths as polylines in pixels (box units times `scale`), curves and arcs cut
// into pieces shorter than about half a pixel.
std::vector<Polyline> flatten(const std::vector<PathCommand>& path, float scale);

// The polygons whose union is the stroke of these polylines at `width` pixels, with round caps
// and joins; every polygon runs the same way round, so the nonzero rule fills their union.
std::vector<std::vector<Point>> stroke_outline(const std::vector<Polyline>& lines, float width);

// How much of each pixel of a width x height grid the polygons cover under the rule, 0..1,
// rows from the top.
std::vector<float> coverage(const std::vector<std::vector<Point>>& polygons, Layer::Rule rule, int width, int height);

// The icon as size x size pixels, 8-bit RGBA with straight alpha, rows from the top. Pixels
// nothing covers are transparent and carry the ink colour, so filtering never darkens edges.
std::vector<std::uint8_t> rasterise(const Icon& icon, int size);

}  // namespace fellnest::icons

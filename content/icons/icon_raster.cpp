/*
 * Paints an icon's layers from the bottom up into a square of pixels. For each layer, rasterise
 * has flatten turn the path into polylines in pixel units; a stroked layer then goes through
 * stroke_outline, which makes many overlapping polygons of it, and coverage turns polygons into a
 * share per pixel that weights the layer's colour. The stages share no state beyond the vectors
 * they hand on. One rule spans two of them: stroke_outline gives its polygons positive area, and
 * coverage must then use the nonzero rule, or overlaps could turn into holes.
 */
#include "content/icons/icon_raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fellnest::icons {

namespace {

constexpr double PI = std::numbers::pi;
constexpr float PIECE = 0.5f;  // longest flattened piece, pixels
constexpr int ROWS_PER_PIXEL = 16;

Point lerp(Point a, Point b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
float dist(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The finer of two limits wins: half a pixel of length, or 7.5 degrees of turn, so that tiny arcs
// still look round. A quarter circle of radius 10 pixels is 15.7 long and gets 32 pieces by
// length. The clamp gives even a zero length one piece, so callers can divide by the result.
int pieces_for(float length, double sweep) {
    const int by_length = static_cast<int>(std::ceil(length / PIECE));
    const int by_angle = static_cast<int>(std::ceil(std::abs(sweep) / (PI / 24)));
    return std::clamp(std::max(by_length, by_angle), 1, 4096);
}

Point on_ellipse(double cx, double cy, double rx, double ry, double angle) {
    return {static_cast<float>(cx + rx * std::cos(angle)), static_cast<float>(cy + ry * std::sin(angle))};
}

// Shoelace sum over the edges, the last one joining back to the first point. With y pointing down,
// a positive result means clockwise on the screen: (0, 0), (1, 0), (1, 1) gives 0.5.
double signed_area(const std::vector<Point>& poly) {
    double a = 0;
    for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
        const Point p = poly[i], q = poly[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return a * 0.5;
}

// Adds the polygon turned to run with positive area; slivers are dropped.
void add_positive(std::vector<std::vector<Point>>& out, std::vector<Point> poly) {
    const double a = signed_area(poly);
    if (std::abs(a) < 1e-9) return;
    // Opposite directions cancel under the nonzero rule: where two pieces of a stroke overlap, +1
    // and -1 would sum to 0 and leave a hole.
    if (a < 0) std::reverse(poly.begin(), poly.end());
    out.push_back(std::move(poly));
}

// Caps and dots are often a pixel across, so the polygon's corners are pushed out until it
// covers the disc's own area (a plain inscribed polygon would thin them).
void add_disc(std::vector<std::vector<Point>>& out, Point c, float r) {
    const int n = pieces_for(static_cast<float>(2 * PI * r), 2 * PI);
    // A regular polygon of n corners at radius rn has the area n / 2 * rn * rn * sin(2 PI / n);
    // setting that equal to PI * r * r gives this radius. The full turn passed to pieces_for
    // yields at least 48 corners, which keeps the sine positive.
    const double rn = r * std::sqrt(2 * PI / (n * std::sin(2 * PI / n)));
    std::vector<Point> poly;
    poly.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) poly.push_back(on_ellipse(c.x, c.y, rn, rn, 2 * PI * i / n));
    add_positive(out, std::move(poly));
}

// The pie between two directions about a corner, turning the short way.
void add_wedge(std::vector<std::vector<Point>>& out, Point c, float r, Point from, Point to) {
    const double a0 = std::atan2(from.y, from.x);
    // The atan2 of cross and dot product is the signed angle between the directions, at most half
    // a turn either way, whatever their lengths. From (1, 0) to (0, 1) the cross is 1 and the dot
    // 0, a quarter turn. Subtracting two separate angles could be off by a whole turn where they
    // wrap.
    const double turn = std::atan2(static_cast<double>(from.x) * to.y - static_cast<double>(from.y) * to.x,
                                   static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y);
    if (std::abs(turn) < 1e-6) return;
    const int n = pieces_for(static_cast<float>(std::abs(turn) * r), turn);
    std::vector<Point> poly{c};
    for (int i = 0; i <= n; ++i) poly.push_back(on_ellipse(c.x, c.y, r, r, a0 + turn * i / n));
    add_positive(out, std::move(poly));
}

}  // namespace

// Here `at` is the pen, `start` the point a Close returns to, and `current` the subpath being
// collected, which is empty after a Close until something more is drawn. No polyline in the result
// is empty.
std::vector<Polyline> flatten(const std::vector<PathCommand>& path, float scale) {
    std::vector<Polyline> lines;
    Polyline current;
    Point start{}, at{};
    bool have_point = false;
    auto finish = [&](bool closed) {
        // A lone move draws nothing; a closed point, or a line of no length, is a dot.
        if (current.points.size() > 1 || (closed && !current.points.empty())) {
            current.closed = closed;
            lines.push_back(std::move(current));
        }
        // A moved-from Polyline has unspecified contents, so it is replaced; this also discards a
        // lone move and clears the closed flag.
        current = Polyline{};
    };
    auto line_to = [&](Point p) {
        // After a Close the pen is back at the old start with nothing collected, so that position
        // goes in first and the next subpath begins where the closed one did.
        if (current.points.empty()) current.points.push_back(at);
        current.points.push_back(p);
        at = p;
    };
    for (const PathCommand& c : path) {
        const float* v = c.v;
        switch (c.kind) {
            case PathCommand::Kind::Move:
                finish(false);
                at = start = {v[0] * scale, v[1] * scale};
                current.points.push_back(at);
                have_point = true;
                break;
            case PathCommand::Kind::Line:
                if (!have_point) {
                    // A path that opens with a line takes the line's own end as its start. That
                    // gives two equal points, which a stroke draws as a dot if nothing follows.
                    at = start = {v[0] * scale, v[1] * scale};
                    have_point = true;
                }
                line_to({v[0] * scale, v[1] * scale});
                break;
            case PathCommand::Kind::Cubic: {
                if (!have_point) {
                    at = start = {v[0] * scale, v[1] * scale};
                    have_point = true;
                }
                const Point p0 = at, p1{v[0] * scale, v[1] * scale}, p2{v[2] * scale, v[3] * scale},
                            p3{v[4] * scale, v[5] * scale};
                // The control polygon is never shorter than the curve, so its length stands in for
                // the curve's. No sweep is known for a cubic, hence the 0.
                const int n = pieces_for(dist(p0, p1) + dist(p1, p2) + dist(p2, p3), 0);
                for (int i = 1; i <= n; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(n);
                    // De Casteljau's construction: three rounds of interpolation at t land on the
                    // curve. The loop starts at 1 because p0 is already the pen position.
                    const Point a = lerp(p0, p1, t), b = lerp(p1, p2, t), d = lerp(p2, p3, t);
                    line_to(lerp(lerp(a, b, t), lerp(b, d, t), t));
                }
                break;
            }
            case PathCommand::Kind::Arc: {
                const double cx = v[0] * scale, cy = v[1] * scale, rx = v[2] * scale, ry = v[3] * scale;
                const double a0 = v[4] * PI / 180, sweep = (v[5] - v[4]) * PI / 180;
                const Point first = on_ellipse(cx, cy, rx, ry, a0);
                // An arc after a closed subpath, or first of all, begins a subpath of its own.
                if (!have_point || current.points.empty()) {
                    finish(false);
                    at = start = first;
                    current.points.push_back(at);
                    have_point = true;
                } else {
                    // A Move counts as an open path, so an arc after it is joined by a line. If
                    // the two points coincide, the repeat adds no area to a fill and
                    // stroke_outline drops it.
                    line_to(first);
                }
                const int n = pieces_for(static_cast<float>(std::abs(sweep) * std::max(rx, ry)), sweep);
                // A negative sweep walks the arc the other way round, so under the nonzero rule a
                // circle from 360 to 0 cuts a hole in one from 0 to 360 around it.
                for (int i = 1; i <= n; ++i) line_to(on_ellipse(cx, cy, rx, ry, a0 + sweep * i / n));
                break;
            }
            case PathCommand::Kind::Close:
                if (!current.points.empty()) finish(true);
                at = start;
                break;
        }
    }
    finish(false);
    return lines;
}

// Each line needs at least one point, because n - 1 below is unsigned; flatten keeps to that.
std::vector<std::vector<Point>> stroke_outline(const std::vector<Polyline>& lines, float width) {
    std::vector<std::vector<Point>> out;
    const float r = width * 0.5f;
    for (const Polyline& line : lines) {
        std::vector<Point> pts;
        for (const Point& p : line.points) {
            // Repeated points are merged, since a segment of no length would divide by zero when
            // its normal is scaled.
            if (pts.empty() || dist(pts.back(), p) > 1e-4f) pts.push_back(p);
        }
        // A closed circle ends on its first point again; left in, that repeat would give the
        // wrapping segment no length.
        if (line.closed && pts.size() > 1 && dist(pts.front(), pts.back()) <= 1e-4f) pts.pop_back();
        if (pts.size() == 1) {  // a dot
            add_disc(out, pts[0], r);
            continue;
        }
        // Two points joined both ways only retrace one segment, so they are treated as an open
        // line with caps.
        const bool closed = line.closed && pts.size() > 2;
        const std::size_t n = pts.size();
        const std::size_t segments = closed ? n : n - 1;
        std::vector<Point> normals(segments);
        for (std::size_t i = 0; i < segments; ++i) {
            const Point a = pts[i], b = pts[(i + 1) % n];
            const float len = dist(a, b);
            // The normal already carries the half width. For (0, 0) to (4, 0) with r = 1 it is (0,
            // 1), and the corners (0, 1), (4, 1), (4, -1), (0, -1) have the area -8, so
            // add_positive reverses them.
            const Point nrm{-(b.y - a.y) / len * r, (b.x - a.x) / len * r};
            normals[i] = nrm;
            add_positive(out, {{a.x + nrm.x, a.y + nrm.y}, {b.x + nrm.x, b.y + nrm.y}, {b.x - nrm.x, b.y - nrm.y}, {a.x - nrm.x, a.y - nrm.y}});
        }
        // Round joins: the pie on both sides of each corner (the inner one lies in the
        // rectangles already; which side is outside never needs deciding).
        for (std::size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
            // Corner i lies between segments i - 1 and i. Adding `segments` before the modulo
            // pairs corner 0 of a closed line with its last segment without going below zero.
            const Point in = normals[(i + segments - 1) % segments], outn = normals[i % segments];
            add_wedge(out, pts[i], r, in, outn);
            // Negating both normals leaves the turn unchanged, so where a line doubles straight
            // back the two pies are opposite halves of a disc.
            add_wedge(out, pts[i], r, {-in.x, -in.y}, {-outn.x, -outn.y});
        }
        if (!closed) {
            add_disc(out, pts.front(), r);
            add_disc(out, pts.back(), r);
        }
    }
    return out;
}

std::vector<float> coverage(const std::vector<std::vector<Point>>& polygons, Layer::Rule rule, int width, int height) {
    struct Edge {
        float y0, y1, x0, slope;
        int dir;
    };
    std::vector<Edge> edges;
    for (const auto& poly : polygons) {
        for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
            Point a = poly[i], b = poly[(i + 1) % n];
            // A level edge adds no crossing, and its slope would divide by zero.
            if (a.y == b.y) continue;
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y), dir});
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    std::vector<float> cov(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f);
    // These point into `edges`, which must not change after the sort.
    std::vector<const Edge*> active;
    std::vector<std::pair<float, int>> crossings;
    std::size_t next = 0;
    const float share = 1.0f / ROWS_PER_PIXEL;
    for (int row = 0; row < height; ++row) {
        float* out = cov.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        for (int s = 0; s < ROWS_PER_PIXEL; ++s) {
            // Heights sit in the middle of each sixteenth: row 0 is measured at 0.03125, 0.09375
            // and so on to 0.96875.
            const float y = static_cast<float>(row) + (static_cast<float>(s) + 0.5f) * share;
            while (next < edges.size() && edges[next].y0 <= y) active.push_back(&edges[next++]);
            // An edge counts from y0 up to but not including y1, so a corner where one edge ends
            // and the next begins gives one crossing, not two.
            std::erase_if(active, [y](const Edge* e) { return e->y1 <= y; });
            crossings.clear();
            for (const Edge* e : active) {
                if (e->y0 <= y) crossings.emplace_back(e->x0 + (y - e->y0) * e->slope, e->dir);
            }
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            // The winding after crossing i holds until crossing i + 1. Closed polygons bring it
            // back to 0 at the last crossing, so no span starts there.
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].second;
                const bool inside = rule == Layer::Rule::NonZero ? winding != 0 : (winding & 1) != 0;
                if (!inside) continue;
                // Clamped only now, so that crossings outside the grid still count in the winding.
                const float xa = std::clamp(crossings[i].first, 0.0f, static_cast<float>(width));
                const float xb = std::clamp(crossings[i + 1].first, 0.0f, static_cast<float>(width));
                if (xb <= xa) continue;
                const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                if (ia == ib) {
                    out[ia] += (xb - xa) * share;
                    continue;
                }
                // A span from 2.25 to 4.5 adds 0.75 of a share to pixel 2, a whole share to pixel
                // 3 and half a share to pixel 4.
                out[ia] += (static_cast<float>(ia + 1) - xa) * share;
                for (int x = ia + 1; x < ib; ++x) out[x] += share;
                // A span reaching the right border has ib == width, one past the row's last pixel.
                if (ib < width) out[ib] += (xb - static_cast<float>(ib)) * share;
            }
        }
    }
    for (float& c : cov) c = std::clamp(c, 0.0f, 1.0f);
    return cov;
}

std::vector<std::uint8_t> rasterise(const Icon& icon, int size) {
    const std::size_t count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    std::vector<float> canvas(count * 4, 0.0f);  // premultiplied
    const float scale = static_cast<float>(size) / BOX;
    for (const Layer& layer : icon.layers) {
        const std::vector<Polyline> lines = flatten(layer.path, scale);
        std::vector<float> cov;
        if (layer.paint == Layer::Paint::Fill) {
            std::vector<std::vector<Point>> polys;
            for (const Polyline& l : lines) {
                // Fewer than three points enclose nothing. The closed flag is not consulted:
                // coverage joins the last point to the first, so open subpaths fill as if closed.
                if (l.points.size() > 2) polys.push_back(l.points);
            }
            cov = coverage(polys, layer.rule, size, size);
        } else {
            cov = coverage(stroke_outline(lines, layer.width * scale), Layer::Rule::NonZero, size, size);
        }
        const Colour c = layer.colour;
        for (std::size_t i = 0; i < count; ++i) {
            const float a = c.a * cov[i];
            if (a <= 0) continue;
            float* px = &canvas[i * 4];
            // With premultiplied values, one formula serves colour and alpha: a = 0.5 over an
            // opaque pixel leaves 0.5 + 1 * 0.5 = 1.
            px[0] = c.r * a + px[0] * (1 - a);
            px[1] = c.g * a + px[1] * (1 - a);
            px[2] = c.b * a + px[2] * (1 - a);
            px[3] = a + px[3] * (1 - a);
        }
    }
    Colour ink;
    find_colour("ink", ink);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::vector<std::uint8_t> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const float* px = &canvas[i * 4];
        std::uint8_t* o = &rgba[i * 4];
        o[3] = byte(px[3]);
        // Testing the rounded byte also catches alphas too faint to store, and keeps the division
        // below away from zero.
        if (o[3] == 0) {
            o[0] = byte(ink.r), o[1] = byte(ink.g), o[2] = byte(ink.b);
        } else {
            // Back to straight alpha: a premultiplied 0.4 at alpha 0.5 is the colour 0.8, stored
            // as 204.
            o[0] = byte(px[0] / px[3]), o[1] = byte(px[1] / px[3]), o[2] = byte(px[2] / px[3]);
        }
    }
    return rgba;
}

}  // namespace fellnest::icons

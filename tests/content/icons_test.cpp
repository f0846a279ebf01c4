// The display's icons: the source format, the rasteriser's coverage measured against areas known
// in closed form, and the files the build writes read back as the display reads them.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "content/icons/icon_art.h"
#include "content/icons/icon_raster.h"
#include "content/icons/icon_set.h"
#include "content/icons/icon_svg.h"

namespace fellnest::icons {
namespace {

namespace fs = std::filesystem;
constexpr float PI = std::numbers::pi_v<float>;

// Every icon the display asks for by key.
constexpr std::string_view KEYS[] = {"hunger", "thirst", "energy", "fun", "affection", "bladder", "coin",
                                     "room", "diary", "paw", "furnish", "menu", "chevron_up", "chevron_down",
                                     "feather", "laser", "computer", "snack", "hide", "sleep"};

Icon parsed(std::string_view text) {
    Icon icon;
    std::string error;
    EXPECT_TRUE(parse_icon(text, icon, error)) << error;
    return icon;
}

float total(const std::vector<float>& cov) { return std::accumulate(cov.begin(), cov.end(), 0.0f); }

// The coverage of one layer's path at `scale` pixels a unit, filled or stroked as the layer says.
std::vector<float> layer_coverage(std::string_view text, float scale, int size) {
    const Icon icon = parsed(text);
    const Layer& layer = icon.layers.at(0);
    const std::vector<Polyline> lines = flatten(layer.path, scale);
    if (layer.paint == Layer::Paint::Stroke) return coverage(stroke_outline(lines, layer.width * scale), Layer::Rule::NonZero, size, size);
    std::vector<std::vector<Point>> polys;
    for (const Polyline& l : lines) polys.push_back(l.points);
    return coverage(polys, layer.rule, size, size);
}

TEST(IconSource, ReadsLayersAndCommandsSeveralToALine) {
    const Icon icon = parsed(
        "# a comment\n"
        "fill accent:0.5 evenodd\n"
        "M 1 2 L 3 4 C 5 6 7 8 9 10 Z   # trailing comment\n"
        "\n"
        "stroke ink 1.5\n"
        "A 12 12 4 0 90\n"
        "A 12 12 4 2 0 90\n");
    ASSERT_EQ(icon.layers.size(), 2u);
    const Layer& fill = icon.layers[0];
    EXPECT_EQ(fill.paint, Layer::Paint::Fill);
    EXPECT_EQ(fill.rule, Layer::Rule::EvenOdd);
    EXPECT_FLOAT_EQ(fill.colour.a, 0.5f);
    EXPECT_FLOAT_EQ(fill.colour.r, 0.86f);
    ASSERT_EQ(fill.path.size(), 4u);
    EXPECT_EQ(fill.path[2].kind, PathCommand::Kind::Cubic);
    EXPECT_FLOAT_EQ(fill.path[2].v[5], 10.0f);
    const Layer& stroke = icon.layers[1];
    EXPECT_FLOAT_EQ(stroke.width, 1.5f);
    ASSERT_EQ(stroke.path.size(), 2u);
    // Five numbers are a round arc, six an elliptic one.
    EXPECT_FLOAT_EQ(stroke.path[0].v[3], 4.0f);
    EXPECT_FLOAT_EQ(stroke.path[0].v[5], 90.0f);
    EXPECT_FLOAT_EQ(stroke.path[1].v[3], 2.0f);
}

TEST(IconSource, NamesTheLineOfEachFault) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"fill mauve\nO 1 1 1\n", "line 1"},
        {"fill ink\nO 1 1 1\nQ 1 2\n", "line 3"},
        {"fill ink\nL 1\n", "line 2"},
        {"O 12 12 3\n", "line 1"},
        {"fill ink\nM 1 1 5 L 2 2\n", "line 2"},
        {"fill ink\n\n1 2\n", "line 3"},
        {"stroke ink\nM 1 1 L 2 2\n", "line 1"},
        {"stroke ink 0\nM 1 1 L 2 2\n", "line 1"},
        {"fill ink:1.5\nO 1 1 1\n", "line 1"},
        {"fill ink\nA 1 1 0 0 90\n", "line 2"},
        {"fill ink\nR 0 0 4 4 3\n", "line 2"},
        {"fill ink\nO 1 1 1\nfill ink nonzero\n", "line 3"},
        {"fill ink\nM 1 x\n", "line 2"},
        {"stroke ink 2\nL 4 4 L 8 8\n", "line 2"},
    };
    for (const Case& c : cases) {
        Icon icon;
        std::string error;
        EXPECT_FALSE(parse_icon(c.text, icon, error)) << c.text;
        EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " -> " << error;
        EXPECT_TRUE(icon.layers.empty()) << c.text;
    }
    // Nothing to draw is a fault too, with no line to name.
    for (const char* text : {"", "# only a comment\n", "fill ink\n"}) {
        Icon icon;
        std::string error;
        EXPECT_FALSE(parse_icon(text, icon, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(IconRaster, RectangleCoversExactlyItsShareOfEachPixel) {
    // x from 1.25 to 3.5, y from 0.5 to 2: both edges fall between whole sixteenths.
    const std::vector<float> cov = coverage({{{1.25f, 0.5f}, {3.5f, 0.5f}, {3.5f, 2.0f}, {1.25f, 2.0f}}}, Layer::Rule::NonZero, 5, 3);
    const float want[3][5] = {{0, 0.375f, 0.5f, 0.25f, 0}, {0, 0.75f, 1, 0.5f, 0}, {0, 0, 0, 0, 0}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_NEAR(cov[static_cast<std::size_t>(y * 5 + x)], want[y][x], 1e-5f) << x << "," << y;
}

TEST(IconRaster, WindingRulesFillOrPierceANestedSquare) {
    const std::vector<std::vector<Point>> squares = {{{2, 2}, {14, 2}, {14, 14}, {2, 14}}, {{6, 6}, {10, 6}, {10, 10}, {6, 10}}};
    const std::vector<float> nonzero = coverage(squares, Layer::Rule::NonZero, 16, 16);
    const std::vector<float> evenodd = coverage(squares, Layer::Rule::EvenOdd, 16, 16);
    EXPECT_NEAR(total(nonzero), 144.0f, 1e-3f);
    EXPECT_NEAR(total(evenodd), 128.0f, 1e-3f);
    EXPECT_FLOAT_EQ(nonzero[8 * 16 + 8], 1.0f);
    EXPECT_FLOAT_EQ(evenodd[8 * 16 + 8], 0.0f);
}

TEST(IconRaster, ShapesCoverTheirAreas) {
    struct Case {
        const char* name;
        const char* text;
        float area;  // pixels at 2 pixels a unit
    };
    const float r = 2.0f;  // half the stroke width in pixels
    const Case cases[] = {
        {"circle", "fill ink\nO 12 12 9\n", PI * 18 * 18},
        {"ellipse", "fill ink\nE 12 12 9 5\n", PI * 18 * 10},
        {"rounded rectangle", "fill ink\nR 2 4 20 14 3\n", 40 * 28 - (4 - PI) * 6 * 6},
        // Round caps: the segment's rectangle and a disc.
        {"line", "stroke ink 2\nM 4 8 L 20 8\n", 32 * 2 * r + PI * r * r},
        // A closed square's outline: the rounded outer square less the inner one.
        {"square outline", "stroke ink 2\nM 4 4 L 20 4 L 20 20 L 4 20 Z\n", 8 * 32 * r - (4 - PI) * r * r},
        // A ring of many short pieces: joins neither gap nor count twice.
        {"ring", "stroke ink 2\nO 12 12 8\n", 2 * PI * 16 * 2 * r},
        {"dot", "stroke ink 2\nM 12 12 Z\n", PI * r * r},
        {"zero-length line", "stroke ink 2\nM 12 12 L 12 12\n", PI * r * r},
        {"lone move", "stroke ink 2\nM 12 12\nM 4 4 L 4 4\n", PI * r * r},
        // A sharp turn: the two legs' rectangles less their overlap, the round join's quarter disc
        // outside the corner and two caps.
        {"right angle", "stroke ink 2\nM 4 4 L 16 4 L 16 16\n", 2 * 24 * 2 * r - r * r + PI * r * r / 4 + PI * r * r},
    };
    for (const Case& c : cases) {
        const float got = total(layer_coverage(c.text, 2.0f, 48));
        EXPECT_NEAR(got, c.area, c.area * 0.004f) << c.name;
    }
}

TEST(IconRaster, LayersPaintOverEachOtherWithTheirOpacity) {
    const std::vector<std::uint8_t> px = rasterise(parsed("fill accent\nR 2 2 20 20 2\nfill cream\nO 12 12 4\nfill ink:0.5\nR 3 3 4 4 0\n"), 24);
    auto at = [&](int x, int y) { return &px[static_cast<std::size_t>((y * 24 + x) * 4)]; };
    EXPECT_EQ(at(12, 12)[0], 255);  // cream over accent
    EXPECT_EQ(at(12, 12)[3], 255);
    EXPECT_EQ(at(18, 18)[0], 219);  // accent: 0.86
    // Half ink over accent: (0.28 + 0.86) / 2 in red, still opaque.
    EXPECT_EQ(at(4, 4)[0], 145);
    EXPECT_EQ(at(4, 4)[3], 255);
    // Nothing painted: transparent, in the ink colour (so filtering blends edges towards ink).
    EXPECT_EQ(at(0, 0)[3], 0);
    EXPECT_EQ(at(0, 0)[0], 71);
    // A half-covered edge pixel keeps the colour and takes half the opacity.
    const std::vector<std::uint8_t> half = rasterise(parsed("fill sky\nM 0 0 L 12.5 0 L 12.5 24 L 0 24 Z\n"), 24);
    EXPECT_EQ(half[(5 * 24 + 12) * 4 + 3], 128);
    EXPECT_EQ(half[(5 * 24 + 12) * 4 + 2], 219);  // sky blue: 0.86
}

TEST(IconSvg, WritesEachLayerAsAPathWithItsPaint) {
    const std::string svg = to_svg(parsed("fill rose:0.3 evenodd\nO 12 12 6\nstroke ink 1.5\nM 2 3 L 4 5 C 6 7 8 9 10 11 A 10 5 6 90 180 A 10 5 6 0 90\n"));
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 24 24\""), std::string::npos);
    // The circle as two half turns from its rightmost point.
    EXPECT_NE(svg.find("<path d=\"M18 12A6 6 0 0 1 6 12A6 6 0 0 1 18 12Z\" fill=\"#e67070\" fill-opacity=\"0.3\" fill-rule=\"evenodd\"/>"), std::string::npos) << svg;
    // The first arc starts where the curve ended; a line leads to the second's start.
    EXPECT_NE(svg.find("<path d=\"M2 3L4 5C6 7 8 9 10 11A6 6 0 0 1 4 5L16 5A6 6 0 0 1 10 11\" fill=\"none\" stroke=\"#47382b\" stroke-width=\"1.5\" "
                       "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"),
              std::string::npos)
        << svg;
}

// --- The build's output -------------------------------------------------------------------

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* at(int x, int y) const { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
};

std::vector<std::uint8_t> file_bytes(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

Picture read_png(const fs::path& path) {
    Picture p;
    int comp = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &p.width, &p.height, &comp, 4);
    if (data == nullptr) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
    stbi_image_free(data);
    return p;
}

std::vector<int> all_sizes() {
    std::vector<int> sizes{MASTER_SIZE};
    sizes.insert(sizes.end(), std::begin(SIZES), std::end(SIZES));
    return sizes;
}

fs::path png_path(std::string_view key, int size) {
    const fs::path dir = FELLNEST_ICONS_DIR;
    return size == MASTER_SIZE ? dir / (std::string(key) + ".png") : dir / std::to_string(size) / (std::string(key) + ".png");
}

TEST(IconFiles, EveryKeyIsASquareWithClearEdgesAndInkInTheMiddle) {
    Colour ink;
    ASSERT_TRUE(find_colour("ink", ink));
    for (std::string_view key : KEYS) {
        for (int size : all_sizes()) {
            SCOPED_TRACE(std::string(key) + " at " + std::to_string(size));
            const Picture p = read_png(png_path(key, size));
            ASSERT_EQ(p.width, size);
            ASSERT_EQ(p.height, size);
            // Transparent corners, and the whole outer unit of the box: no icon is cut off at
            // its edge or crowds its neighbour on a button.
            const int ring = std::max(1, size / 24);
            int painted_edge = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const bool edge = std::min({x, y, size - 1 - x, size - 1 - y}) < ring;
                    if (edge && p.at(x, y)[3] != 0) ++painted_edge;
                }
            EXPECT_EQ(painted_edge, 0);
            // Painted through in the middle half, and an outline of opaque ink to read it by.
            int opaque = 0, inked = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const std::uint8_t* px = p.at(x, y);
                    if (px[3] < 250) continue;
                    const bool middle = x >= size / 4 && x < size * 3 / 4 && y >= size / 4 && y < size * 3 / 4;
                    if (middle) ++opaque;
                    if (std::abs(px[0] - ink.r * 255) < 6 && std::abs(px[1] - ink.g * 255) < 6 && std::abs(px[2] - ink.b * 255) < 6) ++inked;
                }
            EXPECT_GE(opaque, size / 4);
            EXPECT_GE(inked, size / 2);
        }
    }
}

TEST(IconFiles, SvgBesideEachHoldsThePathsOfItsSource) {
    for (std::string_view key : KEYS) {
        SCOPED_TRACE(std::string(key));
        const std::vector<std::uint8_t> bytes = file_bytes(fs::path(FELLNEST_ICONS_DIR) / (std::string(key) + ".svg"));
        const std::string svg(bytes.begin(), bytes.end());
        Icon icon;
        std::string error;
        ASSERT_TRUE(load_icon(FELLNEST_ICON_SOURCES, key, icon, error)) << error;
        EXPECT_EQ(svg, to_svg(icon));

        // XML-ish: one svg element around self-closed paths, each with path data, quotes paired.
        ASSERT_EQ(svg.rfind("<svg ", 0), 0u);
        ASSERT_NE(svg.find("</svg>"), std::string::npos);
        EXPECT_EQ(std::count(svg.begin(), svg.end(), '"') % 2, 0);
        std::size_t paths = 0;
        for (std::size_t at = svg.find('<', 1); at < svg.find("</svg>"); at = svg.find('<', at + 1)) {
            const std::size_t end = svg.find("/>", at);
            ASSERT_NE(end, std::string::npos);
            const std::string tag = svg.substr(at, end + 2 - at);
            ASSERT_EQ(tag.rfind("<path d=\"M", 0), 0u) << tag;
            EXPECT_EQ(tag.find('<', 1), std::string::npos) << tag;
            const std::string d = tag.substr(9, tag.find('"', 9) - 9);
            EXPECT_EQ(d.find_first_not_of("MLCAZ0123456789.- "), std::string::npos) << d;
            ++paths;
        }
        EXPECT_EQ(paths, icon.layers.size());
    }
}

TEST(IconFiles, DrawnAgainTheyAreTheSameBytes) {
    const fs::path again = fs::temp_directory_path() / ("fellnest_icons_test_" + std::to_string(::getpid()));
    for (std::string_view key : KEYS) {
        Icon icon;
        std::string error;
        ASSERT_TRUE(load_icon(FELLNEST_ICON_SOURCES, key, icon, error)) << error;
        ASSERT_TRUE(write_icon(icon, key, again, error)) << error;
        for (int size : all_sizes()) {
            const fs::path rel = fs::relative(png_path(key, size), FELLNEST_ICONS_DIR);
            const std::vector<std::uint8_t> built = file_bytes(png_path(key, size));
            ASSERT_FALSE(built.empty()) << rel;
            EXPECT_EQ(built, file_bytes(again / rel)) << rel;
        }
    }
    fs::remove_all(again);
}

}  // namespace
}  // namespace fellnest::icons

/*
 * Splits text into paragraphs at line breaks, wraps them to a width, and either measures the lines
 * or turns them into textured quads. Both measure and layout go through for_each_line, so they
 * agree on every break and width. It shapes a whole paragraph into _shaped, and break_paragraph
 * then cuts that into _lines, which are glyph ranges into the same shaping. Those ranges hold only
 * until the next paragraph is shaped, so the callback has to use them at once. ellipsize works
 * apart from this on a single line, shaping candidates into _trial.
 */
#include "engine/text/typesetter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/text/glyph_atlas.h"

namespace fellnest {

namespace {

// Rounding slack, so a width that fits exactly is not refused over a float's last bit.
constexpr float FIT_SLACK = 0.01f;

// Testing single bytes is enough in UTF-8, where no byte of a multi-byte character can equal a
// space or tab.
bool is_break_space(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Taking the Font from the atlas keeps face and glyph indices from shaping valid for the atlas
// lookups.
Typesetter::Typesetter(GlyphAtlas& atlas) : _atlas(atlas), _font(atlas.font()) {}

template <class Emit>
void Typesetter::for_each_line(std::string_view text, int size, float wrap_width, Emit&& emit) {
    std::size_t start = 0;
    while (true) {
        const std::size_t stop = text.find_first_of("\r\n", start);
        const std::size_t end = stop == std::string_view::npos ? text.size() : stop;
        const std::string_view paragraph = text.substr(start, end - start);
        _font.shape(paragraph, size, _shaped);
        break_paragraph(paragraph, static_cast<std::uint32_t>(start), wrap_width);
        for (const Line& line : _lines) emit(line);
        // Tested after emitting, so empty text gives one line and "a\n" gives two, the second one
        // empty.
        if (stop == std::string_view::npos) break;
        start = stop + 1;
        // Takes CR LF as one break: in "a\r\nb" the stop is at 1 and the next paragraph starts at
        // 3.
        if (text[stop] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

// Greedy wrapping in one pass over the shaped glyphs. With glyphs 10 wide and a width of 45, "aa
// bb" reaches 50 at the last b, so it goes back to the space: the first line is glyphs 0 to 2 with
// width 20, the second starts at glyph 3.
void Typesetter::break_paragraph(std::string_view paragraph, std::uint32_t offset, float wrap_width) {
    _lines.clear();
    const std::vector<ShapedGlyph>& glyphs = _shaped.glyphs;
    const std::size_t count = glyphs.size();
    const bool wraps = wrap_width > 0.0f;
    const auto is_space = [&](std::size_t i) { return is_break_space(paragraph[glyphs[i].cluster]); };
    const auto byte_at = [&](std::size_t i) {
        // Clusters count from the paragraph's start, so the offset turns them into positions in
        // the full text; the index one past the last glyph maps to the paragraph's end.
        return offset + (i < count ? glyphs[i].cluster : static_cast<std::uint32_t>(paragraph.size()));
    };
    const auto advance = [&](std::size_t from, std::size_t to) {
        float sum = 0.0f;
        for (std::size_t i = from; i < to; ++i) sum += glyphs[i].x_advance;
        return sum;
    };
    const auto add_line = [&](std::size_t first, std::size_t end, float width) {
        _lines.push_back({first, end, offset, byte_at(first), byte_at(end), width});
    };

    // A blank paragraph still yields a line, which keeps its height in the block.
    if (count == 0) {
        add_line(0, 0, 0.0f);
        return;
    }
    std::size_t next = 0;
    bool first_line = true;
    while (next < count) {
        // Spaces where a line was broken belong to neither line; leading spaces of the paragraph
        // are kept as its indent.
        if (!first_line) {
            while (next < count && is_space(next)) ++next;
            if (next == count) break;
        }
        first_line = false;
        const std::size_t start = next;
        std::size_t space_start = 0;  // where the last run of spaces after a word began
        bool can_break = false;
        float width_before_space = 0.0f;
        float pen = 0.0f;
        std::size_t i = start;
        for (; i < count; ++i) {
            const float step = glyphs[i].x_advance;
            if (is_space(i)) {
                // Only the first space after a word marks a break, so the whole run of spaces is
                // left out of the line and its width.
                if (i > start && !is_space(i - 1)) {
                    space_start = i;
                    width_before_space = pen;
                    can_break = true;
                }
                pen += step;  // spaces may hang past the width: a break drops them
                continue;
            }
            // The first glyph of a line is accepted whatever its width; otherwise a width narrower
            // than one glyph would never advance.
            if (!wraps || i == start || pen + step <= wrap_width + FIT_SLACK) {
                pen += step;
                continue;
            }
            if (can_break) {
                add_line(start, space_start, width_before_space);
                next = space_start;
            } else {
                // A word longer than the line: break it between clusters, never inside one
                // (a ligature or a letter with its accents), with at least one cluster per line.
                std::size_t cut = i;
                while (cut > start && glyphs[cut].cluster == glyphs[cut - 1].cluster) --cut;
                // The line so far is all one cluster, so take that cluster to its end, even though
                // it overflows the width.
                if (cut == start) {
                    cut = start + 1;
                    while (cut < count && glyphs[cut].cluster == glyphs[start].cluster) ++cut;
                }
                add_line(start, cut, advance(start, cut));
                next = cut;
            }
            break;
        }
        // Everything left fitted. Trailing spaces are trimmed from range and width, so a paragraph
        // of spaces alone becomes an empty line.
        if (i == count) {
            std::size_t end = count;
            while (end > start && is_space(end - 1)) --end;
            add_line(start, end, advance(start, end));
            next = count;
        }
    }
}

// Works from shaping alone and never touches the atlas, so measuring rasterises nothing.
TextMetrics Typesetter::measure(std::string_view text, int size, float wrap_width) {
    const FontMetrics font_metrics = _font.metrics(size);
    TextMetrics m;
    m.ascent = font_metrics.ascent;
    m.descent = font_metrics.descent;
    m.line_height = font_metrics.line_height;
    for_each_line(text, size, wrap_width, [&](const Line& line) {
        m.width = std::max(m.width, line.width);
        ++m.line_count;
    });
    m.height = static_cast<float>(m.line_count) * m.line_height;
    return m;
}

void Typesetter::layout(std::string_view text, const TextStyle& style, TextBlock& out) {
    out.quads.clear();
    out.lines.clear();
    const FontMetrics font_metrics = _font.metrics(style.size);
    TextMetrics& m = out.metrics;
    m = {};
    m.ascent = font_metrics.ascent;
    m.descent = font_metrics.descent;
    m.line_height = font_metrics.line_height;
    // The baseline sits at the same height in every line box, the spare height split above and below.
    const float baseline_in_line =
        std::floor((m.line_height - m.ascent - m.descent) * 0.5f) + m.ascent;

    for_each_line(text, style.size, style.wrap_width, [&](const Line& line) {
        TextLine placed;
        placed.begin = line.begin;
        placed.end = line.end;
        placed.first_quad = static_cast<std::uint32_t>(out.quads.size());
        placed.width = line.width;
        // The line is not in out.lines yet, so the size is its index. With line height 24, ascent
        // 18 and descent 4, the baseline sits 19 down its box, and the third line's is at 2 * 24 +
        // 19 = 67.
        placed.baseline = static_cast<float>(out.lines.size()) * m.line_height + baseline_in_line;
        float pen = 0.0f;
        for (std::size_t i = line.first_glyph; i < line.end_glyph; ++i) {
            const ShapedGlyph& g = _shaped.glyphs[i];
            const AtlasGlyph& cell = _atlas.glyph(g.face, g.glyph, style.size, style.outline);
            if (cell.drawable()) {
                // Whole-pixel origins keep small text crisp; the advances stay exact.
                GlyphQuad q;
                // Only the drawn position is rounded, never the pen, so rounding errors do not add
                // up along the line.
                q.x0 = std::round(pen + g.x_offset) + static_cast<float>(cell.left);
                q.y0 = placed.baseline + std::round(g.y_offset) - static_cast<float>(cell.top);
                q.x1 = q.x0 + static_cast<float>(cell.rect.width);
                q.y1 = q.y0 + static_cast<float>(cell.rect.height);
                q.u0 = cell.u0;
                q.v0 = cell.v0;
                q.u1 = cell.u1;
                q.v1 = cell.v1;
                q.page = cell.page;
                q.cluster = line.paragraph + g.cluster;
                out.quads.push_back(q);
            }
            // Advances for undrawable glyphs as well, which is how spaces get their width.
            pen += g.x_advance;
        }
        placed.quad_count = static_cast<std::uint32_t>(out.quads.size()) - placed.first_quad;
        m.width = std::max(m.width, line.width);
        out.lines.push_back(placed);
    });
    m.line_count = static_cast<int>(out.lines.size());
    m.height = static_cast<float>(m.line_count) * m.line_height;

    if (style.align == TextAlign::Left) return;
    // Alignment waits until here because without wrapping the box is the widest line, known only
    // once all are placed.
    const float box = style.wrap_width > 0.0f ? style.wrap_width : m.width;
    const float share = style.align == TextAlign::Center ? 0.5f : 1.0f;
    for (TextLine& line : out.lines) {
        // A line wider than the box stays at 0 instead of sticking out on the left. Rounding keeps
        // quads on whole pixels: box 200 and width 151, centred, gives 24.5, so 25.
        line.x = std::max(0.0f, std::round((box - line.width) * share));
        for (std::uint32_t q = line.first_quad; q < line.first_quad + line.quad_count; ++q) {
            out.quads[q].x0 += line.x;
            out.quads[q].x1 += line.x;
        }
    }
}

std::string_view Typesetter::ellipsis_for() const { return _font.has_glyph(U'\u2026') ? "\u2026" : "..."; }

void Typesetter::ellipsize(std::string_view text, int size, float width, std::string& out) {
    if (!(width >= 0.0f)) width = 0.0f;  // NaN too
    const std::less<const char*> before;
    // The text may be a view into out, which is overwritten below, so it is copied first.
    // std::less orders even unrelated pointers, which a plain < does not promise.
    if (!before(text.data(), out.data()) && before(text.data(), out.data() + out.capacity() + 1)) {
        _source.assign(text);
        text = _source;
    }
    const std::size_t stop = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, stop);
    // Text with a line break skips this shortcut: what follows the break is dropped, so the
    // ellipsis is due even if the first line fits.
    if (stop == std::string_view::npos) {
        _font.shape(line, size, _trial);
        if (_trial.advance <= width + FIT_SLACK) {
            out.assign(line);
            return;
        }
    }
    const std::string_view ellipsis = ellipsis_for();
    _font.shape(ellipsis, size, _trial);
    const float ellipsis_width = _trial.advance;
    // Without room for the ellipsis itself, the result is empty.
    if (ellipsis_width > width + FIT_SLACK) {
        out.clear();
        return;
    }

    // The longest run of whole clusters that leaves room for the ellipsis.
    _font.shape(line, size, _shaped);
    const std::vector<ShapedGlyph>& glyphs = _shaped.glyphs;
    const std::size_t count = glyphs.size();
    std::size_t keep = 0;  // glyphs kept
    float pen = 0.0f;
    for (std::size_t i = 0; i < count;) {
        std::size_t j = i;
        float cluster_width = 0.0f;
        while (j < count && glyphs[j].cluster == glyphs[i].cluster) cluster_width += glyphs[j++].x_advance;
        // With clusters 10 wide, an ellipsis of 12 and a width of 45, three are kept (42), as a
        // fourth would need 52.
        if (pen + cluster_width + ellipsis_width > width + FIT_SLACK) break;
        pen += cluster_width;
        keep = j;
        i = j;
    }
    // The cut text is shaped anew to check: kerning against the ellipsis may differ from the
    // kerning the cut-off letters had. Step back a cluster until it fits.
    while (true) {
        // Spaces before the cut go too, so the ellipsis follows the last word directly.
        std::size_t cut = keep < count ? glyphs[keep].cluster : line.size();
        while (cut > 0 && is_break_space(line[cut - 1])) --cut;
        out.assign(line.data(), cut);
        out.append(ellipsis);
        // Only the ellipsis is left, and it was already found to fit. This also ends the loop
        // before keep - 1 could go below zero.
        if (cut == 0) return;
        _font.shape(out, size, _trial);
        if (_trial.advance <= width + FIT_SLACK) return;
        const std::uint32_t cluster = glyphs[keep - 1].cluster;
        while (keep > 0 && glyphs[keep - 1].cluster == cluster) --keep;
    }
}

std::string Typesetter::ellipsize(std::string_view text, int size, float width) {
    std::string out;
    ellipsize(text, size, width, out);
    return out;
}

}  // namespace fellnest

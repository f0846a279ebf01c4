/*
 * Keeps one line of UTF-8 text, a caret held as a byte offset and a scroll distance, and turns
 * key, text and pointer events into changes of them. Edits by the player end in edited(), which
 * restarts the blink and emits text_changed, while plain caret moves go through set_caret().
 * arrange() lays the text out and picks the scroll that paint() and pointer() then rely on. Text
 * is measured at the scaled font size and divided by ui_scale() to get back to logical pixels.
 */
#include "engine/ui/text_field.h"

#include <algorithm>
#include <cmath>

#include "engine/text/utf8.h"
#include "engine/ui/painter.h"
#include "engine/ui/theme.h"

namespace fellnest {

namespace {

constexpr float BLINK_SECONDS = 0.55f;
constexpr float CARET_WIDTH = 2.0f;

// UTF-8 bytes after the first of a character have the form 10xxxxxx: in é (C3 A9), A9 & C0 gives
// 80.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Steps back at least one byte, then over continuation bytes: in "aé" (3 bytes), 3 goes to 2, then
// to 1, where é starts.
std::size_t previous_char(const std::string& s, std::size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && continuation(static_cast<unsigned char>(s[at]))) --at;
    return at;
}

std::size_t next_char(const std::string& s, std::size_t at) {
    if (at >= s.size()) return s.size();
    ++at;
    while (at < s.size() && continuation(static_cast<unsigned char>(s[at]))) ++at;
    return at;
}

int count_chars(std::string_view s) {
    int n = 0;
    for (char c : s) n += continuation(static_cast<unsigned char>(c)) ? 0 : 1;
    return n;
}

}  // namespace

TextField::TextField(std::string placeholder) : _placeholder(std::move(placeholder)) {
    set_mouse_filter(MouseFilter::Stop);
    set_focus_mode(FocusMode::All);
}

// Equal text returns early and leaves the caret where it is; new text puts it at the end. Neither
// case emits text_changed.
void TextField::set_text(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    _caret = _text.size();
    mark_min_dirty();
}

void TextField::set_placeholder(std::string_view text) {
    _placeholder.assign(text);
    mark_min_dirty();
}

// A negative limit becomes 0, which text_input() reads as no limit. Text already in the field is
// not cut.
void TextField::set_max_length(int characters) { _max_chars = std::max(0, characters); }

void TextField::set_caret(std::size_t byte_offset) {
    byte_offset = std::min(byte_offset, _text.size());
    // An offset inside a character moves back to its first byte, so later erases and inserts
    // cannot split it. The end of the text is a boundary already and has no byte to test.
    while (byte_offset > 0 && byte_offset < _text.size() && continuation(static_cast<unsigned char>(_text[byte_offset]))) {
        --byte_offset;
    }
    _caret = byte_offset;
    _caret_on = true;
    _blink = 0.0f;
    mark_layout_dirty();
}

void TextField::theme_changed() {
    const Theme& t = theme();
    _box = t.box_or(variant(), kind(), "normal");
    // The focus box falls back to the normal one, and the placeholder and caret colours below to
    // the font colour, so those must be read first.
    _focus_box = t.box_or(variant(), kind(), "focus", _box);
    _font_color = t.color_or(variant(), kind(), "font_color", t.default_font_color);
    _placeholder_color = t.color_or(variant(), kind(), "placeholder_color", faded(_font_color, 0.45f));
    _caret_color = t.color_or(variant(), kind(), "caret_color", _font_color);
    _font_size = t.number_or(variant(), kind(), "font_size", t.default_font_size);
    _layout.invalidate();
    _hint.invalidate();
}

void TextField::relayout() {
    TextStyle style;
    style.size = scaled_font_size(_font_size, ui_scale());
    _layout.update(fonts().get(false), _text, style);
    _hint.update(fonts().get(false), _placeholder, style);
}

glm::vec2 TextField::content_minimum() {
    relayout();
    Typesetter* ts = fonts().get(false);
    const float line = ts != nullptr ? ts->font().metrics(scaled_font_size(_font_size, ui_scale())).line_height / ui_scale()
                                     : _font_size;
    // The minimum does not depend on the text: at font size 18 with margins of 8 it is 18 * 4 + 16
    // = 88 wide.
    return glm::vec2(_font_size * 4.0f, line) + _box.content_margin.size();
}

float TextField::caret_x() {
    Typesetter* ts = fonts().get(false);
    if (ts == nullptr || _caret == 0) return 0.0f;
    const int size = scaled_font_size(_font_size, ui_scale());
    return ts->measure(std::string_view(_text).substr(0, _caret), size).width / ui_scale();
}

void TextField::arrange() {
    relayout();
    // Keep the caret in view: scroll no further than needed.
    const float room = rect().shrunk(_box.content_margin).w - CARET_WIDTH;
    const float x = caret_x();
    // With room 100 and the caret at 130, the scroll becomes 30; if the caret then goes back to
    // 20, it becomes 20.
    if (x - _scroll > room) _scroll = x - room;
    if (x < _scroll) _scroll = x;
    const float width = _layout.size(ui_scale()).x;
    // After a deletion the old scroll may reach past the text's end; this pulls it back, and to 0
    // when the text fits.
    _scroll = std::clamp(_scroll, 0.0f, std::max(0.0f, width - room));
}

void TextField::paint(Painter& painter) {
    const UiRect& r = rect();
    const bool focused = has_focus();
    painter.box(r, focused ? _focus_box : _box);
    // The normal box's margin is used even when focused, as in arrange() and pointer(), so the
    // text does not shift on focus and presses land where it is drawn.
    const UiRect inner = r.shrunk(_box.content_margin);
    const Painter::State saved = painter.push(1.0f, &inner);
    const UiText& shown = _text.empty() ? _hint : _layout;
    const float y = std::round(inner.y + (inner.h - shown.size(ui_scale()).y) * 0.5f);
    painter.text(shown, false, {inner.x - _scroll, y}, _text.empty() ? _placeholder_color : _font_color);
    if (focused && _caret_on) {
        BoxStyle caret;
        caret.fill = _caret_color;
        caret.corner_radius = 1.0f;
        const float h = std::min(inner.h, _font_size * 1.2f);
        painter.box({std::round(inner.x - _scroll + caret_x()), std::round(inner.y + (inner.h - h) * 0.5f), CARET_WIDTH, h}, caret);
    }
    painter.pop(saved);
}

bool TextField::pointer(const PointerEvent& e) {
    // Wheel events are reported as not handled; other events that are not a press of button 1 are
    // taken without effect.
    if (e.type != PointerEvent::Type::Press || e.button != 1) return e.type != PointerEvent::Type::Wheel;
    // The caret goes to the character boundary nearest the press.
    Typesetter* ts = fonts().get(false);
    const float target = e.position.x - rect().shrunk(_box.content_margin).x + _scroll;
    std::size_t best = 0;
    // Offset 0 lies at x = 0, so its distance is the starting best, and it stays so without a
    // typesetter.
    float best_d = std::abs(target);
    if (ts != nullptr) {
        const int size = scaled_font_size(_font_size, ui_scale());
        for (std::size_t at = next_char(_text, 0); at <= _text.size(); at = next_char(_text, at)) {
            const float d = std::abs(ts->measure(std::string_view(_text).substr(0, at), size).width / ui_scale() - target);
            if (d < best_d) {
                best_d = d;
                best = at;
            }
            // next_char() stays at the size once there, so the loop condition alone would never
            // end the loop.
            if (at == _text.size()) break;
        }
    }
    set_caret(best);
    return true;
}

// Emits last, so a listener sees the text and the caret already in step.
void TextField::edited() {
    _caret_on = true;
    _blink = 0.0f;
    mark_min_dirty();
    text_changed.emit(_text);
}

bool TextField::key(const KeyEvent& k) {
    if (!k.pressed) return true;
    switch (k.key) {
        case Key::Backspace:
            if (_caret > 0) {
                const std::size_t from = previous_char(_text, _caret);
                _text.erase(from, _caret - from);
                _caret = from;
                edited();
            }
            return true;
        case Key::Delete:
            if (_caret < _text.size()) {
                _text.erase(_caret, next_char(_text, _caret) - _caret);
                edited();
            }
            return true;
        case Key::Left: set_caret(previous_char(_text, _caret)); return true;
        case Key::Right: set_caret(next_char(_text, _caret)); return true;
        case Key::Home: set_caret(0); return true;
        case Key::End: set_caret(_text.size()); return true;
        case Key::Enter: submitted.emit(_text); return true;
        case Key::Tab: return false;
        default:
            // Printable keys come again as typed text; they are this field's, not the game's.
            return k.key != Key::Unknown && static_cast<int>(k.key) < 0x100;
    }
}

bool TextField::text_input(std::string_view text) {
    // Control characters are not text (an input method may send a tab or a newline), and a
    // malformed byte becomes U+FFFD, so the field only ever holds whole characters.
    _typed.clear();
    const bool limited = _max_chars > 0;
    // Counted in characters: a limit of 10 with 8 present takes "ab" from "abcd". Without a limit
    // the value is not consulted.
    int room = limited ? std::max(0, _max_chars - count_chars(_text)) : 0;
    for (std::size_t pos = 0; pos < text.size() && (!limited || room > 0);) {
        const std::size_t start = pos;
        const char32_t c = decode_utf8(text, pos);
        // decode_utf8() has already moved pos on, so skipping here cannot stall the loop, and
        // skipped characters use up no room.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
        if (c == REPLACEMENT_CHARACTER) {
            _typed += "\xEF\xBF\xBD";
        } else {
            _typed.append(text.data() + start, pos - start);
        }
        --room;
    }
    if (_typed.empty()) return true;
    _text.insert(_caret, _typed);
    _caret += _typed.size();
    edited();
    return true;
}

void TextField::focus_changed(bool on) {
    _caret_on = on;
    _blink = 0.0f;
    mark_paint_dirty();
}

void TextField::tick(float dt) {
    _blink += dt;
    if (_blink < BLINK_SECONDS) return;
    // Keeps the remainder so the rhythm does not drift. A long frame still flips the caret once:
    // 1.2 s leaves 0.1 s.
    _blink = std::fmod(_blink, BLINK_SECONDS);
    _caret_on = !_caret_on;
    mark_paint_dirty();
}

}  // namespace fellnest

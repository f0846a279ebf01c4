// Theme: the looks of every kind of control, and named variants of them.
//
// Every entry is found by the control's variant first ("OverlayLabel", "MutedLabel", ...) and
// then by its kind ("Label", "Button", ...), so a variant states only what differs. What neither
// names falls back to the control's own default. Entries are looked up when a control joins a
// root or its theme or variant changes, never while drawing, so the maps here may be plain.
//
// The names a control reads are listed with the control. Common ones:
//   boxes:     "panel", "normal", "hover", "pressed", "disabled", "toggled", "focus",
//              "background", "fill", "grabber"
//   colours:   "font_color", "font_hover_color", "font_pressed_color", "font_disabled_color",
//              "font_outline_color", "placeholder_color", "caret_color", "icon_color"
//   numbers:   "font_size", "outline_size", "bold" (0 or 1), "separation", "h_separation",
//              "v_separation", "icon_max_width", "icon_separation"
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/ui/box_style.h"

namespace fellnest {

class Theme {
public:
    // Defaults for everything the theme does not name.
    float default_font_size = 16.0f;
    glm::vec4 default_font_color{0.0f, 0.0f, 0.0f, 1.0f};

    // `owner` is a kind or a variant name.
    void set_box(std::string_view owner, std::string_view name, const BoxStyle& style);
    void set_color(std::string_view owner, std::string_view name, glm::vec4 color);
    void set_number(std::string_view owner, std::string_view name, float value);

    // By variant, then kind; nullptr / nothing when neither has the entry. An empty variant is
    // the kind alone.
    const BoxStyle* box(std::string_view variant, std::string_view kind, std::string_view name) const;
    std::optional<glm::vec4> color(std::string_view variant, std::string_view kind, std::string_view name) const;
    std::optional<float> number(std::string_view variant, std::string_view kind, std::string_view name) const;

    // Shorthands with a fallback.
    BoxStyle box_or(std::string_view variant, std::string_view kind, std::string_view name,
                    const BoxStyle& fallback = {}) const;
    glm::vec4 color_or(std::string_view variant, std::string_view kind, std::string_view name,
                       glm::vec4 fallback) const;
    float number_or(std::string_view variant, std::string_view kind, std::string_view name, float fallback) const;

    // A plain, warm look that works without any setting: cream cards, rounded buttons, dark ink.
    static std::shared_ptr<Theme> make_default();

private:
    template <class T>
    using Table = std::map<std::string, T, std::less<>>;

    template <class T>
    static const T* find(const Table<T>& table, std::string_view variant, std::string_view kind,
                         std::string_view name);

    Table<BoxStyle> _boxes;
    Table<glm::vec4> _colors;
    Table<float> _numbers;
};

}  // namespace fellnest

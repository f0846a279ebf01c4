// The one look every screen of the game shares: the colours, the card style and the theme built
// from them, and the icons. The display, the menus, the diary, the cat builder, the shop, the
// shelter and toy holding's drop zone all take their theme from make_theme(), so a colour changed
// here changes everywhere.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/box_style.h"

namespace fellnest {

class Log;
class Theme;
class UiImage;

namespace ui_colors {
// Text.
inline constexpr glm::vec4 INK{0.28f, 0.22f, 0.17f, 1.0f};
inline constexpr glm::vec4 ACCENT{0.86f, 0.52f, 0.36f, 1.0f};
// Card backgrounds: cream, a little translucent, so the room glows through.
inline constexpr glm::vec4 CARD{0.99f, 0.96f, 0.91f, 0.94f};
// Borders.
inline constexpr glm::vec4 LINE{0.88f, 0.8f, 0.68f, 1.0f};
// Text drawn straight over the scene, and its outline.
inline constexpr glm::vec4 OVERLAY_TEXT{1.0f, 0.97f, 0.92f, 1.0f};
inline constexpr glm::vec4 OVERLAY_OUTLINE{0.16f, 0.11f, 0.08f, 0.75f};
inline constexpr float OVERLAY_OUTLINE_SIZE = 5.0f;

// Buttons, by state.
inline constexpr glm::vec4 BUTTON_NORMAL{1.0f, 0.97f, 0.92f, 0.97f};
inline constexpr glm::vec4 BUTTON_HOVER{1.0f, 0.99f, 0.96f, 1.0f};
inline constexpr glm::vec4 BUTTON_PRESSED{0.94f, 0.86f, 0.75f, 1.0f};
inline constexpr glm::vec4 BUTTON_DISABLED{0.93f, 0.91f, 0.87f, 0.75f};
}  // namespace ui_colors

inline constexpr float DEFAULT_FONT_SIZE = 18.0f;
inline constexpr float MUTED_FONT_SIZE = 15.0f;
inline constexpr float CARD_RADIUS = 18.0f;
inline constexpr float CARD_MARGIN = 14.0f;

// A flat panel look: the fill and corner radius given, a 2-pixel border in LINE, a soft shadow
// (black at 16 %, 8 pixels, 3 down) and the margin on every side of the content.
BoxStyle card_style(glm::vec4 color = ui_colors::CARD, float corner_radius = CARD_RADIUS,
                    float margin = CARD_MARGIN);

// A new theme on every call (a screen may adjust its own copy): panels are cards, buttons cream
// pills with an accent border under the pointer, labels in INK, and the variants "OverlayLabel"
// (light text with a dark outline, for text over the scene), "MutedLabel" (smaller, softer) and
// "FlatButton" (no box until hovered).
std::shared_ptr<Theme> make_theme();

// The icons of the interface, read from the resource tree's assets/ui/icons/. Each key is drawn
// by the build at the sizes the screens show it (and their doubles) and once large; the picture
// drawn at the size shown times the UI scale is taken, the next larger one when that size was
// not drawn, so an icon is never enlarged. Pictures are read once and
// shared. A missing picture is a warning (once per key) and leaves the control without an icon.
class Icons {
public:
    // The sizes in pixels the build draws each icon at, smallest first; LARGE_SIZE has no folder.
    static constexpr int SIZES[] = {22, 24, 26, 44, 48, 52};
    static constexpr int LARGE_SIZE = 96;
    static constexpr std::string_view FOLDER = "assets/ui/icons";

    // `log` may be null (nothing is reported); it must outlive this object.
    Icons(std::filesystem::path res_dir, const Log* log, float ui_scale = 1.0f);

    // The picture of `key` for showing at `shown` logical pixels, or nullptr.
    std::shared_ptr<const UiImage> icon(std::string_view key, float shown);
    // The file that picture is read from.
    std::filesystem::path path_for(std::string_view key, float shown) const;
    // Which drawn size serves `pixels` target pixels.
    static int size_for(float pixels);

    void set_ui_scale(float scale) { _scale = scale; }
    float ui_scale() const { return _scale; }

private:
    std::filesystem::path _res;
    const Log* _log;
    float _scale;
    std::map<std::string, std::shared_ptr<const UiImage>, std::less<>> _loaded;  // by file
    std::vector<std::string> _missing;  // keys already reported
};

}  // namespace fellnest

// The interface gallery: every kind of control in the default theme on two pages, one laid out
// the way the game's display is (a status card and a button bar at the top, a hint and an action
// bar at the bottom), one with cards of all the other controls. The gallery program renders them
// to PNG files; the interface benchmark lays them out and draws them as full screens.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fellnest {

class Button;
class OptionList;
class ScrollArea;
class TextField;
class UiImage;
class UiRoot;

struct GalleryParts {
    // Every control in the tree, for whoever wants to poke at them.
    Button* tooltip_button = nullptr;  // carries a tooltip
    OptionList* options = nullptr;
    TextField* name_field = nullptr;
    ScrollArea* list = nullptr;
    ScrollArea* page = nullptr;  // the controls page scrolls on small screens
    std::vector<std::shared_ptr<UiImage>> icons;  // kept alive while the gallery shows them
};

// The icons of the display from `res_dir`/assets/ui/icons, drawn at `pixels` (22 .. 52), keyed
// like the game's. A missing file leaves its button without an icon.
std::shared_ptr<UiImage> load_icon(const std::filesystem::path& res_dir, const std::string& key, int pixels);

enum class GalleryPage {
    Hud,       // the display over the room: status card, top bar, message log, hint, action bar
    Controls,  // cards of every other control: choices, sliders, check boxes, fields, texts, lists
};

// Builds the page into the root's content. `phone` arranges it for a small landscape screen.
GalleryParts build_gallery(UiRoot& root, const std::filesystem::path& res_dir, GalleryPage page, bool phone);

}  // namespace fellnest

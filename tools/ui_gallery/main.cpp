// ui_gallery: renders every kind of interface control in the default theme to PNG files, on a
// desktop screen (1280 x 720 at UI scale 1) and on a phone held sideways (2340 x 1080 at UI
// scale 2.25), so the look can be checked by eye. Runs without a display under
// SDL_VIDEODRIVER=offscreen.
//
//   ui_gallery [--out=DIR] [--res=DIR]
//
// Writes desktop_hud.png (a tooltip showing), desktop_controls.png (the name field focused, the
// diary list scrolled), desktop_popup.png (a drop-down open), phone_hud.png and
// phone_controls.png with phone_controls_end.png (the same page scrolled to its end).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/sdl_platform.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_framebuffer.h"
#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "engine/ui/option_list.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_root.h"
#include "tools/ui_gallery/gallery.h"

namespace {

using namespace fellnest;

// Returns what follows the key, so "--out=shots" with the key "--out=" gives "shots". A mismatch
// and a key with nothing after it both give an empty view, so main rejects a bare "--out=" as an
// unknown argument. An argument shorter than the key is fine, because substr clamps the length.
std::string_view value_of(std::string_view arg, std::string_view key) {
    return arg.substr(0, key.size()) == key ? arg.substr(key.size()) : std::string_view();
}

// One picture to write. Width and height are the PNG's size in pixels, and scale is how many of
// them make one interface unit. popup counts only on the controls page, and scrolled_to_end only
// there and without popup.
struct Shot {
    const char* file;
    int width;
    int height;
    float scale;
    GalleryPage page;
    bool phone;
    bool popup;
    bool scrolled_to_end = false;  // the controls page, scrolled to its last line
};

// Builds a fresh root for each shot, so focus, scroll and an open list never carry over to the
// next picture, while the device, renderer and fonts are shared. On failure it prints the reason
// and returns false.
bool render(GlDevice& device, UiRenderer& renderer, OwnedFonts& fonts, const std::filesystem::path& res,
            const Shot& shot, const std::filesystem::path& out) {
    UiRoot root(fonts.fonts());
    root.set_viewport({static_cast<float>(shot.width), static_cast<float>(shot.height)});
    root.set_scale(shot.scale);
    GalleryParts parts = build_gallery(root, res, shot.page, shot.phone);
    // Has to come before the code below reads the button's rectangle and the page's scroll limit,
    // which depend on the layout.
    root.update(0.0f);
    if (shot.page == GalleryPage::Hud) {
        // Rest the pointer on the diary button until its tooltip shows.
        const UiRect& r = parts.tooltip_button->rect();
        MouseMotionEvent move;
        // The rectangle is in interface units and the event in pixels, hence the scale: a button
        // at x 100, 40 wide, at scale 2.25 is hit at (100 + 20) * 2.25 = 270.
        move.x = (r.x + r.w * 0.5f) * shot.scale;
        move.y = (r.y + r.h * 0.5f) * shot.scale;
        root.handle(move);
        // One long step with the pointer at rest stands in for the waiting time.
        root.update(1.0f);
    } else if (shot.popup) {
        parts.options->open_list();
    } else {
        parts.name_field->grab_focus();
        parts.list->set_scroll(60.0f);
        if (shot.scrolled_to_end) parts.page->set_scroll(parts.page->max_scroll());
    }
    // Takes in the changes made above before the draw list is read, without letting time pass.
    root.update(0.0f);

    FramebufferDesc desc;
    desc.width = shot.width;
    desc.height = shot.height;
    desc.color = {TextureFormat::Rgba8};
    desc.depth = DepthAttachment::None;
    std::string error;
    GlFramebuffer target = GlFramebuffer::create(device, desc, error);
    if (!target.valid()) {
        std::fprintf(stderr, "no target: %s\n", error.c_str());
        return false;
    }
    device.bind_framebuffer(target);
    device.clear(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    renderer.draw_into(target, root.draw_list());
    Image image;
    // read_pixels fills only the bytes, so the size is set here and must match the target's.
    image.width = shot.width;
    image.height = shot.height;
    if (!target.read_pixels(image.rgba)) {
        std::fprintf(stderr, "cannot read the picture back\n");
        return false;
    }
    const std::filesystem::path file = out / shot.file;
    if (!write_png(image, file.string(), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    const UiDrawStats& stats = renderer.stats();
    std::printf("%s: %d draws, %d quads\n", file.string().c_str(), stats.draw_calls, stats.quads);
    return true;
}

}  // namespace

// Returns 2 for a bad argument, 1 if the setup or a picture failed, and 0 when all pictures were
// written.
int main(int argc, char** argv) {
    std::filesystem::path out = "ui_gallery";
    std::filesystem::path res = FELLNEST_GALLERY_RES_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (auto o = value_of(a, "--out="); !o.empty()) {
            out = std::string(o);
        } else if (auto r = value_of(a, "--res="); !r.empty()) {
            res = std::string(r);
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    std::error_code ec;
    // With the error code this does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(out, ec);

    WindowConfig config;
    config.title = "Fellnest interface gallery";
    // The window can be tiny because each picture is drawn into a framebuffer of its own size.
    config.width = 64;
    config.height = 64;
    config.vsync = false;
    std::string error;
    auto platform = SdlPlatform::create(config, error);
    if (!platform) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    // Needs the GL context, so it comes after the platform. Locals are destroyed in reverse order,
    // so the renderer, fonts and device go before the platform.
    auto device = GlDevice::create(error);
    if (!device) {
        std::fprintf(stderr, "no GL device: %s\n", error.c_str());
        return 1;
    }
    auto fonts = OwnedFonts::load(res, error);
    if (!fonts) {
        std::fprintf(stderr, "no fonts: %s\n", error.c_str());
        return 1;
    }
    auto renderer = UiRenderer::create(*device, res, *fonts, error);
    if (!renderer) {
        std::fprintf(stderr, "no interface renderer: %s\n", error.c_str());
        return 1;
    }
    // The phone shots have 2340 / 2.25 = 1040 by 1080 / 2.25 = 480 interface units, less room than
    // the desktop's 1280 by 720.
    const Shot shots[] = {
        {"desktop_hud.png", 1280, 720, 1.0f, GalleryPage::Hud, false, false},
        {"desktop_controls.png", 1280, 720, 1.0f, GalleryPage::Controls, false, false},
        {"desktop_popup.png", 1280, 720, 1.0f, GalleryPage::Controls, false, true},
        {"phone_hud.png", 2340, 1080, 2.25f, GalleryPage::Hud, true, false},
        {"phone_controls.png", 2340, 1080, 2.25f, GalleryPage::Controls, true, false},
        {"phone_controls_end.png", 2340, 1080, 2.25f, GalleryPage::Controls, true, false, true},
    };
    bool ok = true;
    // render stands left of the &&, so the remaining pictures are still made after one fails.
    for (const Shot& shot : shots) ok = render(*device, *renderer, *fonts, res, shot, out) && ok;
    return ok ? 0 : 1;
}

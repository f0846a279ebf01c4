// What the programs that draw models and scenes to PNG files share: the small parts of their
// command lines, a window with its GL device and scene renderer, the screen read back as an
// opaque picture, and contact sheets of the pictures at half size. Engine only, so the content
// previews may use it as well as the tools that run the game.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/sdl_platform.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/scene_renderer.h"

namespace fellnest::shot {

// The rest of `arg` after `key` when it starts with it, else empty.
std::string_view option_value(std::string_view arg, std::string_view key);

// Reads "WxH" into `width` and `height`; says "--size=WxH expected" on stderr and returns false
// unless both are positive numbers.
bool parse_size(std::string_view text, int& width, int& height);

// The options every picture tool takes, with its defaults.
struct ShotOptions {
    std::filesystem::path out;  // where the pictures go
    std::filesystem::path res;  // the resource tree
    int width = 1280;
    int height = 720;
};

enum class Taken { No, Yes, Bad };

// Takes --out=DIR, --res=DIR or --size=WxH into `options`: No for any other argument, Bad (said
// on stderr) for a size that is not one.
Taken take_option(std::string_view arg, ShotOptions& options);

// A window without vsync (offscreen under SDL_VIDEODRIVER=offscreen), its GL device and a scene
// renderer over the resource tree `res`, whose warnings go to stderr.
struct ShotWindow {
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<GlDevice> device;
    std::unique_ptr<SceneRenderer> renderer;

    // Nothing, with the part that could not be made said on stderr, when one is missing.
    static std::optional<ShotWindow> open(const std::string& title, int width, int height,
                                          const std::filesystem::path& res);
    // The same at the options' size over their resource tree, their picture folder made once
    // the window is there.
    static std::optional<ShotWindow> open(const std::string& title, const ShotOptions& options);

    Size size() const { return platform->drawable_size(); }
    // What was last drawn into the window, every pixel opaque (the window's alpha is not what
    // the picture shows).
    bool read(Image& image) const;
};

// The previews' warm room: an oak floor and a cream wall.
std::shared_ptr<StandardMaterial> preview_floor_look();
std::shared_ptr<StandardMaterial> preview_wall_look();

// Writes the picture; says why on stderr when it cannot.
bool save_png(const Image& image, const std::filesystem::path& path);

// Pictures of one size halved into sheets of four by three cells on dark grey, written as
// <dir>/sheet_<n>.png as each fills up.
class ContactSheets {
public:
    static constexpr int PER_SHEET = 12;
    static constexpr int COLUMNS = 4;

    explicit ContactSheets(std::filesystem::path dir) : _dir(std::move(dir)) {}
    // False when a sheet this filled could not be written.
    bool add(const Image& picture);
    // Writes the sheet begun, if any; false when it could not be.
    bool finish();

private:
    std::filesystem::path _dir;
    Image _sheet;
    int _in_sheet = 0;
    int _written = 0;
};

}  // namespace fellnest::shot

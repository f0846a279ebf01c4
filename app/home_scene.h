// The home scene in the running game: built from its layout with the root bound to Main, made
// the tree's scene, drawn by the renderer and fed with the pointer input that reaches the game.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/layout/layout_classes.h"
#include "game/cat/cat_clips.h"
#include "game/cat/cat_models.h"
#include "game/cat/cat_voice.h"
#include "game/home/main.h"
#include "game/home/main_args.h"

namespace fellnest {

class GameServices;
class Hud;
class MainLoop;
class OwnedFonts;
class Renderer;
class UiRenderer;
struct Options;

inline constexpr const char* HOME_LAYOUT = "scenes/home.json";

// Whether the command line held debug start arguments; none ever count in a release build.
bool has_start_arguments(const Options& options);

class HomeScene {
public:
    // Reads the home scene's start arguments from the options (logging any it cannot use).
    // Both must outlive this object.
    HomeScene(GameServices& services, MainLoop& loop);
    HomeScene(const HomeScene&) = delete;
    HomeScene& operator=(const HomeScene&) = delete;

    // The tree builds the home scene at the end of the next frame (and again on a reload); the
    // renderer draws the tree, and pointer, wheel, focus and pause events reach Main.
    void start();

    // The running home scene; nullptr before it entered or once another scene replaced it.
    Main* main() const;
    // Its heads-up display (the "HUD" child of its root), or nullptr.
    Hud* hud() const;
    const MainArgs& args() const { return _args; }

    // The scene as the layout describes it, below `res_dir`. Never null and always a Main: a
    // layout that is missing, broken or names no "Main" at its root is logged and its nodes
    // (if any) go under a Main of their own, so the game still runs.
    std::unique_ptr<Main> build(const std::filesystem::path& res_dir) const;

    ~HomeScene();

private:
    HomeServices _home_services() const;
    // The heads-up display under the scene's root, over the interface fonts of the whole run.
    void _add_hud(Main& main) const;
    // Draws the display over the frame's 3D picture (GL renderers only).
    void _draw_hud(Renderer& renderer);

    GameServices& _services;
    MainLoop& _loop;
    MainArgs _args;
    LayoutClasses _classes;
    // Read once for the whole run and shared by every cat of every entry of the scene (caches,
    // filled while the scene is being built).
    mutable CatModels _cat_models;
    mutable CatClips _cat_clips;
    // The bank, the players, the vibration setting, the language and the phone's buzz for every cat.
    CatVoiceSetup _cat_voice;
    // The display's fonts, read once; its drawer, made with the first frame on a GL renderer.
    std::unique_ptr<OwnedFonts> _ui_fonts;
    std::unique_ptr<UiRenderer> _ui_renderer;
    bool _ui_renderer_failed = false;
};

}  // namespace fellnest

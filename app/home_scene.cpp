#include "app/home_scene.h"

#include <string>
#include <vector>

#include "app/game_services.h"
#include "app/main_loop.h"
#include "engine/layout/layout.h"
#include "engine/platform/system.h"
#include "engine/render/gl_renderer.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_renderer.h"
#include "game/ui/hud.h"
#include "game/ui/pet_hand.h"

namespace fellnest {

namespace {

// Fixtures of the home scene whose own classes are still to come: until then they stand as
// plain nodes, so the layout binds them without complaint.
constexpr std::string_view PLAIN_FIXTURES[] = {"CardboardBox", "LitterBox", "ToiletPaper"};

}  // namespace

bool has_start_arguments(const Options& o) {
    if (!o.debug_options) return false;
    return !o.debug_args.empty() || !o.screenshot.empty() || o.quit_after.has_value() || o.fixed_dt.has_value();
}

HomeScene::HomeScene(GameServices& services, MainLoop& loop)
    : _services(services),
      _loop(loop),
      _cat_models(services.files(), services.paths().res_dir, services.log()),
      _cat_clips(services.files(), services.paths().res_dir, services.log(),
                 services.options().has_debug_arg("no-clips")),
      _cat_voice{&services.sound().bank(), &services.sound().audio(), &services.settings(), services.loc().translator(),
                 loop.platform().is_mobile(), [&loop](float s, float strength) { loop.platform().vibrate(s, strength); }} {
    std::vector<std::string> warnings;
    _args = read_main_args(services.options().debug_args, warnings);
    _args.given = has_start_arguments(services.options());
    for (const auto& w : warnings) services.log().warning(w);

    std::string font_error;
    _ui_fonts = OwnedFonts::load(services.paths().res_dir, font_error);
    if (!_ui_fonts) {
        // The display still works and can be clicked; it only shows no text.
        services.log().warning(format_text("Schrift der Anzeige fehlt, sie bleibt ohne Text: %s", font_error));
    }

    // The root is made by the factory; everything the layout puts under it follows.
    _classes.add("Main", [this](const Value& entry) -> std::unique_ptr<Node> {
        return std::make_unique<Main>(text_at(entry, "name", "Main"), _home_services(), _args);
    });
    for (std::string_view name : PLAIN_FIXTURES) _classes.add<Node>(name);
}

HomeServices HomeScene::_home_services() const {
    GameServices& s = _services;
    return HomeServices{s.clock(), s.saves(), s.loc(), s.settings(), s.story(), s.bus(), s.log(),
                        _loop.platform().is_mobile(), &_cat_models, &_cat_clips, &_cat_voice};
}

HomeScene::~HomeScene() = default;

std::unique_ptr<Main> HomeScene::build(const std::filesystem::path& res_dir) const {
    LayoutContext ctx{_services.files(), res_dir, _services.log(), &_classes};
    LayoutResult layout = load_layout_file(HOME_LAYOUT, ctx);
    if (auto* main = dynamic_cast<Main*>(layout.root.get())) {
        layout.root.release();
        std::unique_ptr<Main> built(main);
        _add_hud(*built);
        return built;
    }
    _services.log().error(format_text("Die Heimszene %s hat kein \"Main\" an der Wurzel; sie läuft ohne deren Aufbau",
                                      (res_dir / HOME_LAYOUT).string()));
    auto main = std::make_unique<Main>(layout.root->name(), _home_services(), _args);
    while (layout.root->child_count() > 0) main->add_child(layout.root->remove_child(*layout.root->child(0)));
    _add_hud(*main);
    return main;
}

void HomeScene::_add_hud(Main& main) const {
    GameServices& s = _services;
    HudServices hud{s.loc(), s.settings(), s.story(), s.bus(), s.saves(), s.log()};
    if (_ui_fonts) hud.fonts = _ui_fonts->fonts();
    hud.res_dir = s.paths().res_dir;
    hud.mobile = _loop.platform().is_mobile();
    const Size size = _loop.platform().drawable_size();
    if (size.width > 0 && size.height > 0) hud.screen = {static_cast<float>(size.width), static_cast<float>(size.height)};
    hud.play_ui = [&s](std::string_view name, float db) { s.sound().bank().play_ui(name, db); };
    hud.version = game_version();
    hud.reload_home = [&s] { s.tree().reload_scene(); };
    Hud& added = main.add<Hud>(Main::HUD, std::move(hud));
    added.quit_requested.connect(added, [this] { _loop.request_quit(); });
    // A phone's keyboard comes up while a text field has the focus (a new cat's name) and goes
    // again when it loses it.
    added.ui().text_input_wanted.connect(added, [this](bool on) { _loop.platform().set_text_input(on); });
    // The petting hand beside it, standing in for the system's pointer over the cats; on a phone
    // it shows only under the finger.
    main.add_child(std::make_unique<PetHand>(PetHand::load_model(s.files(), s.paths().res_dir, s.log()), Main::PET_HAND));
    main.pointer().mobile = system_is_mobile();
    main.pointer().show_cursor = [this](bool visible) { _loop.platform().set_cursor_visible(visible); };
}

Hud* HomeScene::hud() const {
    Main* m = main();
    return m != nullptr ? m->get_node_as<Hud>(Main::HUD) : nullptr;
}

void HomeScene::_draw_hud(Renderer& renderer) {
    Hud* h = hud();
    auto* gl = dynamic_cast<GlRenderer*>(&renderer);
    if (h == nullptr || gl == nullptr || !_ui_fonts) return;
    const Size size = _loop.platform().drawable_size();
    h->set_screen({static_cast<float>(size.width), static_cast<float>(size.height)});
    if (!_ui_renderer && !_ui_renderer_failed) {
        std::string error;
        _ui_renderer = UiRenderer::create(gl->device(), _services.paths().res_dir, *_ui_fonts, error);
        if (!_ui_renderer) {
            _ui_renderer_failed = true;
            _services.log().error(format_text("Die Anzeige kann nicht gezeichnet werden: %s", error));
            return;
        }
    }
    if (!_ui_renderer) return;
    _ui_renderer->draw(h->draw_list(), UiCanvas{{size.width, size.height}, ColorEncoding::Srgb});
}

void HomeScene::start() {
    SceneTree& tree = _services.tree();
    tree.change_scene([this] { return std::unique_ptr<Node>(build(_services.paths().res_dir)); });

    // The whole tree, so overlays beside the scene are drawn with it; the scene's current
    // camera is the eye.
    if (auto* gl = dynamic_cast<GlRenderer*>(&_loop.renderer())) gl->set_scene(&tree.root());

    LoopHooks& hooks = _loop.hooks();
    // The display first: what lands on one of its controls never reaches the room.
    hooks.on_input = [this](const Event& e) {
        if (Hud* h = hud(); h != nullptr && h->handle(e)) return;
        if (Main* m = main()) m->input(e);
    };
    hooks.on_key = [this, saved = std::move(hooks.on_key)](const KeyEvent& k) {
        if (saved) saved(k);
        if (Hud* h = hud()) h->handle(k);
    };
    hooks.on_render = [this, saved = std::move(hooks.on_render)](Renderer& r) {
        if (saved) saved(r);
        _draw_hud(r);
    };
    hooks.on_focus = [this](bool focused) {
        if (Main* m = main(); m != nullptr && !focused) m->reset_pointer();
    };
    hooks.on_pause = [this, saved = std::move(hooks.on_pause)] {
        if (Main* m = main()) m->reset_pointer();
        if (saved) saved();
    };
}

Main* HomeScene::main() const { return dynamic_cast<Main*>(_services.tree().current_scene()); }

}  // namespace fellnest

#include "app/home_scene.h"

#include <string>
#include <vector>

#include "app/game_services.h"
#include "app/main_loop.h"
#include "engine/layout/layout.h"
#include "engine/render/gl_renderer.h"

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
                 services.options().has_debug_arg("no-clips")) {
    std::vector<std::string> warnings;
    _args = read_main_args(services.options().debug_args, warnings);
    _args.given = has_start_arguments(services.options());
    for (const auto& w : warnings) services.log().warning(w);

    // The root is made by the factory; everything the layout puts under it follows.
    _classes.add("Main", [this](const Value& entry) -> std::unique_ptr<Node> {
        return std::make_unique<Main>(text_at(entry, "name", "Main"), _home_services(), _args);
    });
    for (std::string_view name : PLAIN_FIXTURES) _classes.add<Node>(name);
}

HomeServices HomeScene::_home_services() const {
    GameServices& s = _services;
    return HomeServices{s.clock(), s.saves(), s.loc(), s.settings(), s.story(), s.bus(), s.log(),
                        _loop.platform().is_mobile(), &_cat_models, &_cat_clips};
}

std::unique_ptr<Main> HomeScene::build(const std::filesystem::path& res_dir) const {
    LayoutContext ctx{_services.files(), res_dir, _services.log(), &_classes};
    LayoutResult layout = load_layout_file(HOME_LAYOUT, ctx);
    if (auto* main = dynamic_cast<Main*>(layout.root.get())) {
        layout.root.release();
        return std::unique_ptr<Main>(main);
    }
    _services.log().error(format_text("Die Heimszene %s hat kein \"Main\" an der Wurzel; sie läuft ohne deren Aufbau",
                                      (res_dir / HOME_LAYOUT).string()));
    auto main = std::make_unique<Main>(layout.root->name(), _home_services(), _args);
    while (layout.root->child_count() > 0) main->add_child(layout.root->remove_child(*layout.root->child(0)));
    return main;
}

void HomeScene::start() {
    SceneTree& tree = _services.tree();
    tree.change_scene([this] { return std::unique_ptr<Node>(build(_services.paths().res_dir)); });

    // The whole tree, so overlays beside the scene are drawn with it; the scene's current
    // camera is the eye.
    if (auto* gl = dynamic_cast<GlRenderer*>(&_loop.renderer())) gl->set_scene(&tree.root());

    LoopHooks& hooks = _loop.hooks();
    hooks.on_input = [this](const Event& e) {
        if (Main* m = main()) m->input(e);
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

// Setting the view up (its body, then its life), the frame (the life, then the fur's motion and
// detail), and a refresh when the record's looks change.
#include "game/cat/cat_view.h"

#include <glm/geometric.hpp>

#include "base/hash.h"
#include "engine/render/camera_3d.h"
#include "engine/scene/scene_tree.h"
#include "game/cat/cat_animator.h"
#include "game/cat/cat_voice.h"
#include "game/cat/cat_mouth.h"
#include "game/data/cat_data.h"
#include "game/services/settings.h"

namespace fellnest {

// Ties a cat record to a scene node and drives it each frame. The body, mouth and animator are
// built in that order because each is handed a pointer to what came before, and they exist only
// when a model cache was given; the voice is made either way. The frame code therefore checks for
// a body before touching the fur.
CatView::CatView(std::string name) : Node(std::move(name)) {}

// Defined here because the header only forward-declares the animator, mouth and voice, and their
// unique_ptrs need the full types to delete them.
CatView::~CatView() = default;

void CatView::setup(CatData& cat, const CatBodySetup& body) {
    _cat = &cat;
    _clips = body.clips;
    _camera = body.camera;
    _camera_life = body.camera != nullptr ? body.camera->life_token() : LifeToken();
    // A second setup keeps the body already built.
    if (body.models != nullptr && !_body) {
        Settings* settings = body.settings;
        std::function<int()> shells;
        if (settings != nullptr) shells = [settings] { return settings->fur_shells(); };
        _body = std::make_unique<CatBody>(*this, cat, body.models, std::move(shells), body.log);
        _body->build();
        if (settings != nullptr) {
            _quality_changed = settings->changed.connect(*this, [this] { _body->apply_fur_quality(); });
        }
        update_fur_detail();
        // One animator per body, its decoration seeded by the cat, so a replay looks the same.
        _mouth = std::make_unique<CatMouth>(_body->skeleton());
        _mouth->build();
        _animator = std::make_unique<CatAnimator>(_clips, _body.get(), fnv1a64(cat.id));
        _animator->set_mouth(_mouth.get());
        // A callback set before setup is kept. The local counter stands in for the frame number
        // while the view is in no tree.
        if (!animate) {
            animate = [this, frames = std::uint64_t{0}](float summed) mutable {
                const SceneTree* t = tree();
                _animator->animate(*this, summed, t != nullptr ? t->frame() : frames++);
            };
        }
    }
    _setup_touch();
    _begin_life();
    _said.reserve(CatVoice::BUBBLE_TEXT_ROOM);  // a line said later takes no new memory
    if (!_voice) _voice = std::make_unique<CatVoice>(*this, body.voice);
    _voice->build();
}

void CatView::refresh_appearance() {
    if (_body) _body->refresh();
    _refresh_label();
}

void CatView::update_fur_detail() {
    // The token is asked first, so the raw pointer is never followed after the camera has died.
    const Camera3D* camera = _camera_life.alive() ? _camera : nullptr;
    if (!_body || camera == nullptr) return;
    const float distance = glm::distance(camera->global_position(), global_position());
    _body->set_fur_detail(CatBody::detail_for_view(distance, camera->effective_fov(), offscreen));
}

void CatView::process(double dt) {
    _live(static_cast<float>(dt));
    if (_voice) _voice->update(static_cast<float>(dt));
    if (!_body) return;
    if (!offscreen) _body->update_fur_motion(static_cast<float>(dt));
    _fur_detail_wait -= dt;
    if (_fur_detail_wait <= 0.0) {
        _fur_detail_wait += FUR_DETAIL_EVERY;
        // Adding the interval keeps the remainder: a wait of -0.016 becomes 0.484. After a 2 s
        // hitch, -2.0 would only reach -1.5 and choose again on the following frames, so the wait
        // restarts at 0.5.
        if (_fur_detail_wait <= 0.0) _fur_detail_wait = FUR_DETAIL_EVERY;
        update_fur_detail();
    }
}

}  // namespace fellnest

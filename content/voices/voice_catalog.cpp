/*
 * Lists the cats' recordings and renders any one of them. The table of numbered voices, with the
 * purr put in front, is expanded once into the list that the generator walks and the lookup
 * searches. A recording carries only its voice name and variant, so rendering goes back from the
 * name to a recipe and hands the shape to the purr, hiss or call renderer.
 */
#include "content/voices/voice_catalog.h"

#include <cassert>

#include "content/voices/voice_recipes.h"

namespace fellnest::voices {

namespace {

using CallMaker = CallShape (*)(int);

struct Voice {
    std::string_view name;
    int variants;
    CallMaker call;  // null for the purr and the hiss, which are not voiced
};

constexpr Voice VOICES[] = {
    {"meow", 3, meow_shape},
    {"mew", 3, mew_shape},
    {"meow_demand", 3, meow_demand_shape},
    {"meow_question", 3, meow_question_shape},
    {"meow_soft", 3, meow_soft_shape},
    {"meow_sleepy", 3, meow_sleepy_shape},
    {"mrrp", 3, mrrp_shape},
    {"chirp", 3, chirp_shape},
    {"mrrh", 2, mrrh_shape},
    {"growl", 2, growl_shape},
    {"hiss", 3, nullptr},
};

const Voice* voice_named(std::string_view name) {
    for (const Voice& v : VOICES) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

}  // namespace

std::string VoiceFile::name() const {
    return variant == 0 ? std::string(voice) : std::string(voice) + "_" + std::to_string(variant);
}

const std::vector<VoiceFile>& voice_files() {
    // Built on the first call and kept for the whole run, so pointers from find_voice_file stay
    // valid. The table gives 31 numbered recordings, 32 with the purr.
    static const std::vector<VoiceFile> files = [] {
        std::vector<VoiceFile> out;
        out.push_back({"purr", 0, true});
        for (const Voice& v : VOICES) {
            for (int k = 1; k <= v.variants; ++k) out.push_back({v.name, k, false});
        }
        return out;
    }();
    return files;
}

const VoiceFile* find_voice_file(std::string_view name) {
    for (const VoiceFile& f : voice_files()) {
        if (f.name() == name) return &f;
    }
    return nullptr;
}

std::vector<float> render(const VoiceFile& file) {
    // The purr has no table row and the hiss has a null maker, so both must be dealt with before
    // the lookup below.
    if (file.voice == "purr") return render_purr(purr_shape(), VOICE_RATE);
    if (file.voice == "hiss") return render_hiss(hiss_shape(file.variant), VOICE_RATE);
    const Voice* v = voice_named(file.voice);
    assert(v != nullptr && v->call != nullptr);
    return render_call(v->call(file.variant), VOICE_RATE);
}

Sound make_sound(const VoiceFile& file) {
    const std::vector<float> samples = render(file);
    return make_pcm16_sound(samples, VOICE_RATE, 1, file.loop);
}

}  // namespace fellnest::voices

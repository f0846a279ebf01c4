// The numbers and small rules of a cat's errands (eating, drinking, the litter box, begging), as
// plain functions, so they can be pinned without a scene. CatView carries the errands out
// (cat_errands.cpp).
#pragma once

#include <string_view>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "base/translatable.h"

namespace fellnest::errands {

inline constexpr float EAT_BOWL_SECONDS = 5.0f;
inline constexpr float EAT_TREAT_SECONDS = 1.6f;
inline constexpr float DRINK_SECONDS = 3.5f;
inline constexpr float TAP_EXTRA_SECONDS = 1.5f;  // the tap runs thin: drinking takes longer
inline constexpr float LITTER_SECONDS = 8.0f;
inline constexpr float LITTER_DIG_UNTIL = 2.0f;
inline constexpr float LITTER_SQUAT_UNTIL = 5.0f;
// Covering turns the cat on the spot until shortly before it steps out.
inline constexpr float LITTER_TURN_UNTIL = 7.6f;
inline constexpr float LITTER_TURN_SPEED = 1.2f;  // rad/s
// After the box the cat dashes off.
inline constexpr float LITTER_ZOOMIES = 2.5f;
inline constexpr float LITTER_AFTER_IDLE = 2.0f;

// The cat stops this far short of a treat, coming from where it stands.
inline constexpr float TREAT_STOP = 0.2f;
inline constexpr float TREAT_SAME_PLACE = 0.01f;
// A sleeping cat this greedy (or more) wakes for the sound of food.
inline constexpr double WAKE_FOR_FOOD_GREEDY = 0.7;
// Only a cat this greedy begs when the cupboard opens.
inline constexpr double BEG_GREEDY = 0.6;
inline constexpr float BEG_SECONDS = 8.0f;
inline constexpr float BEG_AT_SECONDS = 7.0f;
// A drink ends with a shake of the head half the time.
inline constexpr double HEAD_SHAKE_CHANCE = 0.5;

// Counter and tub: heights above which a cat stands on them rather than beside them.
inline constexpr float ON_COUNTER_ABOVE = 0.5f;
inline constexpr float IN_TUB_ABOVE = 0.05f;
inline constexpr float SHOO_EARS_BACK = 2.0f;
inline constexpr float FLEE_EARS_BACK = 2.5f;
inline constexpr float FLEE_ZOOMIES = 1.5f;
inline constexpr float FLEE_SIT_SECONDS = 4.0f;

// The line a cat says when the command that ends its errand fails this way; nothing for the
// failures it keeps quiet about.
constexpr std::string_view fail_text(std::string_view reaction) {
    if (reaction == "not_hungry") return tr_noop("*schnuppert, will gerade nicht*");
    if (reaction == "not_thirsty") return tr_noop("*schnuppert am Wasser*");
    if (reaction == "water_empty") return tr_noop("Miau? *der Napf ist leer*");
    if (reaction == "bowl_empty") return tr_noop("Miau? *jemand war schneller*");
    return {};
}

// The bowl a hungry cat goes to, given what the wet and dry bowls hold ("" for empty) and how much
// it likes each: the wet one when it likes it at least as much, else whichever holds food. ""
// when both are empty.
constexpr std::string_view preferred_bowl(std::string_view wet_food, std::string_view dry_food,
                                          double wet_pref, double dry_pref) {
    if (!wet_food.empty() && (dry_food.empty() || wet_pref >= dry_pref)) return "wet";
    if (!dry_food.empty()) return "dry";
    return {};
}

enum class LitterPhase { Dig, Squat, Cover };
constexpr LitterPhase litter_phase(float age) {
    if (age < LITTER_DIG_UNTIL) return LitterPhase::Dig;
    if (age < LITTER_SQUAT_UNTIL) return LitterPhase::Squat;
    return LitterPhase::Cover;
}
constexpr std::string_view litter_phase_name(LitterPhase phase) {
    switch (phase) {
    case LitterPhase::Dig: return "dig";
    case LitterPhase::Squat: return "squat";
    case LitterPhase::Cover: return "cover";
    }
    return "cover";
}
// The turn while covering, rad/s at this state age.
constexpr float litter_turn_rate(float age) {
    return litter_phase(age) == LitterPhase::Cover && age < LITTER_TURN_UNTIL ? LITTER_TURN_SPEED : 0.0f;
}

// Where a cat stops to eat a treat: on the floor, TREAT_STOP short of it on the side it comes
// from (towards +z when it stands on the treat already).
inline glm::vec3 treat_stop(const glm::vec3& treat, const glm::vec3& cat) {
    const glm::vec3 floor{treat.x, 0.0f, treat.z};
    glm::vec3 to_cat{cat.x - treat.x, 0.0f, cat.z - treat.z};
    const float d = glm::length(to_cat);
    to_cat = d < TREAT_SAME_PLACE ? glm::vec3{0.0f, 0.0f, 1.0f} : to_cat / d;
    return floor + to_cat * TREAT_STOP;
}

}  // namespace fellnest::errands

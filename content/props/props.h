// The props of the flat: one maker per model file under assets/props/. Each maker returns a node
// named as the piece's scene node ("HumanBed", "Bowls", ...) holding named parts with named
// looks; the generator writes it as <file>.glb. Measures are in prop_sizes.h.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/scene/node.h"

namespace fellnest::props {

// How a prop is put into the flat: standing on the floor (or on a table top) with its lowest
// point at y = 0, hanging from the ceiling at its origin (everything below y = 0), or hung on
// a wall with its back towards -z.
enum class Mount { Floor, Ceiling, Wall };

struct PropMaker {
    std::string_view file;  // "human_bed" is written as human_bed.glb
    Mount mount;
    std::unique_ptr<Node> (*make)();
};

// Every prop, the most important first.
std::span<const PropMaker> all_props();
// nullptr for a file name no maker has.
const PropMaker* find_prop(std::string_view file);

// ---- The makers, by room -------------------------------------------------------------------------

std::unique_ptr<Node> make_human_bed();
std::unique_ptr<Node> make_cat_bed();
std::unique_ptr<Node> make_cat_tree();
std::unique_ptr<Node> make_dresser();
std::unique_ptr<Node> make_rug();
std::unique_ptr<Node> make_bowls();
std::unique_ptr<Node> make_litter_box();
std::unique_ptr<Node> make_cardboard_box();
std::unique_ptr<Node> make_door();

std::unique_ptr<Node> make_shoes();
std::unique_ptr<Node> make_jeans();
std::unique_ptr<Node> make_laptop();
std::unique_ptr<Node> make_dustpan();

std::unique_ptr<Node> make_plant_bush();
std::unique_ptr<Node> make_plant_tall();
std::unique_ptr<Node> make_plant_snake();

std::unique_ptr<Node> make_floor_lamp();
std::unique_ptr<Node> make_paper_lantern();
std::unique_ptr<Node> make_pendant_lamp();
std::unique_ptr<Node> make_ceiling_light();

std::unique_ptr<Node> make_sofa();
std::unique_ptr<Node> make_coffee_table();
std::unique_ptr<Node> make_sideboard();
std::unique_ptr<Node> make_bookshelf();
std::unique_ptr<Node> make_desk();
std::unique_ptr<Node> make_office_chair();
std::unique_ptr<Node> make_wall_clock();

std::unique_ptr<Node> make_kitchen_counter();
std::unique_ptr<Node> make_fridge();
std::unique_ptr<Node> make_kitchen_table();
std::unique_ptr<Node> make_kitchen_chair();

std::unique_ptr<Node> make_bathtub();
std::unique_ptr<Node> make_shower();
std::unique_ptr<Node> make_washer();
std::unique_ptr<Node> make_vanity();
std::unique_ptr<Node> make_toilet();

}  // namespace fellnest::props

/*
 * Holds the list of the flat's props and answers two questions about it: what there is, and which
 * maker belongs to a file name. The table is a compile-time constant, and both functions hand out
 * views into it rather than copies. No geometry is built here; that happens when a caller runs an
 * entry's maker through its function pointer.
 */
#include "content/props/props.h"

#include <array>

namespace fellnest::props {

namespace {

// The array's size follows from the list, so a new prop needs only its line here besides its
// maker. Names have to be unique: of two equal ones a search finds just the first.
constexpr std::array PROPS = {
    // The bedroom, where the cats spend most of their day.
    PropMaker{"human_bed", Mount::Floor, make_human_bed},
    PropMaker{"cat_bed", Mount::Floor, make_cat_bed},
    PropMaker{"cat_tree", Mount::Floor, make_cat_tree},
    PropMaker{"dresser", Mount::Floor, make_dresser},
    PropMaker{"rug", Mount::Floor, make_rug},
    PropMaker{"bowls", Mount::Floor, make_bowls},
    PropMaker{"litter_box", Mount::Floor, make_litter_box},
    PropMaker{"paper_lantern", Mount::Ceiling, make_paper_lantern},
    PropMaker{"plant_bush", Mount::Floor, make_plant_bush},
    PropMaker{"cardboard_box", Mount::Floor, make_cardboard_box},
    PropMaker{"shoes", Mount::Floor, make_shoes},
    PropMaker{"jeans", Mount::Floor, make_jeans},
    PropMaker{"laptop", Mount::Floor, make_laptop},
    PropMaker{"dustpan", Mount::Floor, make_dustpan},
    PropMaker{"door", Mount::Floor, make_door},
    // The living room.
    PropMaker{"sofa", Mount::Floor, make_sofa},
    PropMaker{"coffee_table", Mount::Floor, make_coffee_table},
    PropMaker{"desk", Mount::Floor, make_desk},
    PropMaker{"office_chair", Mount::Floor, make_office_chair},
    PropMaker{"bookshelf", Mount::Floor, make_bookshelf},
    PropMaker{"sideboard", Mount::Floor, make_sideboard},
    PropMaker{"floor_lamp", Mount::Floor, make_floor_lamp},
    PropMaker{"plant_tall", Mount::Floor, make_plant_tall},
    PropMaker{"wall_clock", Mount::Wall, make_wall_clock},
    // The kitchen.
    PropMaker{"kitchen_counter", Mount::Floor, make_kitchen_counter},
    PropMaker{"fridge", Mount::Floor, make_fridge},
    PropMaker{"kitchen_table", Mount::Floor, make_kitchen_table},
    PropMaker{"kitchen_chair", Mount::Floor, make_kitchen_chair},
    PropMaker{"pendant_lamp", Mount::Ceiling, make_pendant_lamp},
    // The bathroom.
    PropMaker{"bathtub", Mount::Floor, make_bathtub},
    PropMaker{"shower", Mount::Floor, make_shower},
    PropMaker{"washer", Mount::Floor, make_washer},
    PropMaker{"vanity", Mount::Floor, make_vanity},
    PropMaker{"toilet", Mount::Floor, make_toilet},
    PropMaker{"plant_snake", Mount::Floor, make_plant_snake},
    PropMaker{"ceiling_light", Mount::Ceiling, make_ceiling_light},
};

}  // namespace

std::span<const PropMaker> all_props() { return PROPS; }

// Compares the whole name, case and all, without an extension: "human_bed" is found,
// "human_bed.glb" is not. The result points into the table and stays valid for the program's life.
const PropMaker* find_prop(std::string_view file) {
    for (const PropMaker& p : PROPS) {
        if (p.file == file) return &p;
    }
    return nullptr;
}

}  // namespace fellnest::props

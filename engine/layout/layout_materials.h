// Inside the layout loader: the layout's table of named standard materials, shared by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/value.h"
#include "engine/layout/layout_fields.h"
#include "engine/render/material.h"

namespace fellnest::layout_detail {

using MaterialMap = std::map<std::string, std::shared_ptr<StandardMaterial>, std::less<>>;

// Fills `out` from the document's "materials" (which may be missing).
void read_materials(const Value* table, Report& report, MaterialMap& out);

// The shared material called `name`. A name the table lacks is reported once and gets a plain
// material of that name, which every later use shares.
std::shared_ptr<StandardMaterial> material_named(MaterialMap& table, std::string_view name, Report& report,
                                                 std::string_view where);

}  // namespace fellnest::layout_detail

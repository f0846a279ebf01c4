// Inside the layout loader: meshes made of procedural pieces, shared between entries that list
// the same pieces (every chair made from one template shows one mesh).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "base/value.h"
#include "engine/layout/layout_fields.h"
#include "engine/layout/layout_materials.h"
#include "engine/render/mesh.h"

namespace fellnest::layout_detail {

// The keys that describe one piece's shape (also allowed on a mesh entry holding one piece).
std::span<const std::string_view> shape_keys();

class PieceMeshes {
public:
    PieceMeshes(Report& report, MaterialMap& materials) : _report(report), _materials(materials) {}

    // The mesh of a "mesh" entry: its "pieces", or the shape on the entry itself. Null (and
    // reported) when there is nothing to build.
    std::shared_ptr<Mesh> mesh_for(const Fields& fields);

private:
    std::shared_ptr<Mesh> _build(const Value::Array& pieces, const std::string& default_material, bool merge,
                                 std::string_view where);

    Report& _report;
    MaterialMap& _materials;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> _cache;
    std::set<std::string, std::less<>> _tint_hinted;  // materials already told about vertex colours
};

}  // namespace fellnest::layout_detail

// Inside the layout loader: .glb props read once per load and handed out as copies that share
// the model's meshes and materials (both kitchen chairs show one chair mesh).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/file_system.h"
#include "engine/layout/layout_fields.h"
#include "engine/scene/node.h"

namespace fellnest::layout_detail {

// A copy of a subtree as load_glb makes them: plain nodes and mesh instances (sharing the
// mesh, with the overrides, shadow mode and instance parameters); any other kind of node is
// copied as a plain node.
std::unique_ptr<Node> clone_subtree(const Node& source);

class Models {
public:
    Models(FileSystem& fs, std::filesystem::path res_dir, Report& report)
        : _fs(fs), _res_dir(std::move(res_dir)), _report(report) {}

    // A fresh copy of the model's scene node (whose children are the model's top nodes), or
    // null when it cannot be read; each path is read, and reported, once per load.
    std::unique_ptr<Node> instance(const std::string& path, std::string_view where);

private:
    const Node* _load(const std::string& path, std::string_view where);

    FileSystem& _fs;
    std::filesystem::path _res_dir;
    Report& _report;
    std::map<std::string, std::unique_ptr<Node>, std::less<>> _loaded;  // null: could not be read
};

}  // namespace fellnest::layout_detail

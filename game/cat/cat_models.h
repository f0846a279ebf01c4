// The cat models, each file read once for the whole game and handed out as copies: every cat
// gets its own skeleton (its own pose) and its own mesh instances (its own materials and fur
// values), while the meshes and skins themselves are shared, so six cats upload one body.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace fellnest {

class FileSystem;
class Log;

class CatModels {
public:
    // Paths are read below `res_dir` through `files`; problems go to `log`. All three must
    // outlive this object.
    CatModels(FileSystem& files, std::filesystem::path res_dir, const Log& log);
    CatModels(const CatModels&) = delete;
    CatModels& operator=(const CatModels&) = delete;

    // A fresh copy of the model at `path` (in the resource tree), or null when it cannot be read;
    // a path that failed is reported once and not read again.
    std::unique_ptr<Node> instance(const std::string& path);

    // How many files were read, for the tests of the cache.
    int reads() const { return _reads; }

private:
    const Node* _load(const std::string& path);

    FileSystem& _files;
    std::filesystem::path _res_dir;
    const Log& _log;
    int _reads = 0;
    std::map<std::string, std::unique_ptr<Node>, std::less<>> _loaded;  // null: could not be read
};

// A copy of a model's subtree: plain nodes, skeletons (bones, rests and poses) and mesh
// instances (sharing mesh and skin, with their overrides, shadow mode and instance values, bound
// to the copied skeleton when theirs lies inside the subtree). Other kinds become plain nodes.
std::unique_ptr<Node> clone_model(const Node& source);

}  // namespace fellnest

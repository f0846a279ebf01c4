// The home scene as the preview draws it: the layout loaded with the game's class names bound
// to plain nodes, and the few things the home scene's start-up adds to it before the first
// frame (the rooms' ceilings, the invisible boxes that throw the roof's shadow, windows and
// views that throw none, the desk lamp), so the pictures show what a player would see.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/scene/node.h"

namespace fellnest {

class Camera3D;

struct HomeStage {
    std::unique_ptr<Node> root;
    Camera3D* camera = nullptr;  // the layout's camera; null when it has none
};

HomeStage load_home_stage(FileSystem& fs, const std::filesystem::path& res_dir, const std::string& layout,
                          const Log& log);

}  // namespace fellnest

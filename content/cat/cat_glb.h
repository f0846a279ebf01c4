// Writing the cat and its clips as glTF 2.0 binaries with tinygltf: one skin over the 28 bone
// nodes (identity rest rotations, translations from cat_rig.h), JOINTS_0 / WEIGHTS_0 on every
// primitive, inverse bind matrices, and animations with LINEAR samplers (rotation tracks per
// bone, the pelvis's translation). The bytes depend on nothing but the model and clips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fellnest::catgen {

struct CatModel;
struct Clip;

// The model: a top node "Brumo" holding the skeleton's root bone and the skinned "Body" mesh.
bool write_cat_model(const CatModel& model, std::vector<std::uint8_t>& out, std::string& error);
// The clips: the same skeleton (a skin without a mesh, so readers see the bones as one
// skeleton) and one animation per clip, named as the clip.
bool write_cat_clips(const std::vector<Clip>& clips, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace fellnest::catgen

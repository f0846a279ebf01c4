// Models in glTF binary form (.glb): reading them into a node subtree, and writing a subtree
// out again (the content generators make every model this way).
//
// What is read: the default scene's node names and hierarchy, local transforms, mesh instances
// with one surface per primitive (positions, normals, UVs, vertex colours, four joints and
// weights per vertex, triangles; strips and fans become triangle lists, points and lines are
// left out), the named standard materials (base colour, roughness, emission and its strength,
// unshaded, alpha blend or cut, double-sided), and the boxes the meshes compute. Meshes and
// materials used several times are shared, as the model shares them. Cameras and lights are
// not read, nor are textures yet: a model that has pictures loads without them and says so once
// in its warnings.
//
// Skins: the joint nodes of a skin become the bones of one Skeleton3D (rest = the node's
// transform), placed where the topmost joints hang (gltf_rig.h has the details), and every
// mesh node of that skin is bound to it. What hangs below a joint node in the file (a prop held
// in a paw) is kept under a BoneAttachment3D of that bone. Animations become AnimationClips in
// `clips`, with the rotation and translation channels of each node, named after the node; the
// nodes need no skin for that, so a file of clips alone reads too. Linear keys are read as they
// are, steps as linear keys (with a warning); cubic splines, scale and morph weights are left
// out with a warning.
//
// Node marks, visibility and shadow modes travel in the nodes' extras (a null nested inside a
// mark's value is lost: glTF's writer drops nulls).
//
// Colours: glTF stores linear factors; the engine keeps sRGB-encoded colours (material.h), so
// both ways convert. Fields glTF has no place for (rim, rim tint, vertex colours switched off
// as albedo) travel in the material's extras, so a written model reads back as it was.
//
// Nothing here throws or crashes on a bad file: a file that is not a glTF binary, is cut short
// or points outside its own data gives an error text (German, for the log) and no nodes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/animation_clip.h"
#include "engine/scene/node.h"

namespace fellnest {

struct GlbModel {
    // The scene: a node named after the glTF scene (or "Model"), with the scene's top nodes as
    // its children. Null when the file could not be read.
    std::unique_ptr<Node> root;
    std::string error;                  // why there is no root; empty on success
    std::vector<std::string> warnings;  // what was left out; the model is usable regardless
    std::vector<AnimationClip> clips;   // the file's animations, in its order

    bool ok() const { return root != nullptr; }
};

GlbModel load_glb(const std::filesystem::path& path);
// `source` names the data in messages (a path, "cat builder preview").
GlbModel load_glb_bytes(std::string_view bytes, std::string_view source);

// Writes `root` and its subtree as one glTF scene whose only top node is `root`. Mesh
// instances carry their meshes with the materials they show (overrides included); other nodes
// are written as plain nodes with their transforms. Standard materials are written in full,
// other materials by name only. Hidden nodes are written too. A skeleton is written as a node
// whose children are its bones at rest, a skinned mesh instance with its skin, joints and
// weights, and `clips` as animations whose tracks move the bones (or nodes) of their names. False
// with a German reason in `error` when a mesh cannot be written (never for a valid subtree), a
// skinned piece's skeleton lies outside the subtree, or a track names nothing written.
bool save_glb_bytes(const Node& root, std::vector<std::uint8_t>& out, std::string& error);
bool save_glb_bytes(const Node& root, std::span<const AnimationClip> clips, std::vector<std::uint8_t>& out,
                    std::string& error);
bool save_glb(const Node& root, const std::filesystem::path& path, std::string& error);
bool save_glb(const Node& root, std::span<const AnimationClip> clips, const std::filesystem::path& path,
              std::string& error);

}  // namespace fellnest

/*
 * Groups the skins of a glTF model into skeletons and turns skins and animation channels into Skin
 * and AnimationClip objects. plan_rigs first settles one parent per node and then plans the skins
 * in file order, so a later skin can share an earlier skeleton. The outcome is kept in the tables
 * of RigPlan, indexed by node or by skin, with -1 for none. read_skin needs that finished plan to
 * turn joint nodes into bone numbers, while read_clips ties its tracks to bones by name through
 * bone_name. Unusable skins, channels and clips are left out with a German text passed to warn,
 * and the rest is still read.
 */
#include "engine/render/gltf/gltf_rig.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>

#include <glm/ext/quaternion_geometric.hpp>

#include "engine/render/gltf/gltf_read.h"

namespace fellnest::gltf_detail {

namespace {

// The index must be valid. An unnamed skin 2 is called Skin 2, a named one by its name in quotes.
std::string skin_label(const tinygltf::Model& m, int index) {
    const std::string& name = m.skins[std::size_t(index)].name;
    return "Skin " + (name.empty() ? std::to_string(index) : "\"" + name + "\"");
}

// The node and its ancestors, nearest first; stops at a loop a damaged file may hold.
std::vector<int> chain_up(const RigPlan& plan, int node) {
    std::vector<int> chain;
    // A chain without a loop holds at most as many entries as there are nodes and ends at a parent
    // of -1; one with a loop is cut after one entry more. Starting at -1 gives an empty chain.
    while (node >= 0 && chain.size() <= plan.node_parent.size()) {
        chain.push_back(node);
        node = plan.node_parent[std::size_t(node)];
    }
    return chain;
}

// Plans the skeleton of one skin into `plan`; false (and nothing changed) when it cannot be.
bool plan_skeleton(const tinygltf::Model& m, int skin, RigPlan& plan, const WarnFn& warn) {
    const std::size_t n = m.nodes.size();
    const std::vector<int>& joints = m.skins[std::size_t(skin)].joints;
    if (joints.empty()) {
        warn(skin_label(m, skin) + " hat keine Gelenke; übergangen");
        return false;
    }
    // Marks the nodes that will be bones: the joints first, then the nodes the steps below add. A
    // joint listed twice does no harm.
    std::vector<bool> in(n, false);
    for (int j : joints) {
        if (j < 0 || std::size_t(j) >= n) {
            warn(skin_label(m, skin) + " nennt einen Knoten, den es nicht gibt; übergangen");
            return false;
        }
        in[std::size_t(j)] = true;
    }

    // Joints already bones of an earlier skeleton: all of one, and the skin shares it.
    int shared = -1;
    // Three outcomes: all joints at -1 means a new skeleton, all at the same number means that one
    // is shared, and anything else is mixed. Joints in skeletons 0, 0 and -1 are mixed, because a
    // node can belong to only one skeleton.
    bool mixed = false;
    for (int j : joints) {
        const int s = plan.node_skeleton[std::size_t(j)];
        if (j == joints.front()) shared = s;
        mixed = mixed || s != shared;
    }
    if (!mixed && shared >= 0) {
        // Sharing adds no bones, so the bone numbers that earlier skins rely on stay as they are.
        plan.skin_skeleton[std::size_t(skin)] = shared;
        return true;
    }
    if (mixed) {
        warn(skin_label(m, skin) + " teilt Gelenke mit einem anderen Skelett; seine Meshes zeigen sich in Ruhe");
        // The skin's entry stays at -1, and read_skin then returns null for it.
        return false;
    }

    // Nodes between a joint and the joint above it carry the bones below: they become bones.
    for (int j : joints) {
        // If hip and foot are joints and the knee between them is not, the chain from the foot is
        // knee, hip, and the knee becomes a bone. A joint with no marked node above it adds
        // nothing here; the holder step deals with it.
        const std::vector<int> up = chain_up(plan, plan.node_parent[std::size_t(j)]);
        const auto hit = std::find_if(up.begin(), up.end(), [&](int a) { return in[std::size_t(a)]; });
        if (hit != up.end()) {
            for (auto it = up.begin(); it != hit; ++it) in[std::size_t(*it)] = true;
        }
    }
    // The holder: the lowest node above every root. Nodes between it and a root become bones.
    std::vector<int> roots;
    for (std::size_t i = 0; i < n; ++i) {
        const int p = plan.node_parent[i];
        if (in[i] && (p < 0 || !in[std::size_t(p)])) roots.push_back(int(i));
    }
    // Starts from the ancestors of the first root, and each further root cuts nodes off the near
    // end until one is left that it shares. With chains 5, 2, 0 and 7, 2, 0 the list shrinks to 2,
    // 0, so node 2 is the holder and 5 and 7 become bones. A single root has its own parent as
    // holder.
    std::vector<int> common = chain_up(plan, plan.node_parent[std::size_t(roots.front())]);
    for (std::size_t r = 1; r < roots.size() && !common.empty(); ++r) {
        const std::vector<int> up = chain_up(plan, plan.node_parent[std::size_t(roots[r])]);
        const auto keep = std::find_if(common.begin(), common.end(),
                                       [&](int a) { return std::find(up.begin(), up.end(), a) != up.end(); });
        common.erase(common.begin(), keep);
    }
    // Without a shared ancestor the holder is -1, and the climb below runs from each root up to
    // the top of its tree.
    const int holder = common.empty() ? -1 : common.front();
    for (int r : roots) {
        for (int p = plan.node_parent[std::size_t(r)]; p >= 0 && p != holder; p = plan.node_parent[std::size_t(p)]) {
            // This also ends the climb where an earlier root has already marked the way up to the
            // holder.
            if (in[std::size_t(p)]) break;  // a loop in a damaged file
            in[std::size_t(p)] = true;
        }
    }
    // The joints were free of other skeletons, but a node added in between may already be a bone
    // elsewhere. This has to run before anything is written to the plan.
    for (std::size_t i = 0; i < n; ++i) {
        if (in[i] && plan.node_skeleton[i] >= 0) {
            warn(skin_label(m, skin) + " teilt Knoten mit einem anderen Skelett; seine Meshes zeigen sich in Ruhe");
            return false;
        }
    }

    // Bones in depth-first order from the roots: parents first, siblings in order. A node is
    // followed only under the parent that first lists it, so one listed twice stays in one place.
    SkeletonPlan sk;
    sk.holder = holder;
    std::vector<int> stack;
    std::vector<bool> seen(n, false);
    auto push_children = [&](const std::vector<int>& children, int parent) {
        // Pushed last to first, because the stack hands back the newest entry: children 3 and 4 go
        // in as 4, 3 and come out as 3, 4.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const int c = *it;
            if (c >= 0 && std::size_t(c) < n && in[std::size_t(c)] && plan.node_parent[std::size_t(c)] == parent) stack.push_back(c);
        }
    };
    if (holder >= 0) {
        push_children(m.nodes[std::size_t(holder)].children, holder);
    } else {
        std::vector<int> tops;
        for (std::size_t i = 0; i < n; ++i) {
            if (in[i] && plan.node_parent[i] < 0) tops.push_back(int(i));
        }
        push_children(tops, -1);
    }
    while (!stack.empty()) {
        const int b = stack.back();
        stack.pop_back();
        // A child listed twice by the same parent passes the parent test twice and is pushed
        // twice; this keeps it a single bone.
        if (seen[std::size_t(b)]) continue;
        seen[std::size_t(b)] = true;
        // The position in this list is the bone's number. Children are pushed only after their
        // parent is added, so a parent's number is lower than those of its children.
        sk.bones.push_back(b);
        push_children(m.nodes[std::size_t(b)].children, b);
    }
    // Joints caught in a loop of parents cannot be reached from the top. The plan is still
    // untouched here, so the skin can be dropped whole.
    for (int j : joints) {
        if (!seen[std::size_t(j)]) {
            warn(skin_label(m, skin) + ": Gelenke hängen nicht zusammen; seine Meshes zeigen sich in Ruhe");
            return false;
        }
    }
    // The plan changes only from here on, where nothing can fail any more. The new skeleton's
    // number is the place it is about to take in the list, and the node tables are filled before
    // sk is moved away.
    const int index = int(plan.skeletons.size());
    for (std::size_t b = 0; b < sk.bones.size(); ++b) {
        plan.node_skeleton[std::size_t(sk.bones[b])] = index;
        plan.node_bone[std::size_t(sk.bones[b])] = int(b);
    }
    plan.skeletons.push_back(std::move(sk));
    plan.skin_skeleton[std::size_t(skin)] = index;
    return true;
}

}  // namespace

RigPlan plan_rigs(const tinygltf::Model& m, const WarnFn& warn) {
    RigPlan plan;
    const std::size_t n = m.nodes.size();
    // A -1 means no skeleton, no bone, no parent; later code tests for values below 0.
    plan.node_skeleton.assign(n, -1);
    plan.node_bone.assign(n, -1);
    plan.node_parent.assign(n, -1);
    plan.skin_skeleton.assign(m.skins.size(), -1);
    for (std::size_t i = 0; i < n; ++i) {
        for (int c : m.nodes[i].children) {
            // The first node to list a child becomes its parent: if nodes 2 and 5 both list 7, its
            // parent is 2. A node listing itself is skipped, but longer loops can remain, which is
            // why the walks upward guard against them.
            if (c >= 0 && std::size_t(c) < n && plan.node_parent[std::size_t(c)] < 0 && std::size_t(c) != i) {
                plan.node_parent[std::size_t(c)] = int(i);
            }
        }
    }
    // Runs only once node_parent is complete, since the planning climbs through it. A skin that
    // fails keeps -1 and does not stop the others.
    for (std::size_t s = 0; s < m.skins.size(); ++s) plan_skeleton(m, int(s), plan, warn);
    return plan;
}

std::shared_ptr<Skin> read_skin(const tinygltf::Model& m, int index, const RigPlan& plan, const WarnFn& warn) {
    // A skin without a planned skeleton ends here silently, as plan_skeleton has already warned
    // about it.
    if (index < 0 || std::size_t(index) >= m.skins.size() || plan.skin_skeleton[std::size_t(index)] < 0) return nullptr;
    const tinygltf::Skin& gs = m.skins[std::size_t(index)];
    std::vector<glm::mat4> binds;
    if (gs.inverseBindMatrices >= 0) {
        std::string why;
        if (!read_matrices(m, gs.inverseBindMatrices, binds, why)) {
            warn(skin_label(m, index) + ": Bindematrizen unlesbar (" + why + "); seine Meshes zeigen sich in Ruhe");
            return nullptr;
        }
        // Too few matrices would be indexed past their end below; surplus ones are ignored.
        if (binds.size() < gs.joints.size()) {
            warn(skin_label(m, index) + ": zu wenige Bindematrizen; seine Meshes zeigen sich in Ruhe");
            return nullptr;
        }
    }
    auto skin = std::make_shared<Skin>();
    skin->name = gs.name;
    // Keeps the file's joint order, because the joint numbers stored per vertex index this list
    // and not the bones. With joints 7 and 4 as bones 1 and 0, joint number 0 leads to bone 1.
    for (std::size_t j = 0; j < gs.joints.size(); ++j) {
        // Without matrices every joint binds at the identity, as glTF defines it.
        skin->joints.push_back({plan.node_bone[std::size_t(gs.joints[j])], binds.empty() ? glm::mat4(1.0f) : binds[j]});
    }
    return skin;
}

std::vector<AnimationClip> read_clips(const tinygltf::Model& m, const std::function<std::string(int)>& bone_name,
                                      const WarnFn& warn) {
    std::vector<AnimationClip> clips;
    for (std::size_t a = 0; a < m.animations.size(); ++a) {
        const tinygltf::Animation& ga = m.animations[a];
        AnimationClip clip;
        clip.name = ga.name.empty() ? "Animation" + std::to_string(a) : ga.name;
        const std::string label = "Animation \"" + clip.name + "\"";
        // Collected over all channels, so each kind of limitation is reported once per clip and
        // not once per channel.
        bool left_out_paths = false, stepped = false, cubic = false;
        for (std::size_t c = 0; c < ga.channels.size(); ++c) {
            const tinygltf::AnimationChannel& ch = ga.channels[c];
            const bool rotation = ch.target_path == "rotation";
            if (!rotation && ch.target_path != "translation") {
                left_out_paths = true;
                continue;
            }
            if (ch.sampler < 0 || std::size_t(ch.sampler) >= ga.samplers.size() || ch.target_node < 0 ||
                std::size_t(ch.target_node) >= m.nodes.size()) {
                warn(label + ", Kanal " + std::to_string(c) + " verweist ins Leere; übergangen");
                continue;
            }
            const tinygltf::AnimationSampler& sampler = ga.samplers[std::size_t(ch.sampler)];
            // Cubic samplers store three values per key, two of them tangents, so they would not
            // fit the one-value-per-time check below.
            if (sampler.interpolation == "CUBICSPLINE") {
                cubic = true;
                continue;
            }
            if (sampler.interpolation == "STEP") stepped = true;
            const std::string bone = bone_name(ch.target_node);
            // Tracks refer to bones by name, so a node without one cannot be addressed.
            if (bone.empty()) {
                warn(label + ", Kanal " + std::to_string(c) + " bewegt einen Knoten ohne Namen; übergangen");
                continue;
            }
            std::string why;
            std::vector<glm::vec<1, float>> times;
            std::vector<glm::vec4> rotations;
            std::vector<glm::vec3> positions;
            bool ok = read_vectors<1>(m, sampler.input, 1, 0.0f, times, why);
            // The values are read only if the times were, which keeps the first reason in why.
            if (ok) {
                ok = rotation ? read_vectors<4>(m, sampler.output, 4, 0.0f, rotations, why)
                              : read_vectors<3>(m, sampler.output, 3, 0.0f, positions, why);
            }
            // A channel fills either rotations or positions; the other list stays empty, and so do
            // its times in the track.
            const std::size_t values = rotation ? rotations.size() : positions.size();
            if (ok && (times.empty() || values != times.size())) {
                why = "Zeiten und Werte passen nicht zusammen";
                ok = false;
            }
            BoneTrack part;
            part.bone = bone;
            if (ok) {
                std::vector<float>& t = rotation ? part.rotation_times : part.position_times;
                for (const auto& v : times) t.push_back(v.x);
                for (const glm::vec4& r : rotations) {
                    glm::quat q(r.w, r.x, r.y, r.z);  // glTF stores x, y, z, w
                    const float len = glm::length(q);
                    // Scales the quaternion to length 1: a stored (0, 0, 0, 2) has length 2 and
                    // becomes the identity. One of nearly zero length, such as four zeros, has no
                    // direction to keep and is replaced by the identity instead of being divided
                    // by zero.
                    part.rotations.push_back(len > 1e-6f ? q / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                }
                part.positions = std::move(positions);
                const std::string problem = track_problem(part);
                if (!problem.empty()) {
                    why = "die Zeiten steigen nicht";
                    ok = false;
                }
            }
            if (!ok) {
                warn(label + ", Kanal " + std::to_string(c) + " übergangen: " + why);
                continue;
            }
            // glTF keeps rotation and translation in separate channels, and here they meet in one
            // track per bone name. A rotation for "Arm" creates the track and a translation for
            // "Arm" then fills in its positions. A second channel of the same kind replaces the
            // first.
            auto it = std::find_if(clip.tracks.begin(), clip.tracks.end(), [&](const BoneTrack& t) { return t.bone == bone; });
            if (it == clip.tracks.end()) {
                clip.tracks.push_back(std::move(part));
            } else if (rotation) {
                it->rotation_times = std::move(part.rotation_times);
                it->rotations = std::move(part.rotations);
            } else {
                it->position_times = std::move(part.position_times);
                it->positions = std::move(part.positions);
            }
        }
        if (left_out_paths) warn(label + ": Skalierung und Formgewichte werden nicht unterstützt; übergangen");
        if (cubic) warn(label + ": kubische Splines werden nicht unterstützt; diese Kanäle sind übergangen");
        if (stepped) warn(label + ": Stufen werden linear abgespielt");
        clip.finish();
        // Dropping a clip shifts the ones after it: if animation 0 moves nothing, animation 1
        // becomes clips[0]. Positions in the result therefore need not match those in the file.
        if (clip.tracks.empty()) {
            warn(label + " bewegt nichts; übergangen");
            continue;
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace fellnest::gltf_detail

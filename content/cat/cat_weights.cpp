/*
 * Turns a point of the body into at most four bone weights. BodyWeights::at splits the point among
 * the chains by how near each chain's part lies, chain_weights spreads a chain's share over its
 * bones by arc length, and strongest_four trims and normalises the sum. The chains are built once
 * in the constructor from the bone heads in BONES and only read afterwards. The CatShape is held
 * by reference, so it must outlive the BodyWeights.
 */
#include "content/cat/cat_weights.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/cat/cat_rig.h"
#include "content/cat/cat_shape.h"
#include "content/cat/sdf.h"

namespace fellnest::catgen {

namespace {

// A stretch ends where the next link starts, or at ChainDef::end for the last link. The first
// link's blend is never read, so it is given as 0.
struct Link {
    int bone;
    glm::vec3 start;  // where this bone's stretch of the chain begins
    float blend;      // half width of the blend with the previous bone at `start`
};

struct ChainDef {
    std::vector<Link> links;
    glm::vec3 end;
};

glm::vec3 at(const char* bone) { return BONES[std::size_t(bone_index(bone))].head; }
glm::vec3 mirrored(glm::vec3 p) { return {-p.x, p.y, p.z}; }

int bone(const char* name) { return bone_index(name); }

// The first link belongs to the trunk bone, so a leg's weights fade into the chest or pelvis over
// the second link's blend instead of stopping at the leg's top.
ChainDef leg(bool front, bool left) {
    auto named = [&](const char* base) { return bone_index(std::string(base) + (left ? ".L" : ".R")); };
    auto at_bone = [](int b) { return BONES[std::size_t(b)].head; };
    ChainDef c;
    auto side = [&](glm::vec3 p) { return left ? p : mirrored(p); };
    if (front) {
        c.links = {{bone("chest"), side({0.036f, 0.262f, 0.100f}), 0.0f},
                   {named("upperarm"), at_bone(named("upperarm")), 0.028f},
                   {named("forearm"), at_bone(named("forearm")), 0.014f},
                   {named("paw"), at_bone(named("paw")), 0.010f}};
        c.end = side({0.045f, 0.006f, 0.146f});
    } else {
        c.links = {{bone("pelvis"), side({0.035f, 0.255f, -0.160f}), 0.0f},
                   {named("thigh"), at_bone(named("thigh")), 0.032f},
                   {named("shin"), at_bone(named("shin")), 0.016f},
                   {named("hock"), at_bone(named("hock")), 0.012f}};
        c.end = side({0.05f, 0.006f, -0.126f});
    }
    return c;
}

}  // namespace

struct BodyWeights::Chains {
    std::array<ChainDef, CHAIN_COUNT> list;
};

namespace {

std::array<ChainDef, CHAIN_COUNT> make_chains() {
    ChainDef spine;
    spine.links = {{bone("pelvis"), {0.0f, 0.208f, -0.225f}, 0.0f},
                   {bone("spine"), at("spine"), 0.035f},
                   {bone("chest"), at("chest"), 0.035f},
                   {bone("neck"), at("neck"), 0.022f},
                   {bone("head"), at("head"), 0.018f}};
    spine.end = {0.0f, 0.318f, 0.24f};
    ChainDef tail;
    tail.links = {{bone("pelvis"), {0.0f, 0.232f, -0.150f}, 0.0f},
                  {bone("tail_1"), at("tail_1"), 0.016f},
                  {bone("tail_2"), at("tail_2"), 0.02f},
                  {bone("tail_3"), at("tail_3"), 0.02f},
                  {bone("tail_4"), at("tail_4"), 0.02f},
                  {bone("tail_5"), at("tail_5"), 0.02f}};
    tail.end = {0.0f, 0.207f, -0.495f};
    // The order must match the Chain enum, because BodyWeights::at uses one index for both
    // chain_fields and this list.
    return {spine, leg(true, true), leg(true, false), leg(false, true), leg(false, false), tail};
}

// Weight of every bone of `chain` at `p`, added into `out` scaled by `share`.
void chain_weights(const ChainDef& chain, glm::vec3 p, float share, std::array<float, BONE_COUNT>& out) {
    // A soft projection onto the chain's polyline: the arc length of the nearest point, mixed
    // over the segments by nearness, so weights do not jump on the inside of a bend.
    const std::size_t n = chain.links.size();
    // Arc length at which each link begins; the extra last entry holds the whole chain's length.
    std::vector<float> seg_start(n + 1, 0.0f);
    std::vector<float> dist(n), arc(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 a = chain.links[i].start;
        const glm::vec3 b = i + 1 < n ? chain.links[i + 1].start : chain.end;
        const glm::vec3 ab = b - a;
        const float len = glm::length(ab);
        // Clamping keeps the foot point on the segment. Neighbouring links must not start at the
        // same point, or len is zero here.
        const float t = std::clamp(glm::dot(p - a, ab) / (len * len), 0.0f, 1.0f);
        dist[i] = glm::distance(p, a + ab * t);
        arc[i] = seg_start[i] + t * len;
        seg_start[i + 1] = seg_start[i] + len;
    }
    const float nearest = *std::min_element(dist.begin(), dist.end());
    float s = 0.0f, total = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // Measuring from the nearest segment keeps the largest weight at 1, so total cannot shrink
        // to zero far from the chain. A segment 0.004 farther away counts about 0.37.
        const float w = std::exp(-(dist[i] - nearest) / 0.004f);
        s += arc[i] * w;
        total += w;
    }
    s /= total;
    // A partition of one along the chain: bone i from its start to the next bone's start.
    auto after = [&](std::size_t i) {
        if (i == 0) return 1.0f;
        if (i >= n) return 0.0f;
        const float b = chain.links[i].blend;
        return sdf::smoothstep(seg_start[i] - b, seg_start[i] + b, s);
    };
    for (std::size_t i = 0; i < n; ++i) {
        // The differences telescope to after(0) - after(n) = 1. Where two blends overlap a
        // difference can turn negative, and it is then skipped.
        const float w = after(i) - after(i + 1);
        if (w > 0.0f) out[std::size_t(chain.links[i].bone)] += w * share;
    }
}

BoneWeights strongest_four(const std::array<float, BONE_COUNT>& all) {
    std::array<int, BONE_COUNT> order{};
    for (std::size_t i = 0; i < BONE_COUNT; ++i) order[i] = int(i);
    // A stable sort puts equal weights in bone order, so ties always resolve the same way.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return all[std::size_t(a)] > all[std::size_t(b)]; });
    BoneWeights w;
    w.weights = glm::vec4(0.0f);
    float sum = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const float v = all[std::size_t(order[std::size_t(k)])];
        // Slivers of influence only make the skin shimmer; leave them out.
        if (k > 0 && v < 0.02f) break;
        w.joints[k] = std::uint16_t(order[std::size_t(k)]);
        w.weights[k] = v;
        sum += v;
    }
    // Makes up for the dropped slivers: 0.60, 0.385 and 0.015 keep the first two, which become
    // about 0.609 and 0.391.
    w.weights /= sum;
    return w;
}

}  // namespace

BodyWeights::BodyWeights(const CatShape& shape) : _shape(shape), _chains(std::make_unique<Chains>()) {
    _chains->list = make_chains();
}

// Defined here, where Chains is complete, because unique_ptr needs the full type to delete it.
BodyWeights::~BodyWeights() = default;

BoneWeights BodyWeights::at(glm::vec3 p) const {
    const CatShape& shape = _shape;
    const auto& chains = _chains->list;
    const std::array<float, CHAIN_COUNT> d = shape.chain_fields(p);
    const float nearest = *std::min_element(d.begin(), d.end());
    std::array<float, CHAIN_COUNT> share{};
    float total = 0.0f;
    for (std::size_t c = 0; c < CHAIN_COUNT; ++c) {
        share[c] = std::exp(-(d[c] - nearest) / 0.006f);
        total += share[c];
    }
    std::array<float, BONE_COUNT> all{};
    for (std::size_t c = 0; c < CHAIN_COUNT; ++c) {
        // Skipped shares are not handed out again here; strongest_four restores the sum. With two
        // chains, one about 0.028 farther than the other falls under this limit.
        if (share[c] / total > 0.01f) chain_weights(chains[c], p, share[c] / total, all);
    }
    // The head hands what lies below the mouth to the jaw.
    const std::size_t head = std::size_t(bone_index("head"));
    // Taken after all chains are summed, so the jaw gets its part of the head's whole weight and
    // the total stays unchanged.
    const float jaw = all[head] * shape.jaw_share(p);
    all[head] -= jaw;
    all[std::size_t(bone_index("jaw"))] += jaw;
    return strongest_four(all);
}

BoneWeights single_bone(int bone) {
    BoneWeights w;
    w.joints = glm::u16vec4(std::uint16_t(bone), 0, 0, 0);
    w.weights = glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
    return w;
}

}  // namespace fellnest::catgen

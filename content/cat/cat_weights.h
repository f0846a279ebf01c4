// Skin weights of the body: each point belongs to the chains of bones whose parts it lies on
// (softly, where parts melt together), and along a chain to the bones about the nearest joint,
// blended over a width that suits the joint. At most four bones, summing to one.
#pragma once

#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/ext/vector_uint4_sized.hpp>

namespace fellnest::catgen {

class CatShape;

struct BoneWeights {
    glm::u16vec4 joints{0};
    glm::vec4 weights{1.0f, 0.0f, 0.0f, 0.0f};
};

class BodyWeights {
public:
    explicit BodyWeights(const CatShape& shape);
    ~BodyWeights();
    BoneWeights at(glm::vec3 p) const;

private:
    struct Chains;
    const CatShape& _shape;
    std::unique_ptr<Chains> _chains;
};

BoneWeights single_bone(int bone);

}  // namespace fellnest::catgen

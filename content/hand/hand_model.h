// The petting hand: a friendly right hand, palm down, built of jointed parts so its fingers can
// curl. Each part is a closed implicit shape meshed once (content/cat/iso_mesh.h), so the palm,
// the thenar ball and the knuckles melt into each other like flesh rather than meeting as
// primitives.
//
// Hand space: +y is the back of the hand, the fingers point along -z, the thumb lies towards -x
// and the wrist towards +z; the origin is the middle of the palm's underside, the point that
// rests on the fur. Sizes are an adult's hand made a little rounder and plumper, before the
// game's own scale.
//
// Parts (mesh instances):
//   Hand/Palm                      palm, thenar ball, knuckles and a short wrist that fades out
//   Hand/Finger0Thumb/Phalanx2     the thumb and its tip
//   Hand/Finger1Index/Phalanx2/Phalanx3, ... Finger4Little/...
// Finger names sort from the thumb across to the little finger. Every part's origin is its
// joint, the centre of its rounded base, with the local x axis as the hinge: a turn about x by a
// negative angle bends the part towards the palm. One material, "HandSkin", whose vertex colours
// carry the skin, the rosier knuckles and tips, the nails and the wrist's fade (alpha).
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/node.h"

namespace fellnest::handgen {

inline constexpr std::string_view ROOT_NAME = "Hand";
inline constexpr std::string_view PALM_NAME = "Palm";
inline constexpr std::string_view FINGER_PREFIX = "Finger";
inline constexpr std::string_view PHALANX_PREFIX = "Phalanx";
inline constexpr std::string_view SKIN_MATERIAL = "HandSkin";

// The whole hand, at rest (fingers relaxed, gently bent). Deterministic: the same nodes and
// vertices, bit for bit, on every call.
std::unique_ptr<Node> make_pet_hand();

}  // namespace fellnest::handgen

// One cat in the home scene: the node that carries a cat record into the world. The home scene
// keeps one per cat in the order of the home record, and everything that asks "which cat is
// where" (the spot table, the camera, the activities) reads it through this class.
//
// So far it holds the record and its place in the scene; the body, the behaviour and the
// animation join it as they are built.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace fellnest {

struct CatData;

class CatView : public Node {
public:
    explicit CatView(std::string name = "CatView") : Node(std::move(name)) {}

    // Binds the record the view shows. The record must outlive the view (the home record owns
    // it for the whole scene).
    void setup(CatData& cat) { _cat = &cat; }

    // Null before setup.
    CatData* cat() { return _cat; }
    const CatData* cat() const { return _cat; }

private:
    CatData* _cat = nullptr;
};

}  // namespace fellnest

// The game's node classes by the names a scene layout binds them with ("Main", "LitterBox").
// The game fills one registry and hands it to the loader; the engine never learns the classes.
//
// A factory gets the layout entry (templates already applied) and makes the node; the loader
// then sets the entry's name, transform, marks, visibility and children on it, before the node
// enters any tree. A factory may read fields of its own from the entry (the loader warns about
// keys it does not know itself, so a class's own fields go under "settings").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "engine/scene/node.h"

namespace fellnest {

class LayoutClasses {
public:
    using Factory = std::function<std::unique_ptr<Node>(const Value& entry)>;

    // Registers or replaces `name`.
    void add(std::string_view name, Factory factory);
    // Makes and registers a factory for a class whose constructor takes the node's name.
    template <class T>
    void add(std::string_view name) {
        add(name, [](const Value& entry) -> std::unique_ptr<Node> {
            return std::make_unique<T>(text_at(entry, "name", "Node"));
        });
    }
    // nullptr when `name` is not registered.
    const Factory* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;  // sorted

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

}  // namespace fellnest

// RoomPicker: the floating card under the room button that lists the other rooms. It lives on
// the interface's popup layer, so it floats above everything and a press beside it closes it.
// Choosing a room closes the picker first and then says which room was chosen.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/signal.h"
#include "engine/ui/containers.h"

namespace fellnest {

class Button;
class Column;
class UiImage;

struct RoomChoice {
    std::string key;
    std::string label;  // translated
};

class RoomPicker : public Panel {
public:
    static constexpr float BUTTON_HEIGHT = 44.0f;
    static constexpr float GAP_BELOW_BUTTON = 6.0f;  // between the room button and the picker

    explicit RoomPicker(std::shared_ptr<const UiImage> room_icon);
    const char* kind() const override { return "RoomPicker"; }

    // One button per choice, in the given order, each with the room icon.
    void rebuild(std::span<const RoomChoice> choices);
    std::size_t button_count() const;
    Button& button(std::size_t index) const;

    // After the picker closed, with the chosen room's key.
    Signal<std::string_view> chosen;

private:
    std::shared_ptr<const UiImage> _icon;
    Column* _list = nullptr;
};

}  // namespace fellnest

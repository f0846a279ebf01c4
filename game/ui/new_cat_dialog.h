// NewCatDialog: the two ways to a new cat, in a card in the middle of the screen: the shelter,
// where cats wait for a home, or designing one's own. Either choice, or "Abbrechen", hides the
// dialog; the choices then say which way was taken.
#pragma once

#include "engine/scene/signal.h"
#include "engine/ui/containers.h"

namespace fellnest {

class Button;
class Loc;

class NewCatDialog : public Panel {
public:
    static constexpr float MIN_WIDTH = 420.0f;
    static constexpr float CHOICE_HEIGHT = 52.0f;
    static constexpr float CANCEL_HEIGHT = 44.0f;

    explicit NewCatDialog(const Loc& loc);
    const char* kind() const override { return "NewCatDialog"; }

    Button& shelter_button() { return *_shelter; }
    Button& builder_button() { return *_builder; }
    Button& cancel_button() { return *_cancel; }

    Signal<> shelter_chosen;
    Signal<> builder_chosen;

private:
    Button* _shelter = nullptr;
    Button* _builder = nullptr;
    Button* _cancel = nullptr;
};

}  // namespace fellnest

// Who made the game and with what: the text of the main menu's credits, and the paper card that
// shows it.
//
// The text is one block of groups separated by empty lines; each group is a heading line and the
// lines under it. It is translated whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/translatable.h"
#include "engine/scene/signal.h"
#include "game/ui/main_menu_card.h"

namespace fellnest {

class Button;
class Loc;

inline constexpr std::string_view CREDITS = tr_noop(
    "Idee\n"
    "Die Menschen hinter Fellnest: Das Spiel erzählt von ihren Katzen, allen voran Brumo.\n"
    "Die Geschichten im Tagebuch sind ihre Erinnerungen an sie.\n"
    "\n"
    "Gemacht von\n"
    "Dem Fellnest-Team, programmiert mit Unterstützung von KI-Assistenten.\n"
    "\n"
    "Katzenmodell\n"
    "Für Fellnest von einem eigenen Skript erzeugt, unter der Lizenz des Spiels.\n"
    "Änderungen: keine, denn es gibt keine fremde Vorlage – Skelett, Fell und Bewegungen entstehen "
    "im Spiel selbst.\n"
    "\n"
    "Räume und Klänge\n"
    "Räume, Möbel, Texturen und Klänge sind Fellnests eigene, per Skript erzeugt.\n"
    "\n"
    "Engine\n"
    "Eine eigene Engine auf SDL2 (zlib-Lizenz), OpenAL Soft (LGPL), FreeType (FreeType-Lizenz) und "
    "HarfBuzz (MIT-Lizenz).\n"
    "Schrift: Quicksand (SIL Open Font License).");

struct CreditsGroup {
    std::string heading;
    std::vector<std::string> lines;
};

// The groups of a credits text: blocks between empty lines, each its first line and the rest.
// Blank lines in a row count as one; a text without any gives one group.
std::vector<CreditsGroup> credits_groups(std::string_view text);

// The credits card: the heading "Mitwirkende", the groups (headings in bold) and "Schließen",
// which hides it. Hidden at first; presses beside the card pass to what lies below.
class CreditsPanel : public ScreenCard {
public:
    explicit CreditsPanel(const Loc& loc);
    const char* kind() const override { return "CreditsPanel"; }

    Button& close_button() { return *_close; }

private:
    Button* _close = nullptr;
};

}  // namespace fellnest

/*
 * Builds a card with a title, a wrapped text and three buttons, each of which hides the card; the
 * two choices then emit their signal for the host to act on.
 */
#include "game/ui/new_cat_dialog.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/services/loc.h"

namespace fellnest {

NewCatDialog::NewCatDialog(const Loc& loc) {
    set_align(Align::Center, Align::Center);
    set_min_size({MIN_WIDTH, 0.0f});
    Column& column = add<Column>(12.0f);
    Label& title = column.add<Label>(loc.t("Neue Katze"));
    title.set_font_size(26.0f);
    title.set_bold(true);
    Label& text = column.add<Label>(loc.t("Im Tierheim warten Katzen auf ein Zuhause – oder du gestaltest deine eigene."));
    text.set_wrap(true);
    _shelter = &column.add<Button>(loc.t("Tierheim besuchen"));
    _shelter->set_min_size({0.0f, CHOICE_HEIGHT});
    _builder = &column.add<Button>(loc.t("Selbst gestalten"));
    _builder->set_min_size({0.0f, CHOICE_HEIGHT});
    _cancel = &column.add<Button>(loc.t("Abbrechen"));
    _cancel->set_min_size({0.0f, CANCEL_HEIGHT});

    _shelter->pressed.connect([this] {
        // Hidden before the signal goes out, so whatever the listener opens does not find this
        // dialog still showing. The builder button keeps the same order.
        hide();
        shelter_chosen.emit();
    });
    _builder->pressed.connect([this] {
        hide();
        builder_chosen.emit();
    });
    _cancel->pressed.connect([this] { hide(); });
}

}  // namespace fellnest

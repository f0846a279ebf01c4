/*
 * Fills a UI root with sample widgets in one of two layouts: a scrolled page of cards with
 * controls, texts, lists and buttons, or a page laid out like the game's overlay with status, top
 * bar, hint and actions. The card functions add their widgets to the parent they are given, so the
 * order of calls is the order on the screen. The widgets belong to the root's tree; GalleryParts
 * collects plain pointers to a few of them, along with shared pointers to the images that were
 * loaded. An icon that cannot be loaded costs a warning, not the page.
 */
#include "tools/ui_gallery/gallery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/vec3.hpp>

#include "engine/render/image.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/containers.h"
#include "engine/ui/image_view.h"
#include "engine/ui/label.h"
#include "engine/ui/option_list.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_root.h"

namespace fellnest {

namespace {

const glm::vec4 INK{0.28f, 0.22f, 0.17f, 1.0f};
const glm::vec4 ACCENT{0.86f, 0.52f, 0.36f, 1.0f};
const glm::vec4 CARD{0.99f, 0.96f, 0.91f, 0.94f};

// A calm picture behind everything, so that overlay text and translucent cards show as they
// would over the room: a sage wall over an oak floor, a window of sky.
std::shared_ptr<UiImage> backdrop() {
    // Small on purpose of its use: the view that shows it stretches it over the whole content, and
    // soft gradients bear that well.
    Image image;
    image.width = 320;
    image.height = 180;
    // Four bytes a pixel. The width is widened to size_t first, so the product is not worked out
    // in int.
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const float fy = static_cast<float>(y) / static_cast<float>(image.height);
            // The wall ends at 68 % of the height: 0.68 * 180 = 122.4, so rows 0 to 122 are wall
            // and the floor starts at row 123. Each part divides by its own share of the height,
            // so both gradients run from 0 to 1.
            glm::vec3 c = fy < 0.68f ? glm::mix(glm::vec3(0.62f, 0.69f, 0.60f), glm::vec3(0.70f, 0.75f, 0.64f), fy / 0.68f)
                                     : glm::mix(glm::vec3(0.74f, 0.58f, 0.42f), glm::vec3(0.62f, 0.46f, 0.32f),
                                                (fy - 0.68f) / 0.32f);
            // Strict comparisons on both sides: the window covers columns 191 to 269 and rows 23
            // to 91, wholly within the wall, and replaces the colour worked out above.
            const bool window = x > 190 && x < 270 && y > 22 && y < 92;
            if (window) c = glm::mix(glm::vec3(0.78f, 0.88f, 0.96f), glm::vec3(0.95f, 0.86f, 0.72f), (y - 22) / 70.0f);
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            // The colours here stay between 0 and 0.96, so the product fits in a byte without
            // clamping; the cast cuts off the fraction.
            image.rgba[i] = static_cast<std::uint8_t>(c.r * 255.0f);
            image.rgba[i + 1] = static_cast<std::uint8_t>(c.g * 255.0f);
            image.rgba[i + 2] = static_cast<std::uint8_t>(c.b * 255.0f);
            image.rgba[i + 3] = 255;
        }
    }
    return UiImage::from_image(std::move(image));
}

// Fill and border come from the same accent colour at two strengths, so the chip follows when the
// accent changes.
BoxStyle chip_style() {
    BoxStyle s;
    s.fill = faded(ACCENT, 0.16f);
    s.border_width = 1.0f;
    s.border_color = faded(ACCENT, 0.35f);
    s.corner_radius = 10.0f;
    s.content_margin = {8.0f, 2.0f, 8.0f, 3.0f};
    return s;
}

// Returns the label that the parent now holds, so a caller may style it further.
Label& heading(Control& parent, const char* text, float size = 22.0f) {
    Label& l = parent.add<Label>(text);
    l.set_font_size(size);
    l.set_bold(true);
    return l;
}

Button& icon_button(Control& parent, GalleryParts& parts, const std::filesystem::path& res, const char* caption,
                    const char* icon, float height) {
    // Stays null without an icon name or when loading fails. The button is made either way and
    // then has to do with its caption.
    std::shared_ptr<UiImage> image = icon != nullptr ? load_icon(res, icon, 52) : nullptr;
    if (image) parts.icons.push_back(image);
    Button& b = parent.add<Button>(caption, image);
    // Only the height is fixed; a width of 0 lets the caption and icon decide. Callers that need a
    // square or wider button set the size again afterwards.
    b.set_min_size({0.0f, height});
    return b;
}

void status_card(Control& parent, GalleryParts& parts, const std::filesystem::path& res) {
    Panel& card = parent.add<Panel>();
    // Begin on both axes places the card at the top left of the space its row gives it.
    card.set_align(Align::Begin, Align::Begin);
    Column& column = card.add<Column>(10.0f);
    Row& head = column.add<Row>(12.0f);

    Panel& badge = head.add<Panel>();
    BoxStyle coat;
    coat.fill = {0.87f, 0.55f, 0.28f, 1.0f};
    // Half of the 54 pixel side, which turns the square badge into a circle. The two numbers must
    // change together.
    coat.corner_radius = 27.0f;
    coat.border_width = 3.0f;
    coat.border_color = {1.0f, 0.98f, 0.94f, 1.0f};
    badge.set_style(coat);
    badge.set_min_size({54.0f, 54.0f});
    badge.set_v_align(Align::Center);
    Label& initial = badge.add<Label>("B");
    initial.set_font_size(24.0f);
    initial.set_bold(true);
    initial.set_color({1.0f, 0.97f, 0.92f, 1.0f});
    initial.set_align(Align::Center, Align::Center);

    Column& who = head.add<Column>(2.0f);
    Label& name = who.add<Label>("Brumo");
    name.set_font_size(24.0f);
    name.set_bold(true);
    Label& title = who.add<Label>("Verschmuster Entdecker");
    title.set_variant("MutedLabel");
    title.set_color(ACCENT);
    Panel& chip = who.add<Panel>();
    chip.set_style(chip_style());
    chip.set_h_align(Align::Begin);
    Label& mood = chip.add<Label>("will kuscheln");
    mood.set_font_size(14.0f);

    // Three columns: icon, label, bar. The loop adds exactly three cells a turn, so each need
    // fills one row.
    Grid& needs = column.add<Grid>(3, 8.0f, 5.0f);
    const char* keys[] = {"hunger", "thirst", "energy", "fun", "affection", "bladder"};
    const char* labels[] = {"Satt", "Wasser", "Energie", "Spaß", "Zuneigung", "Klo"};
    // Chosen around the colour limits below: 24.9 is just under 25, while 25.0 and 50.0 lie
    // exactly on a limit. The three arrays are read with the same index and must keep the same
    // length as the loop.
    const float values[] = {82.0f, 24.9f, 25.0f, 50.0f, 64.0f, 12.0f};
    for (int i = 0; i < 6; ++i) {
        // Loaded at 44 pixels for a view of 22, twice the shown size, which keeps it sharp on
        // dense displays.
        std::shared_ptr<UiImage> icon = load_icon(res, keys[i], 44);
        if (icon) parts.icons.push_back(icon);
        // Added even when the icon is missing: without this cell the label would slip into the
        // icon column and shift all later rows.
        ImageView& view = needs.add<ImageView>(icon);
        view.set_min_size({22.0f, 22.0f});
        view.set_v_align(Align::Center);
        Label& label = needs.add<Label>(labels[i]);
        label.set_variant("MutedLabel");
        // A common minimum width keeps the labels even, whatever the length of the word.
        label.set_min_size({92.0f, 0.0f});
        label.set_v_align(Align::Center);
        ProgressBar& bar = needs.add<ProgressBar>(0.0f, 100.0f);
        bar.set_min_size({150.0f, 12.0f});
        bar.set_v_align(Align::Center);
        bar.set_value(values[i]);
        const glm::vec4 red{0.87f, 0.4f, 0.35f, 1.0f}, orange{0.93f, 0.67f, 0.32f, 1.0f}, green{0.52f, 0.74f, 0.47f, 1.0f};
        // Both limits are exclusive: 24.9 and 12 give red, 25.0 gives orange, and 50.0 already
        // gives green, as do 64 and 82.
        bar.set_fill_color(values[i] < 25.0f ? red : values[i] < 50.0f ? orange : green);
    }

    Flow& tabs = column.add<Flow>(6.0f, 6.0f);
    // One group for all three tabs, so that they act as a choice between cats and not as separate
    // switches.
    auto group = std::make_shared<ToggleGroup>();
    for (const char* cat : {"Brumo", "Mila", "Pünktchen"}) {
        Button& tab = tabs.add<Button>(cat);
        tab.set_group(group);
        tab.set_font_size(15.0f);
        tab.set_min_size({0.0f, 34.0f});
        // Compared as text through string_view; two char pointers would compare by address.
        if (std::string_view(cat) == "Brumo") tab.set_pressed(true);
    }
}

void top_bar(Control& parent, GalleryParts& parts, const std::filesystem::path& res, bool phone) {
    Column& right = parent.add<Column>(8.0f);
    // Keeps the bar and the log below it at the right edge of the row.
    right.set_align(Align::End, Align::Begin);
    Row& bar = right.add<Row>(8.0f);
    bar.set_h_align(Align::End);
    Label& fps = bar.add<Label>("60 FPS");
    fps.set_variant("OverlayLabel");
    fps.set_v_align(Align::Center);

    Panel& coins = bar.add<Panel>();
    BoxStyle pill;
    pill.fill = CARD;
    pill.corner_radius = 22.0f;
    pill.border_width = 2.0f;
    pill.border_color = {0.88f, 0.8f, 0.68f, 1.0f};
    pill.shadow_color = {0.0f, 0.0f, 0.0f, 0.16f};
    pill.shadow_size = 8.0f;
    pill.shadow_offset = {0.0f, 3.0f};
    pill.content_margin = {10.0f, 6.0f, 14.0f, 6.0f};
    coins.set_style(pill);
    coins.set_v_align(Align::Center);
    Row& coin_row = coins.add<Row>(6.0f);
    std::shared_ptr<UiImage> coin = load_icon(res, "coin", 48);
    if (coin) parts.icons.push_back(coin);
    ImageView& coin_icon = coin_row.add<ImageView>(coin);
    coin_icon.set_min_size({24.0f, 24.0f});
    coin_icon.set_v_align(Align::Center);
    Label& amount = coin_row.add<Label>("128 Taler");
    amount.set_font_size(19.0f);
    amount.set_v_align(Align::Center);

    icon_button(bar, parts, res, "Wohnzimmer", "room", 44.0f);
    Button& diary = icon_button(bar, parts, res, "Tagebuch •", "diary", 44.0f);
    diary.set_tooltip("Erinnerungen an Brumo");
    // Recorded so that the caller can find the one button here that carries a tooltip.
    parts.tooltip_button = &diary;
    // A phone has less width: this button is left out and the menu button next to it loses its
    // caption but keeps its icon.
    if (!phone) icon_button(bar, parts, res, "Neue Katze", "paw", 44.0f);
    icon_button(bar, parts, res, phone ? "" : "Menü", "menu", 44.0f);

    // The message log: a card of wrapping text with a flat toggle.
    Panel& log = right.add<Panel>();
    // Starts from the style the panel already has and changes only corners and margin, so its
    // other properties stay as they were; a fresh BoxStyle would lose them.
    BoxStyle log_style = log.style();
    log_style.corner_radius = 16.0f;
    log_style.content_margin = Insets::all(10.0f);
    log.set_style(log_style);
    log.set_h_align(Align::End);
    Row& log_row = log.add<Row>(8.0f);
    Label& text = log_row.add<Label>("Mila hat gerade keinen Hunger. Neue Erinnerung im Tagebuch: „Das erste Schnurren“");
    text.set_wrap(true);
    text.set_font_size(16.0f);
    // Wrapping text needs a width to break at; the phone gets a narrower one.
    text.set_min_size({phone ? 240.0f : 300.0f, 0.0f});
    Button& fold = icon_button(log_row, parts, res, "", "chevron_down", 32.0f);
    fold.set_variant("FlatButton");
    // Replaces the size icon_button set, which fixed only the height, to make the button without a
    // caption square.
    fold.set_min_size({32.0f, 32.0f});
    fold.set_v_align(Align::Begin);
}

void controls_card(Control& parent, GalleryParts& parts) {
    Panel& card = parent.add<Panel>();
    Column& c = card.add<Column>(12.0f);
    heading(c, "Optionen", 26.0f);
    OptionList& language = c.add<OptionList>();
    language.add_item("Sprache / Language: Deutsch");
    language.add_item("Sprache / Language: English");
    language.set_min_size({0.0f, 48.0f});
    OptionList& rate = c.add<OptionList>();
    for (const char* entry : {"Bildrate: 30 (Akku sparen)", "Bildrate: 60", "Bildrate: unbegrenzt"}) rate.add_item(entry);
    rate.select(1);
    rate.set_min_size({0.0f, 48.0f});
    // Of the two option lists only this one is handed to the caller.
    parts.options = &rate;
    for (const char* name : {"Lautstärke", "Musik"}) {
        Row& row = c.add<Row>(10.0f);
        Label& label = row.add<Label>(name);
        // The same minimum width in both rows lets the two sliders start at the same place.
        label.set_min_size({130.0f, 0.0f});
        label.set_v_align(Align::Center);
        Slider& slider = row.add<Slider>(0.0f, 1.0f, 0.05f);
        slider.set_expand_h(true);
        // The first letter tells the two rows apart: 0.8 for the volume, 0.35 for the music.
        // Another entry beginning with L would get 0.8 as well. Both values lie on the slider's
        // steps of 0.05.
        slider.set_value(name[0] == 'L' ? 0.8f : 0.35f);
    }
    // The three boxes show three states: checked, left as created, and disabled.
    CheckBox& vibration = c.add<CheckBox>("Vibration beim Schnurren (Handy)");
    vibration.set_checked(true);
    c.add<CheckBox>("Bildrate anzeigen");
    CheckBox& off = c.add<CheckBox>("Nicht verfügbar");
    off.set_disabled(true);
    // Two fields made with the same text: this one is filled and handed to the caller, the second
    // stays without content of its own so that both looks can be compared.
    TextField& name = c.add<TextField>("Name der Katze");
    name.set_text("Pünktchen");
    parts.name_field = &name;
    c.add<TextField>("Name der Katze");
    Button& close = c.add<Button>("Schließen");
    close.set_min_size({0.0f, 48.0f});
}

void text_card(Control& parent) {
    Panel& card = parent.add<Panel>();
    Column& c = card.add<Column>(8.0f);
    heading(c, "Texte");
    c.add<Label>("Normaler Text in Größe 18");
    Label& small = c.add<Label>("Kleiner, gedämpfter Text");
    small.set_variant("MutedLabel");
    Label& big = c.add<Label>("Größe 30");
    big.set_font_size(30.0f);
    Label& warm = c.add<Label>("Farbig und fett");
    warm.set_color(ACCENT);
    warm.set_bold(true);
    // The overlay labels are meant for dark surroundings, so they get a nearly black panel of
    // their own inside the light card.
    Panel& dark = c.add<Panel>();
    BoxStyle night;
    night.fill = {0.02f, 0.02f, 0.05f, 0.96f};
    night.corner_radius = 10.0f;
    night.content_margin = Insets::all(10.0f);
    dark.set_style(night);
    Column& over = dark.add<Column>(2.0f);
    Label& title = over.add<Label>("Gute Nacht, Brumo");
    title.set_variant("OverlayLabel");
    title.set_font_size(24.0f);
    Label& faint = over.add<Label>("70 % Deckkraft");
    faint.set_variant("OverlayLabel");
    faint.set_opacity(0.7f);
    Label& wrap = c.add<Label>(
        "Im Tierheim warten Katzen auf ein Zuhause – oder du gestaltest deine eigene. Dieser Text bricht an "
        "Wortgrenzen um.");
    wrap.set_wrap(true);
    // This label and the one after it have the same minimum width, so the same 260 pixels show
    // both ways of handling text that is too long: breaking into lines and being cut short.
    wrap.set_min_size({260.0f, 0.0f});
    Label& cut = c.add<Label>("Ein sehr langer Name, der nicht in die Zeile passt und gekürzt wird");
    cut.set_ellipsis(true);
    cut.set_min_size({260.0f, 0.0f});
    Label& centred = c.add<Label>("Zentriert");
    centred.set_text_align(TextAlign::Center);
    centred.set_variant("MutedLabel");
}

void list_card(Control& parent, GalleryParts& parts) {
    Panel& card = parent.add<Panel>();
    Column& c = card.add<Column>(10.0f);
    heading(c, "Tagebuch");
    Label& progress = c.add<Label>("3 von 12 Erinnerungen gefunden");
    progress.set_variant("MutedLabel");
    ScrollArea& scroll = c.add<ScrollArea>();
    // Lower than its content: seven titles of 20 and six gaps of 14 already come to 224 before the
    // descriptions are counted, so at this height there is something to scroll.
    scroll.set_min_size({250.0f, 200.0f});
    scroll.set_expand_v(true);
    parts.list = &scroll;
    Column& entries = scroll.add<Column>(14.0f);
    const char* titles[] = {"Das erste Schnurren", "Im Karton", "Unter der Decke", "???", "???", "???", "???"};
    for (int i = 0; i < 7; ++i) {
        Column& item = entries.add<Column>(2.0f);
        Label& t = item.add<Label>(titles[i]);
        t.set_font_size(20.0f);
        // The first three entries are the found ones, in line with the progress label: bold title
        // and a date. The rest show question marks and a hint. The limit of 3 appears twice here
        // and must match the titles.
        t.set_bold(i < 3);
        Label& d = item.add<Label>(i < 3 ? "05.03.2025" : "Vielleicht, wenn es draußen regnet …");
        d.set_variant("MutedLabel");
        d.set_wrap(true);
        d.set_margin({0.0f, 0.0f, 12.0f, 0.0f});
    }
}

void buttons_card(Control& parent, GalleryParts& parts, const std::filesystem::path& res) {
    Panel& card = parent.add<Panel>();
    Column& c = card.add<Column>(10.0f);
    heading(c, "Knöpfe");
    Flow& flow = c.add<Flow>(8.0f, 8.0f);
    // Gives the flow a width to fill before it starts a new line of buttons.
    flow.set_min_size({250.0f, 0.0f});
    icon_button(flow, parts, res, "Federangel", "feather", 44.0f);
    Button& off = icon_button(flow, parts, res, "Knabbern", "snack", 44.0f);
    off.set_disabled(true);
    // Made directly and not through icon_button, as it has no icon; it therefore sets its height
    // itself, equal to that of its neighbours.
    Button& toggle = flow.add<Button>("Umschalter");
    toggle.set_toggle_mode(true);
    toggle.set_pressed(true);
    toggle.set_min_size({0.0f, 44.0f});
    Button& flat = icon_button(flow, parts, res, "Flach", "chevron_up", 36.0f);
    flat.set_variant("FlatButton");
    // Six icons in three columns make two rows. They come from the 52 pixel set and are shown at
    // 40.
    Grid& grid = c.add<Grid>(3, 6.0f, 6.0f);
    for (const char* key : {"hunger", "thirst", "energy", "fun", "affection", "bladder"}) {
        std::shared_ptr<UiImage> icon = load_icon(res, key, 52);
        if (icon) parts.icons.push_back(icon);
        ImageView& view = grid.add<ImageView>(icon);
        view.set_min_size({40.0f, 40.0f});
        view.set_corner_radius(8.0f);
    }
    Centre& centre = c.add<Centre>();
    centre.set_min_size({0.0f, 40.0f});
    Label& mid = centre.add<Label>("in der Mitte");
    mid.set_variant("MutedLabel");
}

}  // namespace

// The size is a folder name, not a scaling step: "hunger" at 44 is read from
// assets/ui/icons/44/hunger.png under res_dir, so an icon must exist in each size it is asked for.
// On failure the reason goes to stderr and the result is null, which the callers check before they
// keep the image.
std::shared_ptr<UiImage> load_icon(const std::filesystem::path& res_dir, const std::string& key, int pixels) {
    const std::filesystem::path path = res_dir / "assets" / "ui" / "icons" / std::to_string(pixels) / (key + ".png");
    std::string error;
    std::shared_ptr<UiImage> image = UiImage::load(path.string(), error);
    if (!image) std::fprintf(stderr, "warning: icon %s: %s\n", key.c_str(), error.c_str());
    return image;
}

// Which pointers in the result are filled depends on the page: Controls sets the page, options,
// name field and list, the other layout the tooltip button. They point into the root's tree and
// must not be used once those widgets are gone. The phone flag changes only the second layout.
GalleryParts build_gallery(UiRoot& root, const std::filesystem::path& res_dir, GalleryPage page, bool phone) {
    GalleryParts parts;
    Control& content = root.content();
    std::shared_ptr<UiImage> back = backdrop();
    parts.icons.push_back(back);
    // Added before the frame, so that it lies behind the rest.
    ImageView& wall = content.add<ImageView>(back);
    wall.set_fit(ImageView::Fit::Stretch);

    MarginBox& frame = content.add<MarginBox>(Insets::all(16.0f));
    Column& screen = frame.add<Column>(10.0f);

    if (page == GalleryPage::Controls) {
        // Cards side by side where they fit, in more lines (scrolled) where they do not.
        ScrollArea& middle = screen.add<ScrollArea>();
        middle.set_expand_v(true);
        parts.page = &middle;
        Flow& cards = middle.add<Flow>(12.0f, 12.0f);
        cards.set_line_align(Align::Center);
        controls_card(cards, parts);
        text_card(cards);
        list_card(cards, parts);
        buttons_card(cards, parts, res_dir);
        return parts;
    }

    Row& top = screen.add<Row>(10.0f);
    status_card(top, parts, res_dir);
    // An empty control that takes the free width and so pushes the top bar to the right edge. The
    // one further down does the same with the height and keeps hint and actions at the bottom.
    top.add<Control>().set_expand_h(true);
    top_bar(top, parts, res_dir, phone);

    screen.add<Control>().set_expand_v(true);
    Label& hint = screen.add<Label>(phone ? "Über die Katze streichen – daneben ziehen zum Umsehen – zwei Finger zoomen"
                                          : "Über die Katze streichen – daneben ziehen zum Umsehen – Mausrad zoomt");
    hint.set_variant("OverlayLabel");
    hint.set_font_size(15.0f);
    hint.set_opacity(0.85f);
    hint.set_h_align(Align::Center);

    Row& actions = screen.add<Row>(10.0f);
    actions.set_h_align(Align::Center);
    struct Action {
        const char* caption;
        const char* icon;
    };
    const Action all[] = {{"Futterschrank", "hunger"}, {"Federangel", "feather"}, {"Laserpointer", "laser"},
                          {"Verstecken", "hide"},      {"Schlafen gehen", "sleep"}};
    // On a phone the captions are dropped and only the icons remain, which lets five actions fit
    // side by side.
    for (const Action& a : all) icon_button(actions, parts, res_dir, phone ? "" : a.caption, a.icon, 52.0f);
    if (phone) {
        // Without a caption the buttons would shrink to the icon's width, so they get a minimum
        // width for the finger. Five of 64 and four gaps of 10 come to 360 pixels; the height
        // stays at 52.
        for (std::size_t i = 0; i < actions.child_count(); ++i) actions.child(i).set_min_size({64.0f, 52.0f});
    }
    return parts;
}

}  // namespace fellnest

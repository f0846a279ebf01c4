// The text field: typing UTF-8 at the caret, deleting and moving by whole characters, a length
// limit in characters, what it keeps from the game, and asking the platform for text input.
#include <gtest/gtest.h>

#include "engine/ui/text_field.h"
#include "ui_fixture.h"

namespace fellnest {
namespace {

class TextFieldTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        field = &root->content().add<TextField>("Name");
        field->set_position({100, 100});
        field->set_min_size({300, 0});
        root->text_input_wanted.connect([this](bool on) { wanted.push_back(on); });
        frame();
    }
    void focus() { click(centre_of(*field).x, centre_of(*field).y); }

    TextField* field = nullptr;
    std::vector<bool> wanted;
};

TEST_F(TextFieldTest, APressFocusesItAndAsksForTextInputUntilTheFocusGoes) {
    EXPECT_FALSE(type("x")) << "typing reaches no field before one is focused";
    focus();
    EXPECT_TRUE(field->has_focus());
    EXPECT_EQ(wanted, (std::vector<bool>{true}));
    click(700, 500);
    EXPECT_FALSE(field->has_focus());
    EXPECT_EQ(wanted, (std::vector<bool>{true, false}));
}

TEST_F(TextFieldTest, TypesAndDeletesWholeCharacters) {
    focus();
    std::vector<std::string> changes;
    field->text_changed.connect([&](const std::string& t) { changes.push_back(t); });
    EXPECT_TRUE(type("Pü"));
    EXPECT_TRUE(type("nktchen"));
    EXPECT_EQ(field->text(), "Pünktchen");
    EXPECT_EQ(field->caret(), field->text().size());
    key(Key::Home);
    key(Key::Right);
    key(Key::Right);  // past the two bytes of ü at once
    EXPECT_EQ(field->caret(), 3u);
    key(Key::Backspace);
    EXPECT_EQ(field->text(), "Pnktchen");
    type("ö");
    EXPECT_EQ(field->text(), "Pönktchen");
    key(Key::Left);
    key(Key::Delete);
    EXPECT_EQ(field->text(), "Pnktchen");
    key(Key::End);
    key(Key::Backspace);
    EXPECT_EQ(field->text(), "Pnktche");
    EXPECT_EQ(changes.back(), "Pnktche");
    EXPECT_EQ(changes.size(), 6u);
    // At the ends nothing is deleted and nothing is announced.
    key(Key::Home);
    key(Key::Backspace);
    key(Key::End);
    key(Key::Delete);
    EXPECT_EQ(changes.size(), 6u);
}

TEST_F(TextFieldTest, EmojiAndOtherFourByteCharactersMoveAsOne) {
    focus();
    type("a\xF0\x9F\x90\xB1" "b");  // a🐱b
    key(Key::Left);
    key(Key::Left);
    EXPECT_EQ(field->caret(), 1u);
    key(Key::Delete);
    EXPECT_EQ(field->text(), "ab");
    field->set_caret(3);  // inside nothing: clamped to the end
    EXPECT_EQ(field->caret(), 2u);
    field->set_text("\xC3\xA4\xC3\xB6");  // äö
    field->set_caret(3);                  // in the middle of ö: back to its start
    EXPECT_EQ(field->caret(), 2u);
}

TEST_F(TextFieldTest, LengthLimitCountsCharactersNotBytes) {
    field->set_max_length(5);
    focus();
    type("Müüü");
    type("üüü");
    EXPECT_EQ(field->text(), "Müüüü");
}

TEST_F(TextFieldTest, ControlCharactersAndBrokenBytesAreNotText) {
    focus();
    type("a\tb\nc");
    EXPECT_EQ(field->text(), "abc");
    field->set_text("");
    type("x\xC3(y\xFF");  // a lead byte without its follower, a byte that is never UTF-8
    EXPECT_EQ(field->text(), "x\xEF\xBF\xBD(y\xEF\xBF\xBD") << "each bad byte becomes U+FFFD";
}

TEST_F(TextFieldTest, KeysGoToTheFieldNotTheGameAndEnterSubmits) {
    focus();
    type("Mila");
    std::vector<std::string> submitted;
    field->submitted.connect([&](const std::string& t) { submitted.push_back(t); });
    EXPECT_TRUE(key(key_for_char('f'))) << "a letter key belongs to the field, not to a game shortcut";
    EXPECT_TRUE(key(Key::Enter));
    EXPECT_EQ(submitted, (std::vector<std::string>{"Mila"}));
    EXPECT_FALSE(key(Key::F2)) << "function keys are still the game's";
}

TEST_F(TextFieldTest, APressPutsTheCaretAtTheNearestCharacterBoundary) {
    field->set_text("Brumo");
    focus();
    // Far left of the text: before the first letter; far right: after the last.
    click(field->rect().x + 2, centre_of(*field).y);
    EXPECT_EQ(field->caret(), 0u);
    click(field->rect().right() - 2, centre_of(*field).y);
    EXPECT_EQ(field->caret(), 5u);
}

}  // namespace
}  // namespace fellnest

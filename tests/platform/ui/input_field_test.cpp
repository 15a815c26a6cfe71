#include <string>

#include "UiFixture.h"
#include "platform/ui/Utf8.h"

namespace {
const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8, MalformedBytesAreReplacedAndValidTextKept) {
  struct Case {
    const char* name;
    std::string in;
    std::string want;
  };
  // A sequence that is merely broken off gives one replacement for all its bytes, as with E2 82.
  // Bytes that cannot form a valid sequence are replaced one by one, so the surrogate ED A0 80
  // gives three.
  const Case cases[] = {
      {"ascii", "Pilot 7", "Pilot 7"},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x81", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x81"},
      {"stray continuation", "a\x80z", "a" + kBad + "z"},
      {"invalid lead", "\xFF\xFE", kBad + kBad},
      {"truncated at the end", "ok\xE2\x82", "ok" + kBad},
      {"truncated before ascii", "\xF0\x9F" "A", kBad + "A"},
      {"overlong slash", "\xC0\xAF", kBad + kBad},
      {"overlong three-byte", "\xE0\x80\xAF", kBad + kBad + kBad},
      {"surrogate", "\xED\xA0\x80", kBad + kBad + kBad},
      {"above U+10FFFF", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},
      {"zero byte kept", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ValidUtf8Prefix(c.in, 0), c.want);
  }
}

TEST_F(UiTest, InputFieldKeepsValidTextWithinItsLimit) {
  GameObject* o = Widget("name", {}, {300, 40});
  auto* field = o->AddComponent<InputField>();
  o->AddComponent<UiProbe>()->label = "f";
  field->onValueChanged.Add(o, TypeOf<UiProbe>(), "Changed");

  field->SetCharacterLimit(3);
  field->SetText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // the limit counts characters, not bytes
  EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
  field->SetText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // cut to the same text: no change
  EXPECT_EQ(UiCalls().size(), 1u);
  // The replacement counts as one character, so this just fits the limit of three.
  field->SetText("ab\xFF");
  EXPECT_EQ(field->text(), "ab" + kBad);
  field->SetCharacterLimit(1);  // a lower limit cuts what is there
  EXPECT_EQ(field->text(), "a");
  field->SetCharacterLimit(-5);  // no limit
  EXPECT_EQ(field->characterLimit(), 0);
  // One change from the first SetText, one from the text with the bad byte, one from the cut to a
  // single character; lifting the limit changes no text.
  EXPECT_EQ(UiCalls().size(), 3u);
}

TEST_F(UiTest, HugePasteIsCutAtTheLimit) {
  auto* field = Widget("name", {}, {300, 40})->AddComponent<InputField>();
  field->SetCharacterLimit(16);
  std::string paste(1 << 20, 'x');
  paste[5] = '\xC3';  // a broken sequence inside the kept part
  field->SetText(paste);
  EXPECT_EQ(field->text(), "xxxxx" + kBad + std::string(10, 'x'));
  // Never a split character at the cut.
  std::string euros;
  for (int i = 0; i < 20; ++i) euros += "\xE2\x82\xAC";
  field->SetText(euros);
  EXPECT_EQ(field->text().size(), 16u * 3u);
}

// The keyboard's typing path takes a paste as big as the one through SetText: it stops at the
// limit, and a backspace after it takes off a character that shows.
TEST_F(UiTest, TypingPastTheLimitIsDroppedAndABackspaceAfterItShows) {
  auto* field = Widget("name", {}, {300, 40})->AddComponent<InputField>();
  field->SetCharacterLimit(20);
  field->Type(std::string(1 << 20, 'x'));
  EXPECT_EQ(field->text(), std::string(20, 'x'));
  field->Type("yz\b");
  EXPECT_EQ(field->text(), std::string(19, 'x'));
  field->Type("\xE2\x82\xAC\xE2\x82\xAC");  // room for one of two: never half of the other
  EXPECT_EQ(field->text(), std::string(19, 'x') + "\xE2\x82\xAC");
  field->Type("\b\b");
  EXPECT_EQ(field->text(), std::string(18, 'x'));
}

// What a controller's D-pad does to the text: up and down step the last character through the
// field's set, wrapping round; right adds the set's first character.
TEST_F(UiTest, AControllerStepsTheLastCharacterThroughTheFieldsSet) {
  auto* field = Widget("age", {}, {300, 40})->AddComponent<InputField>();
  field->SetCharacterLimit(3);
  field->stepCharacters = "0123456789";
  struct Case {
    const char* from;
    int by;
    const char* want;
  };
  const Case cases[] = {{"", 1, "0"},    {"", -1, "9"},   {"2", 1, "3"},  {"19", 1, "10"},
                        {"30", -1, "39"}, {"4x", 1, "40"}, {"4", 0, "4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " by " + std::to_string(c.by));
    field->SetText(c.from);
    field->StepLastCharacter(c.by);
    EXPECT_EQ(field->text(), c.want);
  }
  field->SetText("12");
  field->AppendStepCharacter();
  field->AppendStepCharacter();  // past the limit: nothing
  EXPECT_EQ(field->text(), "120");
  field->stepCharacters = "\xC3\xA9" "a";  // characters, not bytes
  field->SetText("a");
  field->StepLastCharacter(1);
  EXPECT_EQ(field->text(), "\xC3\xA9");
  field->StepLastCharacter(1);
  EXPECT_EQ(field->text(), "a");
}
}  // namespace

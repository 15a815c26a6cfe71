/*
 * Checks that the links served by GameSettings::Links() can be opened, and that Parse turns a bad
 * file into an error text beginning with the file's name and, for a wrong value, its path in the
 * JSON. Parse asks only that the three links are texts: "d" is accepted, so link validity is a
 * separate check through IsBrowserUrl.
 */
#include <gtest/gtest.h>

#include "platform/device/GameSettings.h"
#include "platform/device/UrlCheck.h"

namespace {
TEST(GameSettings, ShippedFileHoldsThreeOpenableLinks) {
  const LinkSettings& links = GameSettings::Links();
  for (const std::string* url : {&links.rateUs, &links.developerPage, &links.privacyPolicy}) {
    EXPECT_TRUE(IsBrowserUrl(*url)) << *url;
    EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
  }
  EXPECT_NE(links.rateUs, links.developerPage);
}

TEST(GameSettings, BadFilesAreRefusedWithTheirLocation) {
  const std::pair<std::string, const char*> cases[] = {
      {"{", "f.json: not valid JSON"},
      {"[]", "f.json: /links: expected an object"},
      {R"({"links": 3})", "f.json: /links: expected an object"},
      {R"({"links": {"rateUs": "https://a.example", "developerPage": "https://b.example"}})",
       "f.json: /links/privacyPolicy: expected a text"},
      {R"({"links": {"rateUs": 5, "developerPage": "x", "privacyPolicy": "y"}})",
       "f.json: /links/rateUs: expected a text"},
      {std::string(5000, '[') + std::string(5000, ']'), "f.json: nested deeper than"},
  };
  for (const auto& [text, message] : cases) {
    LinkSettings out;
    // A marker to detect partial writes: the fourth case has a good rateUs but no privacyPolicy,
    // so a parser storing fields as it went would overwrite it.
    out.rateUs = "kept";
    std::string error;
    EXPECT_FALSE(GameSettings::Parse(text, "f.json", out, error)) << message;
    // Compares the beginning only, so the nesting case does not pin down the limit.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    EXPECT_EQ(out.rateUs, "kept") << "a bad file changes nothing";
  }
  // Brackets inside texts do not count as nesting.
  LinkSettings out;
  std::string error;
  const std::string deepText = "https://a.example/" + std::string(100, '[');
  EXPECT_TRUE(GameSettings::Parse(R"({"links": {"rateUs": ")" + deepText +
                                      R"(", "developerPage": "d", "privacyPolicy": "p\""}})",
                                  "f.json", out, error))
      << error;
  EXPECT_EQ(out.rateUs, deepText);
  EXPECT_EQ(out.privacyPolicy, "p\"");
}
}  // namespace

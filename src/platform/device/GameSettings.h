#pragma once
// The game's settings file, settings.json in the asset folder: the outside links for now.
//
//   {"links": {"rateUs": "https://...", "developerPage": "https://...", "privacyPolicy": "https://..."}}
#include <string>

struct LinkSettings {
  std::string rateUs;         // this app's rating page in the store
  std::string developerPage;  // the developer's page in the store
  std::string privacyPolicy;
};

class GameSettings {
 public:
  // Read once, on first use. A missing or bad file logs one line and leaves the links empty;
  // opening an empty link is refused like any other bad link.
  static const LinkSettings& Links();
  // False with one line in `error` naming `file`, the JSON location and the problem.
  static bool Parse(const std::string& text, const std::string& file, LinkSettings& out,
                    std::string& error);
};

/*
 * Reads the outside links from the asset folder once and keeps them for the rest of the run. Links
 * loads the text and passes it to Parse, which checks nesting, then syntax, then the three fields,
 * and hands over a result only when all of them are present.
 */
#include "platform/device/GameSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/AssetDirectory.h"
#include "platform/core/Log.h"

namespace {
// The parser recurses; a settings file has no business nesting deeper than this.
constexpr int kMaxDepth = 16;

// Counts open brackets without parsing. Brackets inside strings are skipped, and a backslash
// shields the next character so that an escaped quote does not end the string.
bool TooDeep(const std::string& text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // Sixteen open levels pass and the seventeenth stops the scan.
      if (++depth > kMaxDepth) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}
}  // namespace

bool GameSettings::Parse(const std::string& text, const std::string& file, LinkSettings& out,
                         std::string& error) {
  if (TooDeep(text)) {
    error = file + ": nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = file + ": not valid JSON";
    return false;
  }
  // The order matters: indexing a const object needs the key to exist.
  if (!doc.is_object() || !doc.contains("links") || !doc["links"].is_object()) {
    error = file + ": /links: expected an object with the three links";
    return false;
  }
  const nlohmann::json& links = doc["links"];
  // Filled apart from the caller's object, so a failure at the third link leaves out unchanged.
  LinkSettings parsed;
  const std::pair<const char*, std::string*> fields[] = {{"rateUs", &parsed.rateUs},
                                                         {"developerPage", &parsed.developerPage},
                                                         {"privacyPolicy", &parsed.privacyPolicy}};
  for (const auto& [key, dst] : fields) {
    auto it = links.find(key);
    if (it == links.end() || !it->is_string()) {
      error = file + ": /links/" + key + ": expected a text (the link)";
      return false;
    }
    *dst = it->get<std::string>();
  }
  out = std::move(parsed);
  return true;
}

const LinkSettings& GameSettings::Links() {
  static const LinkSettings links = [] {
    const std::string file = AssetDirectory::Get() + "/settings.json";
    LinkSettings s;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      Log::Warn(file + ": cannot be read; outside links are off");
      return s;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // The text of a link is not checked here; Device::OpenURL refuses an unsuitable one when it is
    // opened.
    if (!Parse(text.str(), file, s, error)) Log::Warn(error + "; outside links are off");
    return s;
  }();
  return links;
}

#include "platform/data/SavedJson.h"

#include <charconv>

namespace {
// The shortest decimal that reads back as the same float, so 0.1f prints as 0.1 and not as
// the double 0.10000000149011612.
double ShortestDecimal(float f) {
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

struct ToJson {
  nlohmann::ordered_json operator()(int32_t v) const { return v; }
  nlohmann::ordered_json operator()(float v) const { return ShortestDecimal(v); }
  nlohmann::ordered_json operator()(const std::string& v) const { return v; }
};
}  // namespace

nlohmann::ordered_json SavedJson(const PrefsSnapshot& snapshot) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : snapshot) out[key] = std::visit(ToJson{}, value);
  return out;
}

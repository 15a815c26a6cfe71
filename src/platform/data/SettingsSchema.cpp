/*
 * Holds the player's options in one table that drives reading, writing, showing and stepping them.
 * Each row has a section, a name, a kind, its limits and a pair of functions that reach the member
 * as a double, so the code around it needs no knowledge of the member's type. Parse starts from
 * the defaults and sets only what reads well; the rest leaves a warning. Bindings have no row:
 * Parse and Format pass "controls.bindings" to ParseBindings and FormatBindings, which work on the
 * action table.
 */
#include "platform/data/SettingsSchema.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/data/JsonFile.h"
#include "platform/input/Rebinding.h"

namespace {
using Kind = SettingKey::Kind;

// A name's position in these lists is the number cast to its enumeration, so the order must match
// the enumerators. The names themselves are what the settings text holds, so renaming one makes
// older texts fall back to the default.
constexpr std::string_view kWindowModes[] = {"windowed", "borderless", "fullscreen"};
constexpr std::string_view kQualities[] = {"low", "medium", "high", "auto"};
constexpr std::string_view kDifficulties[] = {"easy", "normal", "hard"};
constexpr std::string_view kPalettes[] = {"standard", "colourBlindSafe"};
// Step walks these in this order and wraps, so 120 is followed by 0, which Text shows as "none".
constexpr int kFrameCaps[] = {30, 60, 120, 0};
// Stored in a bool: "keys" is index 0, false, and "throttle" is index 1, true. A third entry would
// need another member type.
constexpr std::string_view kRotorControls[] = {"keys", "throttle"};

// Reads and writes one member of the values as a double; enumerations by their index.
#define SETTING_ACCESS(member, Type)                                                 \
  [](const SettingsValues& v) { return static_cast<double>(v.member); },             \
      [](SettingsValues& v, double x) { v.member = static_cast<Type>(x); }

SettingKey Toggle(std::string_view section, std::string_view name, double (*get)(const SettingsValues&),
                  void (*set)(SettingsValues&, double)) {
  return {section, name, Kind::Toggle, 0, 1, 1, {}, {}, get, set};
}
SettingKey Real(std::string_view section, std::string_view name, double min, double max, double step,
                double (*get)(const SettingsValues&), void (*set)(SettingsValues&, double)) {
  return {section, name, Kind::Real, min, max, step, {}, {}, get, set};
}
SettingKey Choice(std::string_view section, std::string_view name, std::span<const std::string_view> choices,
                  double (*get)(const SettingsValues&), void (*set)(SettingsValues&, double)) {
  // The top of the range is the last index: 3 for the four qualities.
  return {section, name, Kind::Choice, 0, static_cast<double>(choices.size() - 1), 1, choices, {}, get, set};
}
SettingKey Count(std::string_view section, std::string_view name, std::span<const int> counts,
                 double (*get)(const SettingsValues&), void (*set)(SettingsValues&, double)) {
  // Holds the number itself and not its index, so min and max stay 0 and the list alone decides
  // what is valid. The spans point at constants that live as long as the program.
  return {section, name, Kind::Count, 0, 0, 1, {}, counts, get, set};
}

// Built on the first call and never changed, so the pointers from Find and the span from Keys stay
// valid. The order of the rows is also the order in which Format writes them.
const std::vector<SettingKey>& Table() {
  static const std::vector<SettingKey> keys = {
      Choice("display", "windowMode", kWindowModes, SETTING_ACCESS(display.windowMode, WindowMode)),
      Toggle("display", "vsync", SETTING_ACCESS(display.vsync, bool)),
      Count("display", "frameCap", kFrameCaps, SETTING_ACCESS(display.frameCap, int32_t)),
      Real("display", "resolutionScale", 0.5, 1, 0.05, SETTING_ACCESS(display.resolutionScale, float)),
      Real("display", "fieldOfView", 40, 100, 5, SETTING_ACCESS(display.fieldOfView, float)),
      Toggle("display", "fpsCounter", SETTING_ACCESS(display.fpsCounter, bool)),
      Choice("display", "quality", kQualities, SETTING_ACCESS(display.quality, QualityLevel)),
      Toggle("assists", "hoverHold", SETTING_ACCESS(assists.hoverHold, bool)),
      Toggle("assists", "autoLevel", SETTING_ACCESS(assists.autoLevel, bool)),
      Real("assists", "aimAssist", 0, 1, 0.25, SETTING_ACCESS(assists.aimAssist, float)),
      Choice("gameplay", "difficulty", kDifficulties, SETTING_ACCESS(gameplay.difficulty, DifficultyLevel)),
      Toggle("gameplay", "pauseOnFocusLoss", SETTING_ACCESS(gameplay.pauseOnFocusLoss, bool)),
      Choice("accessibility", "radarPalette", kPalettes, SETTING_ACCESS(accessibility.radarPalette, RadarPalette)),
      Real("accessibility", "hudScale", 0.75, 1.5, 0.25, SETTING_ACCESS(accessibility.hudScale, float)),
      Toggle("accessibility", "largeText", SETTING_ACCESS(accessibility.largeText, bool)),
      Real("accessibility", "cameraShake", 0, 1, 0.25, SETTING_ACCESS(accessibility.cameraShake, float)),
      Real("accessibility", "flashes", 0, 1, 0.25, SETTING_ACCESS(accessibility.flashes, float)),
      Toggle("accessibility", "captions", SETTING_ACCESS(accessibility.captions, bool)),
      Toggle("controls", "invertLook", SETTING_ACCESS(controls.tuning.invertLook, bool)),
      Real("controls", "mouseSensitivity", 0.25, 4, 0.25, SETTING_ACCESS(controls.tuning.mouseSensitivity, float)),
      Real("controls", "stickSensitivity", 0.25, 4, 0.25, SETTING_ACCESS(controls.tuning.stickSensitivity, float)),
      Real("controls", "deadZone", 0, 0.5, 0.05, SETTING_ACCESS(controls.tuning.deadZone, float)),
      Choice("controls", "rotor", kRotorControls, SETTING_ACCESS(controls.tuning.throttleAxis, bool)),
  };
  return keys;
}
#undef SETTING_ACCESS

bool IsSection(std::string_view name) {
  for (const SettingKey& k : Table())
    if (k.section == name) return true;
  return false;
}

// The value of `json` for this key, or an empty text with `why` set.
bool Read(const SettingKey& key, const nlohmann::json& json, double& out, std::string& why) {
  switch (key.kind) {
    case Kind::Toggle:
      // The comma operator sets `why` and then returns false. `out` is written only on success.
      if (!json.is_boolean()) return why = "expected true or false", false;
      out = json.get<bool>() ? 1 : 0;
      return true;
    case Kind::Real: {
      if (!json.is_number()) return why = "expected a number", false;
      const double d = json.get<double>();
      // Values outside the range are refused, not clamped: a fieldOfView of 101 gives "out of
      // range (40 to 100)". Both ends are allowed, and a value need not lie on a step, so 42 is
      // accepted.
      if (!std::isfinite(d) || d < key.min || d > key.max) {
        char range[64];
        std::snprintf(range, sizeof range, "%g to %g", key.min, key.max);
        return why = std::string("out of range (") + range + ")", false;
      }
      out = d;
      return true;
    }
    case Kind::Choice: {
      std::string names;
      for (std::string_view c : key.choices) names += (names.empty() ? "" : ", ") + std::string(c);
      if (json.is_string()) {
        const std::string s = json.get<std::string>();
        // The match is exact, case included: "high" gives index 2 for the quality, while "High" is
        // refused.
        for (size_t i = 0; i < key.choices.size(); ++i)
          if (key.choices[i] == s) return out = static_cast<double>(i), true;
      }
      return why = "expected one of " + names, false;
    }
    case Kind::Count: {
      std::string names;
      for (int c : key.counts) names += (names.empty() ? "" : ", ") + std::to_string(c);
      // Only JSON integers count, so 60.0 is refused.
      if (json.is_number_integer()) {
        // Compared in 64 bits, so that 4294967356, which is 2^32 + 60, is not cut down to a valid
        // 60.
        const int64_t n = json.get<int64_t>();
        for (int c : key.counts)
          if (c == n) return out = static_cast<double>(c), true;
      }
      return why = "expected one of " + names, false;
    }
  }
  return false;
}

nlohmann::json ToJson(const SettingKey& key, const SettingsValues& v) {
  const double x = key.get(v);
  switch (key.kind) {
    case Kind::Toggle: return x != 0;
    case Kind::Real: return static_cast<float>(x);
    case Kind::Choice: return std::string(key.choices[static_cast<size_t>(x)]);
    case Kind::Count: return static_cast<int>(x);
  }
  return nullptr;
}
// The bindings' names in the file: keys by their place ("F", "Space"), mouse and controller
// buttons by theirs ("Left", "RightShoulder").
template <typename T>
bool ReadNames(const nlohmann::json& json, std::optional<T> (*fromName)(std::string_view), std::vector<T>& out,
               std::string& why) {
  if (!json.is_array()) return why = "expected a list of names", false;
  if (json.size() > static_cast<size_t>(Rebinding::kPlaces))
    return why = "at most " + std::to_string(Rebinding::kPlaces) + " names", false;
  // Filled on the side and moved to `out` at the end, so one bad name leaves the whole default
  // list as it was. An empty list is valid and means no input on this device.
  std::vector<T> read;
  for (const auto& item : json) {
    const std::optional<T> v = item.is_string() ? fromName(item.get<std::string>()) : std::nullopt;
    // An item that is not a string is shown as its JSON, so 42 gives "42 is no name of one".
    if (!v) return why = (item.is_string() ? "\"" + item.get<std::string>() + "\"" : item.dump()) + " is no name of one", false;
    read.push_back(*v);
  }
  out = std::move(read);
  return true;
}

// The text for warnings, such as "F, Space", or "none" for a device with no inputs.
std::string Names(const Binding& b, std::string_view device) {
  std::string out;
  auto add = [&out](std::string_view n) { out += (out.empty() ? "" : ", ") + std::string(n); };
  if (device == "keys") for (Key k : b.keys) add(KeyName(k));
  if (device == "mouse") for (MouseButton m : b.mouse) add(InputBindings::Name(m));
  if (device == "pad") for (PadButton p : b.pad) add(InputBindings::Name(p));
  return out.empty() ? "none" : out;
}

// The device's inputs of two actions that are wanted at once and share one of them.
bool Clash(const Binding& a, const Binding& b, BindingDevice d) {
  const auto theirs = Rebinding::Inputs(b, d);
  for (BoundInput in : Rebinding::Inputs(a, d))
    if (std::find(theirs.begin(), theirs.end(), in) != theirs.end()) return true;
  return false;
}

// `table` comes in holding the defaults, and whatever is missing or bad keeps them. Shared inputs
// are looked for only after everything is read, because a clash depends on the finished bindings
// of both actions.
void ParseBindings(const nlohmann::json& json, const std::string& file, ActionTable& table,
                   std::vector<std::string>& warnings) {
  const std::string at = file + ": controls.bindings";
  if (!json.is_object()) {
    warnings.push_back(at + ": expected an object of actions; every binding at its default");
    return;
  }
  // Holds only the lists that were read successfully, so an action the file leaves alone is never
  // reset. An action with both keys and mouse given appears twice, each time as KeyboardMouse.
  std::vector<std::pair<InputAction, BindingDevice>> read;  // in the file's order
  for (const auto& [name, body] : json.items()) {
    const std::optional<InputAction> a = InputBindings::ActionFromName(name);
    // Actions that cannot be rebound are treated like unknown ones, so a file cannot change them.
    if (!a || !Rebinding::Rebindable(*a)) {
      warnings.push_back(at + "." + name + ": unknown action; ignored");
      continue;
    }
    if (!body.is_object()) {
      warnings.push_back(at + "." + name + ": expected an object (keys, mouse, pad); its default used");
      continue;
    }
    // A reference into the table, so each device's list replaces its default at once and devices
    // not named keep theirs.
    Binding& b = table[static_cast<size_t>(*a)];
    for (const auto& [device, list] : body.items()) {
      const std::string path = at + "." + name + "." + device;
      std::string why;
      bool ok = true;
      if (device == "keys") ok = ReadNames<Key>(list, &KeyFromName, b.keys, why);
      else if (device == "mouse") ok = ReadNames<MouseButton>(list, &InputBindings::MouseButtonFromName, b.mouse, why);
      else if (device == "pad") ok = ReadNames<PadButton>(list, &InputBindings::PadButtonFromName, b.pad, why);
      else {
        warnings.push_back(path + ": unknown key; ignored");
        continue;
      }
      if (!ok) warnings.push_back(path + ": " + why + "; default " + Names(InputBindings::Default(*a), device) + " used");
      else read.emplace_back(*a, device == "pad" ? BindingDevice::Controller : BindingDevice::KeyboardMouse);
    }
  }
  // A file edited by hand may give one input two actions wanted at once: an action read that
  // shares one goes back to its default for that device, said once.
  for (const auto& [a, d] : read)
    for (int i = 0; i < kActionCount; ++i) {
      const auto other = static_cast<InputAction>(i);
      // Two actions may share an input as long as Overlap says they do not overlap.
      if (other == a || !Rebinding::Overlap(a, other)) continue;
      Binding& mine = table[static_cast<size_t>(a)];
      // Compares with the table as it stands now, earlier resets included. If the file gives "F"
      // to two overlapping actions, the first one read goes back to its default; the second then
      // keeps "F", unless it clashes with a default.
      if (!Clash(mine, table[static_cast<size_t>(i)], d)) continue;
      const Binding& def = InputBindings::Default(a);
      const char* device = d == BindingDevice::Controller ? "pad" : "keys";
      warnings.push_back(at + "." + std::string(InputBindings::Name(a)) + ": shares an input with " +
                         std::string(InputBindings::Name(other)) + "; its default " + Names(def, device) +
                         (d == BindingDevice::Controller ? "" : " (mouse " + Names(def, "mouse") + ")") + " used");
      // Keys and mouse are one BindingDevice, so they go back to their defaults together.
      if (d == BindingDevice::Controller) mine.pad = def.pad;
      else mine.keys = def.keys, mine.mouse = def.mouse;
      // One clash is enough, as the reset has already replaced the action's inputs for this
      // device; going on could warn about it twice.
      break;
    }
}

// All three lists are written even when empty: ParseBindings takes a missing list as the default
// and an empty one as no input, so leaving it out would bring back a binding the player removed.
nlohmann::ordered_json FormatBindings(const ActionTable& table) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (int i = 0; i < kActionCount; ++i) {
    const auto a = static_cast<InputAction>(i);
    // ParseBindings would warn about these as unknown, so they are not written.
    if (!Rebinding::Rebindable(a)) continue;
    const Binding& b = table[static_cast<size_t>(i)];
    nlohmann::ordered_json e = nlohmann::ordered_json::object();
    e["keys"] = nlohmann::ordered_json::array();
    for (Key k : b.keys) e["keys"].push_back(std::string(KeyName(k)));
    e["mouse"] = nlohmann::ordered_json::array();
    for (MouseButton m : b.mouse) e["mouse"].push_back(std::string(InputBindings::Name(m)));
    e["pad"] = nlohmann::ordered_json::array();
    for (PadButton p : b.pad) e["pad"].push_back(std::string(InputBindings::Name(p)));
    out[std::string(InputBindings::Name(a))] = std::move(e);
  }
  return out;
}
}  // namespace

std::string SettingKey::Path() const { return std::string(section) + "." + std::string(name); }

std::string SettingKey::Text(const SettingsValues& v) const {
  const double x = get(v);
  switch (kind) {
    case Kind::Toggle: return x != 0 ? "on" : "off";
    case Kind::Choice: return std::string(choices[static_cast<size_t>(x)]);
    case Kind::Count: return x == 0 ? "none" : std::to_string(static_cast<int>(x));
    case Kind::Real: {
      char buf[32];
      // With six significant digits, %g hides the rounding of float members: 0.8 is held as about
      // 0.80000001 and still shows as 0.8.
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(static_cast<float>(x)));
      return buf;
    }
  }
  return {};
}

// A negative direction steps down and anything else, zero included, steps up. Toggles flip either
// way, lists wrap around and reals stop at the ends of their range.
void SettingKey::Step(SettingsValues& v, int direction) const {
  const double x = get(v);
  const int d = direction < 0 ? -1 : 1;
  switch (kind) {
    case Kind::Toggle: set(v, x != 0 ? 0 : 1); return;
    case Kind::Choice: {
      // In C++ the remainder keeps the sign of the left side, so n is added before a second
      // remainder. Stepping down from index 0 of 4: -1 % 4 = -1, then (-1 + 4) % 4 = 3, the last
      // choice.
      const int n = static_cast<int>(choices.size());
      set(v, static_cast<double>(((static_cast<int>(x) + d) % n + n) % n));
      return;
    }
    case Kind::Count: {
      const int n = static_cast<int>(counts.size());
      // The index has to be searched for, because the member holds the number. A value not in the
      // list ends at n, which the remainder still brings into range: of four caps, up gives index
      // 1 and down index 3.
      int at = 0;
      while (at < n && counts[static_cast<size_t>(at)] != static_cast<int>(x)) ++at;
      set(v, counts[static_cast<size_t>(((at + d) % n + n) % n)]);
      return;
    }
    // An off-step value is rounded to its nearest step first: with a range from 0.25 in steps of
    // 0.25, 0.3 is step round(0.2) = 0, so up gives 0.5, and down is clamped to 0.25.
    case Kind::Real: {
      // Whole steps from the bottom of the range, so repeated presses land on round values.
      const double steps = std::round((x - min) / step) + d;
      set(v, std::clamp(min + steps * step, min, max));
      return;
    }
  }
}

std::span<const SettingKey> SettingsSchema::Keys() { return Table(); }

// Compares the parts in place without building strings. The length test comes first and keeps the
// later indexing in bounds: "display.vsync" must have 7 + 1 + 5 = 13 characters. Returns null for
// an unknown path.
const SettingKey* SettingsSchema::Find(std::string_view path) {
  for (const SettingKey& k : Table())
    if (path.size() == k.section.size() + 1 + k.name.size() && path.substr(0, k.section.size()) == k.section &&
        path[k.section.size()] == '.' && path.substr(k.section.size() + 1) == k.name)
      return &k;
  return nullptr;
}

// Always returns usable values: a text that cannot be parsed gives the defaults with a warning for
// each problem. `file` only labels the warnings, so RunSession can pass a description instead of a
// path.
SettingsValues SettingsSchema::Parse(const std::string& text, const std::string& file,
                                     std::vector<std::string>& warnings) {
  SettingsValues values;
  Problems problems;
  const std::optional<nlohmann::json> doc = JsonFile::Parse(text, file, problems);
  if (!doc) {
    for (const Problem& p : problems) warnings.push_back(p.Line() + "; every option at its default");
    return values;
  }
  if (!doc->is_object()) {
    warnings.push_back(file + ": expected an object of sections; every option at its default");
    return values;
  }
  for (const auto& [section, body] : doc->items()) {
    if (!IsSection(section)) {
      warnings.push_back(file + ": " + section + ": unknown section; ignored");
      continue;
    }
    if (!body.is_object()) {
      warnings.push_back(file + ": " + section + ": expected an object; its options at their defaults");
      continue;
    }
    for (const auto& [name, json] : body.items()) {
      // Must come before Find, which has no row for the bindings and would have them reported as
      // an unknown key.
      if (section == "controls" && name == "bindings") {
        ParseBindings(json, file, values.controls.bindings, warnings);
        continue;
      }
      const std::string path = section + "." + name;
      const SettingKey* key = Find(path);
      if (!key) {
        warnings.push_back(file + ": " + path + ": unknown key; ignored");
        continue;
      }
      double x = 0;
      std::string why;
      // The member is set only after a successful read, so a bad value keeps the default that the
      // warning names.
      if (Read(*key, json, x, why))
        key->set(values, x);
      else
        warnings.push_back(file + ": " + path + ": " + why + "; default " + key->Text(SettingsValues{}) + " used");
    }
  }
  return values;
}

// Writes every option, defaults included, so the text keeps its meaning even if a default changes
// later. Parse reads this form back, and RunSession stores it in recordings.
std::string SettingsSchema::Format(const SettingsValues& values) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  for (const SettingKey& k : Table()) doc[std::string(k.section)][std::string(k.name)] = ToJson(k, values);
  // Added after the loop, so the bindings come last in the "controls" section that the table's
  // rows have already created.
  doc["controls"]["bindings"] = FormatBindings(values.controls.bindings);
  return doc.dump(2) + "\n";
}

/*
 * Reads a list of timed steps from JSON and plays them against the running scene. FromJson checks
 * every step, resolves handlers and arguments, and sorts the steps by time. ScriptRunner::Poll
 * then walks the sorted list once and passes each step that is due to Apply. Mistakes in the file
 * refuse the whole script before it starts, while an object missing during the run is only logged,
 * since the scene can change between steps. Calls, activation and dumps are done here; the other
 * kinds go to the actions registered in ScriptActions.
 */
#include "platform/data/Script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/data/Dump.h"
#include "platform/data/FieldReader.h"
#include "platform/data/HeadlessRun.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ObjectPaths.h"

using nlohmann::json;

namespace {
// A step's kind is the one key of this list that it contains, so none of these words can serve as
// a parameter name of another kind. A new kind needs a branch in ReadStep too, because the last
// branch there reads whatever is left as a dump.
constexpr std::array<const char*, 11> kKinds = {"call", "active", "click", "slider", "text", "key",
                                                "pad", "axis", "pointer", "dump", "screenshot"};

// Reads the values of one step and reports what is wrong with them. A getter that fails returns an
// empty or zero value, so that reading goes on and one pass finds several problems; the caller
// must ask ok() before using the result. It holds references, so the step, file and pointer must
// outlive it.
class StepReader {
 public:
  StepReader(const json& step, const std::string& file, const std::string& pointer, Problems& problems)
      : step_(step), file_(file), pointer_(pointer), problems_(problems), before_(problems.size()) {}

  // Compares with the count at construction, so problems of earlier steps do not fail this one.
  bool ok() const { return problems_.size() == before_; }
  void Fail(const std::string& key, const std::string& what) {
    problems_.push_back({file_, key.empty() ? pointer_ : JsonFile::Child(pointer_, key), what});
  }
  // "at" belongs to every kind and is therefore not in the lists. kind_ must be set before this,
  // since the message names it.
  void Keys(std::initializer_list<const char*> allowed) {
    for (const auto& item : step_.items()) {
      const std::string& key = item.key();
      if (key != "at" && std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
        Fail(key, "unknown key \"" + key + "\" in a \"" + kind_ + "\" step");
    }
  }
  // A missing key has no place of its own, so it is reported at the step.
  const json* Get(const char* key, bool required, const char* what) {
    auto it = step_.find(key);
    if (it == step_.end()) {
      if (required) Fail("", "a \"" + kind_ + "\" step needs \"" + key + "\": " + what);
      return nullptr;
    }
    return &*it;
  }
  // The text must not be empty, and with `path` it must begin with '/': "/Menu/Play" passes and
  // "Menu/Play" is refused.
  std::string Text(const char* key, bool path, const char* what) {
    const json* v = Get(key, true, what);
    if (!v) return {};
    if (!v->is_string() || v->get_ref<const std::string&>().empty() ||
        (path && v->get_ref<const std::string&>()[0] != '/')) {
      Fail(key, std::string("expected ") + what + ", got " + (v->is_string() ? "\"" + v->get<std::string>() + "\"" : JsonFile::KindOf(*v)));
      return {};
    }
    return v->get<std::string>();
  }
  double Number(const char* key) {
    const json* v = Get(key, true, "a number");
    if (!v) return 0;
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
      Fail(key, std::string("expected a number, got ") + JsonFile::KindOf(*v));
      return 0;
    }
    return v->get<double>();
  }
  bool Bool(const char* key) {
    const json* v = Get(key, true, "true or false");
    if (!v) return false;
    if (!v->is_boolean()) {
      Fail(key, std::string("expected true or false, got ") + JsonFile::KindOf(*v));
      return false;
    }
    return v->get<bool>();
  }
  std::string kind_;

 private:
  const json& step_;
  const std::string& file_;
  const std::string& pointer_;
  Problems& problems_;
  size_t before_;
};

// Fills `c` from one step and returns false if anything was wrong with it. A bad "at" does not end
// the reading, so problems of the action are found in the same pass.
bool ReadStep(const json& step, const std::string& file, const std::string& pointer, Problems& problems,
              ScriptCommand& c) {
  StepReader r(step, file, pointer, problems);
  if (!step.is_object()) {
    r.Fail("", std::string("a step is an object {\"at\": seconds, action}, got ") + JsonFile::KindOf(step));
    return false;
  }
  auto at = step.find("at");
  if (at == step.end()) r.Fail("", "a step needs \"at\": seconds of game time");
  else if (!at->is_number() || !(at->get<double>() >= 0) || !std::isfinite(at->get<double>()))
    r.Fail("at", "\"at\" is a number of seconds, 0 or more");
  else if (at->get<double>() > kMaxRunSeconds)
    r.Fail("at", "\"at\" is " + at->dump() + " s, past the longest run (" + std::to_string(static_cast<long long>(kMaxRunSeconds)) + " s)");
  else c.at = at->get<double>();

  std::vector<std::string> kinds;
  for (const char* k : kKinds)
    if (step.contains(k)) kinds.emplace_back(k);
  // With no action or with two there is no telling which keys belong, so the step is given up
  // here.
  if (kinds.size() != 1) {
    r.Fail("", kinds.empty() ? "a step needs one action: call, active, click, slider, text, key, pad, axis, pointer, "
                                               "dump or screenshot"
                             : "a step has one action, not \"" + kinds[0] + "\" and \"" + kinds[1] + "\"");
    return false;
  }
  r.kind_ = c.step.kind = kinds[0];
  const std::string& kind = c.step.kind;
  if (kind == "call") {
    r.Keys({"call", "arg", "on"});
    const std::string call = r.Text("call", false, "\"Type.Handler\"");
    std::string error;
    if (!call.empty() && !FieldReader::ReadCall(call, c.type, c.method, error)) r.Fail("call", error);
    // The argument can be checked only against a known handler; without one, the problem with
    // "call" has been reported already.
    if (c.method) {
      const json* arg = r.Get("arg", false, "");
      if (arg && !FieldReader::ReadArg(*arg, c.method->arg, c.arg, error)) r.Fail("arg", error);
      // Only a missing argument is reported here. One that is given goes to ReadArg with the kind
      // the handler takes.
      if (!arg && c.method->arg != ArgKind::None)
        r.Fail("", call + " needs " + (c.method->arg == ArgKind::Int ? "an " : "a ") +
                       ArgKindName(c.method->arg) + " \"arg\"");
    }
    // Without "on" the target stays empty, and Apply takes the first component of the type in the
    // scene.
    if (step.contains("on")) c.step.target = r.Text("on", true, "an object path");
  } else if (kind == "active") {
    r.Keys({"active", "value"});
    c.step.target = r.Text("active", true, "an object path");
    // Kept outside c.step because Apply handles this kind itself. A registered action receives
    // c.step alone.
    c.value = r.Bool("value");
  } else if (kind == "click") {
    r.Keys({"click"});
    c.step.target = r.Text("click", true, "an object path");
  } else if (kind == "slider") {
    r.Keys({"slider", "value"});
    c.step.target = r.Text("slider", true, "an object path");
    c.step.value = r.Number("value");
  } else if (kind == "text") {
    r.Keys({"text", "value"});
    c.step.target = r.Text("text", true, "an object path");
    const json* v = r.Get("value", true, "a string");
    if (v && !v->is_string()) r.Fail("value", std::string("expected a string, got ") + JsonFile::KindOf(*v));
    else if (v) c.step.text = v->get<std::string>();
  } else if (kind == "key") {
    r.Keys({"key", "down"});
    // Any text that is not empty passes as a key name here; the name is not compared with a list.
    c.step.target = r.Text("key", false, "a key name");
    c.step.down = r.Bool("down");
  } else if (kind == "pad") {
    r.Keys({"pad", "down"});
    c.step.target = r.Text("pad", false, "a controller button name");
    c.step.down = r.Bool("down");
  } else if (kind == "screenshot") {
    r.Keys({"screenshot"});
    c.step.target = r.Text("screenshot", false, "a PNG file name");
  } else if (kind == "axis") {
    r.Keys({"axis", "value"});
    c.step.target = r.Text("axis", false, "an axis name");
    c.step.value = r.Number("value");
  } else if (kind == "pointer") {
    r.Keys({"pointer", "x", "y"});
    c.step.target = r.Text("pointer", false, "\"down\", \"move\" or \"up\"");
    // An empty target means that Text has already reported the problem, so it is not reported
    // twice.
    if (!c.step.target.empty() && c.step.target != "down" && c.step.target != "move" && c.step.target != "up")
      r.Fail("pointer", "expected \"down\", \"move\" or \"up\", got \"" + c.step.target + "\"");
    c.step.x = r.Number("x");
    c.step.y = r.Number("y");
  } else {
    r.Keys({"dump"});
    c.step.target = r.Text("dump", false, "a file name");
  }
  return r.ok();
}

// The opening of each log line, such as "script: at 2.5 s: click: ". %g keeps six significant
// digits, so 1234.5678 s is shown as 1234.57.
std::string When(const ScriptCommand& c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", c.at);
  return std::string("script: at ") + buf + " s: " + c.step.kind + ": ";
}
}  // namespace

// Reads all steps even after a bad one, so that the report is complete, but a single bad step
// refuses the script: a half-played one would test something else.
std::optional<Script> Script::FromJson(const nlohmann::json& doc, const std::string& file,
                                       Problems& problems) {
  if (!doc.is_array()) {
    problems.push_back({file, "", std::string("a script is a list of steps, not ") + JsonFile::KindOf(doc)});
    return std::nullopt;
  }
  Script s;
  bool ok = true;
  for (size_t i = 0; i < doc.size(); ++i) {
    ScriptCommand c;
    if (ReadStep(doc[i], file, JsonFile::Child("", i), problems, c)) s.commands_.push_back(std::move(c));
    else ok = false;
  }
  if (!ok) return std::nullopt;
  // Stable, so steps with equal times run in the order of the file, such as a pointer "down" and
  // "up" both at 1.
  std::stable_sort(s.commands_.begin(), s.commands_.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
  return s;
}

std::optional<Script> Script::Parse(const std::string& text, const std::string& file, Problems& problems) {
  auto doc = JsonFile::Parse(text, file, problems);
  return doc ? FromJson(*doc, file, problems) : std::nullopt;
}

std::optional<Script> Script::Load(const std::string& path, Problems& problems) {
  auto doc = JsonFile::Read(path, problems);
  return doc ? FromJson(*doc, path, problems) : std::nullopt;
}

// Step times count from the creation of the runner, not from the start of the game clock.
ScriptRunner::ScriptRunner(Runtime& runtime, Script script)
    : runtime_(runtime), script_(std::move(script)), start_(Time::time()) {}

// Runs every step that has come due since the last call, possibly several in one frame. It relies
// on the list being sorted, since it stops at the first step still to come.
void ScriptRunner::Poll(InputFrame&) {
  const auto& cs = script_.commands();
  // The small tolerance used below covers rounding in a clock summed from frame times: ten times
  // 0.1 gives 0.9999999999999999, and a step at 1 would otherwise wait one more frame.
  const double now = Time::time() - start_;
  while (next_ < cs.size() && cs[next_].at <= now + 1e-9) Apply(cs[next_++]);
}

// Carries out one step. A failure is logged with its time and kind and the script goes on. The
// scene is asked for anew each time, because an earlier step may have changed it.
void ScriptRunner::Apply(const ScriptCommand& c) {
  Scene& scene = runtime_.scene();
  const std::string& kind = c.step.kind;
  if (kind == "call") {
    Component* target = nullptr;
    if (!c.step.target.empty()) {
      GameObject* o = FindByPath(scene.roots(), c.step.target);
      if (!o) return Log::Warn(When(c) + "no object at path \"" + c.step.target + "\"");
      target = o->GetComponent(*c.type);
      if (!target) return Log::Warn(When(c) + "object \"" + c.step.target + "\" has no " + c.type->name);
    } else {
      // The first match in the order of AllObjects wins, so with several objects of the type a
      // script should give "on".
      for (GameObject* o : scene.AllObjects())
        if ((target = o->GetComponent(*c.type))) break;
      if (!target) return Log::Warn(When(c) + "no " + c.type->name + " in the scene");
    }
    // The handler is set here, because a script with an unresolved call is refused by FromJson.
    c.method->invoke(*target, c.arg);
  } else if (kind == "active") {
    GameObject* o = FindByPath(scene.roots(), c.step.target);
    if (!o) return Log::Warn(When(c) + "no object at path \"" + c.step.target + "\"");
    o->SetActive(c.value);
  } else if (kind == "dump") {
    std::string error;
    if (!Dump::Write(c.step.target, error)) Log::Warn(When(c) + error);
  } else if (const ScriptActions::Action* action = ScriptActions::Find(kind)) {
    // The action returns an error text, empty for success. This lookup comes before the
    // "screenshot" branch, so a registered screenshot action is used and the message below appears
    // only without one.
    std::string error = (*action)(c.step);
    if (!error.empty()) Log::Warn(When(c) + error);
  } else if (kind == "screenshot") {
    // Only a window draws frames; a headless run says so and goes on.
    Log::Info(When(c) + "no picture in a headless run; " + c.step.target + " not written");
  } else {
    Log::Warn(When(c) + "no service provides this action yet; the step is skipped");
  }
}

// Appends another script so that its time 0 falls on this one's lastAt(): with 5, steps at 0 and 2
// become 5 and 7. The offset is read once, before the list grows. Step times are never negative,
// so the joined list needs no new sort.
void Script::Then(Script next) {
  const double from = lastAt();
  for (ScriptCommand& c : next.commands_) {
    c.at += from;
    commands_.push_back(std::move(c));
  }
}

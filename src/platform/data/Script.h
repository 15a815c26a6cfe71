#pragma once
// Headless scripts: a JSON list of timed steps (see docs/scene-format.md). A step applies at
// the start of the first frame whose game time, counted from the start of the run, has
// reached its "at".
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Reflection.h"
#include "platform/core/ScriptActions.h"
#include "platform/data/Problems.h"
#include "platform/input/InputSource.h"

class Runtime;

struct ScriptCommand {
  double at = 0;
  ScriptStep step;  // kind, and for the runner's own kinds: target = path ("on"/"active") or dump file
  // "call"
  const TypeInfo* type = nullptr;
  const MethodInfo* method = nullptr;
  Arg arg;
  // "active"
  bool value = false;
};

class Script {
 public:
  // Every step is checked for its shape; on any problem the result is empty.
  static std::optional<Script> Load(const std::string& path, Problems& problems);
  static std::optional<Script> Parse(const std::string& text, const std::string& file, Problems& problems);
  const std::vector<ScriptCommand>& commands() const { return commands_; }  // by time
  double lastAt() const { return commands_.empty() ? 0 : commands_.back().at; }
  // Appends `next` to play from this script's last step on: its times count from there.
  void Then(Script next);

 private:
  static std::optional<Script> FromJson(const nlohmann::json& doc, const std::string& file, Problems& problems);
  std::vector<ScriptCommand> commands_;
};

// Plays a script as a source of input (InputSystem::AddScript). Its due steps apply when input
// is sampled, before any source is read, so every step of a frame (key, axis, pointer, click,
// call, ...) is seen by the behaviours of that frame. The run starts when the runner is made.
class ScriptRunner final : public InputSource {
 public:
  ScriptRunner(Runtime& runtime, Script script);
  void Poll(InputFrame& frame) override;
  bool finished() const { return next_ >= script_.commands().size(); }
  double lastAt() const { return script_.lastAt(); }

 private:
  void Apply(const ScriptCommand& c);
  Runtime& runtime_;
  Script script_;
  double start_;  // game time when the run began
  size_t next_ = 0;
};

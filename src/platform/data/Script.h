#pragma once
// Headless scripts: a JSON list of timed steps (see docs/scene-format.md). A step applies at
// the start of the first frame whose game time has reached its "at".
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Reflection.h"
#include "platform/core/RuntimeSystem.h"
#include "platform/core/ScriptActions.h"
#include "platform/data/Problems.h"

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

// Plays a script during input sampling (frame step 2).
class ScriptRunner final : public RuntimeSystem {
 public:
  ScriptRunner(Runtime& runtime, Script script) : runtime_(runtime), script_(std::move(script)) {}
  void SampleInput() override;
  bool finished() const { return next_ >= script_.commands().size(); }
  double lastAt() const { return script_.lastAt(); }

 private:
  void Apply(const ScriptCommand& c);
  Runtime& runtime_;
  Script script_;
  size_t next_ = 0;
};

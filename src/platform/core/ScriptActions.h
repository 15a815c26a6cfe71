#pragma once
// Script actions that other services provide (widgets: click, slider, text, pointer; input:
// key, axis). The script runner parses a step into a ScriptStep and calls the action
// registered under its kind; services register theirs when they are created.
#include <functional>
#include <string>

struct ScriptStep {
  std::string kind;    // "click", "slider", "text", "key", "axis", "pointer"
  std::string target;  // object path, key name, axis name, or pointer phase (down/move/up)
  std::string text;    // text value
  double value = 0;    // slider or axis value
  bool down = false;   // key held
  double x = 0, y = 0; // pointer position in screen pixels, from the lower left
};

class ScriptActions {
 public:
  // Returns an empty string on success, otherwise one line saying what is wrong.
  using Action = std::function<std::string(const ScriptStep&)>;
  static void Register(const std::string& kind, Action action);
  static void Unregister(const std::string& kind);
  static const Action* Find(const std::string& kind);
};

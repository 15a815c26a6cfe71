#pragma once
// The scene-data service: finds scene files by name, builds them into the scenes the runtime
// asks for, and keeps the ready templates.
#include <string>

#include "platform/data/TemplateLibrary.h"

class Runtime;
class Scene;

class SceneData {
 public:
  explicit SceneData(std::string assetsDir);
  SceneData(const SceneData&) = delete;
  SceneData& operator=(const SceneData&) = delete;

  // Makes scene files the runtime's way to build every scene not registered in code.
  void Install(Runtime& runtime);

  // "Gameplay" is <assets>/scenes/Gameplay.json; a name ending in ".json" is a path as it
  // stands. Empty when the name cannot be a scene (it would reach outside the scenes folder).
  std::string ScenePath(const std::string& name) const;
  // Builds the named scene into `into`; false, with one log line per problem, when it is bad.
  bool Build(const std::string& name, Scene& into);

  const std::string& assetsDir() const { return assetsDir_; }
  TemplateLibrary& templates() { return templates_; }
  // Scene loads that failed during the run.
  int failedLoads() const { return failedLoads_; }

 private:
  std::string assetsDir_;
  TemplateLibrary templates_;
  int failedLoads_ = 0;
};

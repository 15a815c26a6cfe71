#pragma once
// The frame loop, the scene manager and the registry of runtime systems. A frame runs the
// phases of kFrameOrder (FramePhase.h): the runtime's own work of each phase, then the services
// that run in it.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/RuntimeSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

class Runtime {
 public:
  // Builds a scene by name into the given (empty) scene; false when it has no such scene or
  // the scene data is bad (the builder logs why).
  using SceneBuilder = std::function<bool(const std::string& name, Scene& into)>;

  // Joins the current world as its frame loop.
  Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();
  static Runtime* Instance();  // the current world's
  World& world() { return world_; }

  Scene& scene() { return *scene_; }
  // Not owned; must outlive the runtime's frames. Joins the phases it declares.
  void AddSystem(RuntimeSystem* system);
  void RemoveSystem(RuntimeSystem* system);

  void RegisterScene(const std::string& name, SceneBuilder builder);
  void SetFallbackBuilder(SceneBuilder builder);  // for names not registered (scene files)
  bool HasScene(const std::string& name) const;
  bool BuiltInCode(const std::string& name) const { return builders_.count(name) > 0; }  // not from a file

  // Takes effect at the start of the next frame.
  void LoadScene(const std::string& name);
  void ReloadScene();
  // Replaces the scene at once (start-up, tests). False (and the old scene kept) on failure.
  bool LoadSceneNow(const std::string& name);
  const std::string& pendingScene() const { return pending_; }

  // One frame of the loop; realDelta is the real time since the previous frame.
  void Frame(double realDelta);
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  void Shutdown();

 private:
  bool SwitchTo(const std::string& name);
  void RunPhase(FramePhase phase, double realDelta);
  void RunServices(FramePhase phase);

  World& world_;
  std::unique_ptr<Scene> scene_;
  std::vector<RuntimeSystem*> systems_;  // in the order they joined
  std::array<std::vector<RuntimeSystem*>, kFramePhaseCount> byPhase_;
  std::unordered_map<std::string, SceneBuilder> builders_;
  SceneBuilder fallback_;
  std::string pending_;
  bool hasPending_ = false;
  double fixedAccumulator_ = 0;
  bool quit_ = false;
  bool shutDown_ = false;
};

// The game's view of scene changes.
class SceneManager {
 public:
  static void LoadScene(const std::string& name) { Runtime::Instance()->LoadScene(name); }
  static void ReloadScene() { Runtime::Instance()->ReloadScene(); }
  static const std::string& ActiveSceneName() { return Runtime::Instance()->scene().name(); }
};

/*
 * Turns a scene name into a path and has SceneLoader fill the runtime's scene from it, with one
 * template library shared by all builds. Each failed build is logged and counted.
 */
#include "platform/data/SceneData.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/data/SceneLoader.h"

// The library path reads the member, since the parameter has been moved from; assetsDir_ must stay
// declared before templates_.
SceneData::SceneData(std::string assetsDir)
    : assetsDir_(std::move(assetsDir)), templates_(assetsDir_ + "/templates") {}

void SceneData::Install(Runtime& runtime) {
  // The callback holds `this`, so this object must outlive its use by the runtime.
  runtime.SetFallbackBuilder([this](const std::string& name, Scene& into) { return Build(name, into); });
}

std::string SceneData::ScenePath(const std::string& name) const {
  if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) return name;
  if (!SceneLoader::IsPlainName(name)) return {};
  return assetsDir_ + "/scenes/" + name + ".json";
}

bool SceneData::Build(const std::string& name, Scene& into) {
  const std::string path = ScenePath(name);
  if (path.empty()) {
    Log::Warn("no scene named \"" + name + "\" (a scene name is a file name in " + assetsDir_ + "/scenes)");
    ++failedLoads_;
    return false;
  }
  Problems problems;
  if (SceneLoader::LoadScene(path, into, templates_, problems)) return true;
  LogProblems(problems);
  ++failedLoads_;
  return false;
}

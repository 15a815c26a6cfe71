#pragma once
// The dump: the running scene and the run's state as one JSON document (see
// docs/scene-format.md). The same run gives the same bytes.
#include <string>

#include <nlohmann/json.hpp>

class Scene;

namespace Dump {
nlohmann::ordered_json Document(const Scene& scene);
// Writes Document of the runtime's current scene; false with `error` set when the file
// cannot be written.
bool Write(const std::string& path, std::string& error);
}  // namespace Dump

#pragma once
// Looking things up in a dump of the game: objects by path, their active state, warnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

inline const nlohmann::json* FindInDump(const nlohmann::json& dump, const std::string& path) {
  for (const nlohmann::json& o : dump["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

inline bool ActiveInDump(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json* o = FindInDump(dump, path);
  EXPECT_NE(o, nullptr) << path;
  return o && (*o)["activeInHierarchy"].get<bool>();
}

inline std::vector<std::string> WarningsInDump(const nlohmann::json& dump) {
  std::vector<std::string> out;
  for (const nlohmann::json& line : dump["log"])
    if (line.get<std::string>().rfind("warning:", 0) == 0) out.push_back(line);
  return out;
}

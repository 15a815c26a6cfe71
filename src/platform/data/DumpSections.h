#pragma once
// Top-level sections that services add to the dump (saved data, listener volume, ...).
// Each is a callback run when a dump is written; its value appears under its name.
//
//   DumpSections::Register("listenerVolume", [] { return nlohmann::json(listener.volume()); });
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

class DumpSections {
 public:
  using Section = std::function<nlohmann::json()>;
  // False (and nothing registered) for a name the dump itself writes ("scene", "objects", ...).
  static bool Register(const std::string& name, Section section);
  static void Unregister(const std::string& name);
  static const std::map<std::string, Section>& All();
  static bool IsBuiltIn(const std::string& name);
};

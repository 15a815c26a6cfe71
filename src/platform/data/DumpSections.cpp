/*
 * Holds the extra dump sections as callbacks by name in a part of the current World, looked up
 * afresh on each call.
 */
#include "platform/data/DumpSections.h"

#include <array>

#include "platform/core/World.h"

namespace {
struct Sections : std::map<std::string, DumpSections::Section> {};
Sections& Table() { return World::Current().Part<Sections>(); }
}  // namespace

bool DumpSections::IsBuiltIn(const std::string& name) {
  static const std::array<const char*, 7> builtIn = {"scene", "frame", "time", "timeScale",
                                                     "objects", "statics", "log"};
  for (const char* b : builtIn)
    if (name == b) return true;
  return false;
}

bool DumpSections::Register(const std::string& name, Section section) {
  // An empty callback is refused too, since calling one throws std::bad_function_call.
  if (IsBuiltIn(name) || !section) return false;
  // A name registered again replaces its earlier callback.
  Table()[name] = std::move(section);
  return true;
}

void DumpSections::Unregister(const std::string& name) { Table().erase(name); }

const std::map<std::string, DumpSections::Section>& DumpSections::All() { return Table(); }

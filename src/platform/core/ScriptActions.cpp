/*
 * Keeps script actions in a part of the current world, so registering, removing and finding one
 * act on whichever world is current at the call.
 */
#include "platform/core/ScriptActions.h"

#include <unordered_map>

#include "platform/core/World.h"

namespace {
struct Actions : std::unordered_map<std::string, ScriptActions::Action> {};
Actions& Table() { return World::Current().Part<Actions>(); }
}  // namespace

// A kind registered again replaces its earlier action.
void ScriptActions::Register(const std::string& kind, Action action) { Table()[kind] = std::move(action); }
void ScriptActions::Unregister(const std::string& kind) { Table().erase(kind); }
const ScriptActions::Action* ScriptActions::Find(const std::string& kind) {
  auto it = Table().find(kind);
  return it == Table().end() ? nullptr : &it->second;
}

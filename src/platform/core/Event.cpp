/*
 * Builds and runs lists of handler calls: Add resolves a handler name to its MethodInfo once and
 * checks the kind of the argument, so Invoke only has to find the live target and its component
 * each time.
 */
#include "platform/core/Event.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void EventList::Invoke() const {
  // By index: a handler may add to a list it is called from.
  for (size_t i = 0; i < entries.size(); ++i) {
    const EventEntry& e = entries[i];
    GameObject* target = e.target.Get();
    if (!target || !e.type || !e.method) {
      Log::WarnOnce("event-target:" + std::to_string(reinterpret_cast<uintptr_t>(&e)),
                    "event: the target of a call is gone; the call is skipped");
      continue;
    }
    Component* c = target->GetComponent(*e.type);
    if (!c) {
      Log::WarnOnce("event-comp:" + target->name + e.type->name,
                    "event: object \"" + target->name + "\" has no " + e.type->name +
                        "; the call to " + e.method->name + " is skipped");
      continue;
    }
    e.method->invoke(*c, e.arg);
  }
}

bool EventList::Add(GameObject* target, const TypeInfo& type, std::string_view handler, Arg arg) {
  const MethodInfo* m = type.FindMethod(handler);
  if (!m) return false;
  // The cast relies on the alternatives of Arg standing in the same order as the values of
  // ArgKind.
  ArgKind given = static_cast<ArgKind>(arg.index());
  if (given != m->arg) return false;
  entries.push_back({target, &type, m, std::move(arg)});
  return true;
}

/*
 * Switches behaviours on and off and passes their timed work to the scene's scheduler. Sequences
 * and delayed calls can be named by string, which is looked up in the reflected type before the
 * scheduler is involved. Without an object in a scene there is no scheduler, and cancelling or
 * querying does nothing.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && awake_ && IsAlive() && gameObject() && gameObject()->activeInHierarchy();
}

// Outside a live scene or an active hierarchy only the flag changes, and no activation is passed
// to the scene.
void Behaviour::SetEnabled(bool on) {
  if (on == enabled_ || destroyed_) return;
  GameObject* go = gameObject();
  Scene* s = go ? go->scene() : nullptr;
  bool running = go && go->activeInHierarchy() && s && s->live();
  // The scene is told while enabled_ is still true, and on the way up only after it is set. A
  // behaviour with a negative activeIndex_ is not in the running list, so there is nothing to take
  // out.
  if (!on && running && activeIndex_ >= 0) s->BehaviourDeactivated(this);
  enabled_ = on;
  if (on && running) s->BehaviourActivated(this);
}

static Scheduler* SchedulerOf(const Behaviour& b) {
  GameObject* go = b.gameObject();
  return go && go->scene() ? &go->scene()->scheduler() : nullptr;
}

void Behaviour::StartSequence(Sequence seq) {
  Scheduler* s = SchedulerOf(*this);
  if (!s || !gameObject()->activeInHierarchy()) {
    Log::WarnOnce("seq-inactive:" + gameObject()->name,
                  "a timed sequence cannot start on inactive object \"" + gameObject()->name + "\"");
    return;
  }
  s->Start(*this, std::move(seq));
}

void Behaviour::StartSequence(std::string_view name) {
  const SequenceInfo* info = Type().FindSequence(name);
  if (!info) {
    Log::WarnOnce("seq-name:" + Type().name + std::string(name),
                  Type().name + " has no timed sequence named \"" + std::string(name) + "\"");
    return;
  }
  // The entry calls the member function on this object and yields the Sequence to run.
  StartSequence(info->start(*this));
}

void Behaviour::StopAllSequences() {
  if (Scheduler* s = SchedulerOf(*this)) s->StopAll(*this);
}

void Behaviour::Invoke(std::string_view method, float delay) {
  Scheduler* s = SchedulerOf(*this);
  if (!s) return;
  const MethodInfo* m = Type().FindMethod(method);
  // A delayed call has no argument to pass, so a handler that takes one is refused like an unknown
  // name.
  if (!m || m->arg != ArgKind::None) {
    Log::WarnOnce("invoke-name:" + Type().name + std::string(method),
                  Type().name + " has no handler \"" + std::string(method) + "\" to call later");
    return;
  }
  s->Invoke(*this, std::string(method), delay);
}

void Behaviour::CancelInvoke(std::string_view method) {
  if (Scheduler* s = SchedulerOf(*this)) s->CancelInvoke(*this, std::string(method));
}

void Behaviour::CancelInvoke() {
  if (Scheduler* s = SchedulerOf(*this)) s->CancelInvokes(*this);
}

bool Behaviour::IsInvoking(std::string_view method) const {
  Scheduler* s = SchedulerOf(*this);
  return s && s->IsInvoking(*this, std::string(method));
}

#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
constexpr double kEpsilon = 1e-9;  // headless frame times add up with rounding
}

std::suspend_always Sequence::promise_type::await_transform(WaitFrame) {
  wait = WaitKind::Frame;
  frame = Time::frameCount();
  return {};
}
std::suspend_always Sequence::promise_type::await_transform(WaitSeconds w) {
  wait = WaitKind::GameTime;
  until = Time::time() + w.seconds;
  frame = Time::frameCount();
  return {};
}
std::suspend_always Sequence::promise_type::await_transform(WaitRealSeconds w) {
  wait = WaitKind::RealTime;
  until = Time::realtimeSinceStartup() + w.seconds;
  frame = Time::frameCount();
  return {};
}

Scheduler::~Scheduler() { Clear(); }

long long Scheduler::Start(Behaviour& owner, Sequence seq) {
  Sequence::Handle h = seq.Release();
  if (!h) return 0;
  Task r{h, &owner, Ref<Behaviour>(&owner), ++nextId_};
  // Run to the first wait now. It may start or stop others meanwhile, so it is kept apart
  // until it has stopped.
  started_.push_back(std::move(r));
  size_t idx = started_.size() - 1;
  started_[idx].resuming = true;
  h.resume();
  // started_ may have grown (nested starts): look the entry up again by id.
  auto it = std::find_if(started_.begin(), started_.end(),
                         [&](const Task& x) { return x.handle == h; });
  it->resuming = false;
  long long id = it->id;
  if (h.done() || it->cancelled) {
    h.destroy();
    started_.erase(it);
    return 0;
  }
  if (!resuming_) {
    running_.push_back(std::move(*it));
    started_.erase(it);
  }
  return id;
}

void Scheduler::StopAll(const Behaviour& owner) {
  auto stop = [&](std::vector<Task>& list) {
    for (auto& r : list)
      if (r.owner == &owner && r.handle) {
        if (r.resuming) {
          r.cancelled = true;  // finishes its current step, never resumes
        } else {
          r.handle.destroy();
          r.handle = {};
        }
      }
  };
  stop(running_);
  stop(started_);
}

void Scheduler::StopAllOn(const GameObject& object) {
  for (const auto& c : object.components())
    if (auto* b = dynamic_cast<const Behaviour*>(c.get())) StopAll(*b);
}

bool Scheduler::HasRunning(const Behaviour& owner) const {
  auto has = [&](const std::vector<Task>& list) {
    return std::any_of(list.begin(), list.end(), [&](const Task& r) {
      return r.owner == &owner && r.handle && !r.cancelled;
    });
  };
  return has(running_) || has(started_);
}

int Scheduler::RunningCount() const {
  int n = 0;
  for (const auto& r : running_) n += (r.handle && !r.cancelled) ? 1 : 0;
  for (const auto& r : started_) n += (r.handle && !r.cancelled) ? 1 : 0;
  return n;
}

void Scheduler::ResumeDue() {
  resuming_ = true;
  const long long frame = Time::frameCount();
  const double now = Time::time(), real = Time::realtimeSinceStartup();
  // By index: resuming may start new sequences (they go to started_ and wait for the next
  // pass) or stop others.
  for (size_t i = 0; i < running_.size(); ++i) {
    auto& r = running_[i];
    if (!r.handle) continue;
    if (!r.ownerRef) {  // owner removed without telling us
      r.handle.destroy();
      r.handle = {};
      continue;
    }
    const auto& p = r.handle.promise();
    if (p.frame >= frame) continue;  // waits always last at least until the next frame
    bool due = p.wait == WaitKind::Frame ||
               (p.wait == WaitKind::GameTime && now + kEpsilon >= p.until) ||
               (p.wait == WaitKind::RealTime && real + kEpsilon >= p.until);
    if (!due) continue;
        running_[i].resuming = true;
    running_[i].handle.resume();
    auto& after = running_[i];  // vector may not grow during the loop: new ones go to started_
    after.resuming = false;
    if (after.handle.done() || after.cancelled) {
      after.handle.destroy();
      after.handle = {};
    }
  }
  resuming_ = false;
  Compact();
  for (auto& r : started_)
    if (r.handle) running_.push_back(std::move(r));
  started_.clear();
}

void Scheduler::Compact() {
  running_.erase(std::remove_if(running_.begin(), running_.end(),
                                [](const Task& r) { return !r.handle; }),
                 running_.end());
}

void Scheduler::Invoke(Behaviour& owner, std::string method, double delay) {
  calls_.push_back({Ref<Behaviour>(&owner), {}, std::move(method), Time::time() + delay});
}

void Scheduler::CancelInvoke(const Behaviour& owner, const std::string& method) {
  for (auto& c : calls_)
    if (c.owner.Get() == &owner && c.method == method) c.cancelled = true;
}

void Scheduler::CancelInvokes(const Behaviour& owner) {
  for (auto& c : calls_)
    if (c.owner.Get() == &owner) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Behaviour& owner, const std::string& method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.owner.Get() == &owner && c.method == method;
  });
}

void Scheduler::DestroyLater(GameObject& object, double delay) {
  calls_.push_back({{}, Ref<GameObject>(&object), {}, Time::time() + delay});
}

void Scheduler::RunDueCalls() {
  const double now = Time::time();
  // By index: a call may schedule more (due no earlier than the next frame's check).
  const size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    if (calls_[i].cancelled || now + kEpsilon < calls_[i].due) continue;
    calls_[i].cancelled = true;
    if (calls_[i].target) {
      GameObject::Destroy(calls_[i].target.Get());
      continue;
    }
    Behaviour* b = calls_[i].owner.Get();
    if (!b) continue;
    std::string method = calls_[i].method;  // the list may grow while the handler runs
    if (const MethodInfo* m = b->Type().FindMethod(method)) m->invoke(*b, Arg{});
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
               calls_.end());
}

void Scheduler::Clear() {
  for (auto* list : {&running_, &started_})
    for (auto& r : *list)
      if (r.handle && !r.resuming) {
        r.handle.destroy();
        r.handle = {};
      }
  running_.clear();
  started_.clear();
  calls_.clear();
}

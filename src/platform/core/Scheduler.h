#pragma once
// Runs timed sequences and delayed calls for the frame loop.
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

class Behaviour;
class GameObject;

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Runs `seq` up to its first wait; keeps it if it has more to do. Returns an id (0 when it
  // already finished).
  long long Start(Behaviour& owner, Sequence seq);
  void StopAll(const Behaviour& owner);
  void StopAllOn(const GameObject& object);
  bool HasRunning(const Behaviour& owner) const;
  int RunningCount() const;

  void Invoke(Behaviour& owner, std::string method, double delay);
  void CancelInvoke(const Behaviour& owner, const std::string& method);
  void CancelInvokes(const Behaviour& owner);
  bool IsInvoking(const Behaviour& owner, const std::string& method) const;
  void DestroyLater(GameObject& object, double delay);

  // Delayed calls and removals whose time has come.
  void RunDueCalls();
  // Sequences whose wait is over.
  void ResumeDue();
  // Ends everything (scene change).
  void Clear();

 private:
  struct Task {
    Sequence::Handle handle;
    Behaviour* owner;
    Ref<Behaviour> ownerRef;
    long long id;
    bool cancelled = false;
    bool resuming = false;
  };
  struct Call {
    Ref<Behaviour> owner;  // empty for removals
    Ref<GameObject> target;
    std::string method;
    double due;
    bool cancelled = false;
  };
  void Compact();

  std::vector<Task> running_;
  std::vector<Task> started_;  // started while ResumeDue walks running_
  std::vector<Call> calls_;
  bool resuming_ = false;
  long long nextId_ = 0;
};

#pragma once
// Turns pointer press, move and release into press, drag and release events for widgets.
// A press goes to the topmost active raycast target under the pointer (later siblings and
// children are drawn above earlier ones and their parents), handed up to the nearest object
// that handles pointer events; drags and the release go to that same object wherever the
// pointer is; a click follows when the release falls on it too.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/InputSource.h"
#include "platform/ui/PointerEvent.h"

class Canvas;
class GameObject;
class Graphic;
class Transform;

class EventSystem {
 public:
  void Process(const PointerChange& change);
  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp(Vector2 screen);

  // The topmost raycast target under a screen position, whether it handles events or not.
  Graphic* RaycastAt(Vector2 screen);
  // The object whose handlers a press there reaches; nullptr when a press reaches none.
  GameObject* HandlerAt(Vector2 screen);
  // The object that took the current press; nullptr when none.
  GameObject* pressed() const { return pressed_.Get(); }

  // A press and release on `target` at its centre, as a pointer would make them.
  void Click(GameObject& target);
  // Forgets the current press (the scene is ending).
  void Reset();

 private:
  using Hook = void (PointerHandler::*)(const PointerEvent&);
  static bool Deliver(GameObject* target, Hook hook, const PointerEvent& e);
  PointerEvent MakeEvent(Vector2 screen, Vector2 delta) const;
  void SortedRootCanvases();

  Ref<GameObject> pressed_;
  bool down_ = false;
  Vector2 pressPosition_;
  Vector2 lastPosition_;
  std::vector<Canvas*> roots_;  // scratch, kept to avoid allocating per press
  std::vector<int> pathA_, pathB_;
};

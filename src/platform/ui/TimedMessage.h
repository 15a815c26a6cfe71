#pragma once
// Shows a message object for a while when asked (a locked level's "finish the level before it
// first"), in real time so a paused game does not keep it up. Asked again while showing, it
// shows for the full time again.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;

class TimedMessage final : public Behaviour {
  COMPONENT(TimedMessage)
 public:
  Ref<GameObject> message;
  float seconds = 1.5f;

  void Show();

 private:
  Sequence HideLater(int shown);
  int shown_ = 0;  // counts Show calls: only the last one's wait hides the message
};

/*
 * Switches the message object on and starts a sequence that switches it off after the wait.
 */
#include "platform/ui/TimedMessage.h"

#include "platform/core/GameObject.h"

REFLECT(TimedMessage, Behaviour) {
  c.Required("message", &TimedMessage::message);
  c.Field("seconds", &TimedMessage::seconds);
  c.Handler("Show", &TimedMessage::Show);
}

void TimedMessage::Show() {
  if (!message) return;
  message->SetActive(true);
  StartSequence(HideLater(++shown_));
}

Sequence TimedMessage::HideLater(int shown) {
  co_await WaitRealSeconds{seconds};
  // Checked again because the message may be gone after the wait.
  if (shown == shown_ && message) message->SetActive(false);
}

#pragma once
// A player's steps written as words, for tables of key sequences: a key ("Down", "Return"), a
// controller button ("pad:A", "pad:DpadUp") or typed text ("type:Ace", '\b' a backspace).
// Each is pressed for `hold` frames and let go for one, as a hand would.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputBindings.h"
#include "platform/input/Key.h"
#include "platform/input/ScriptInputSource.h"

template <typename FrameFn>
void TakeStep(ScriptInputSource& script, const std::string& step, FrameFn frame, int hold = 1) {
  if (step.rfind("type:", 0) == 0) {
    script.QueueText(step.substr(5));
    frame();
    return;
  }
  const bool pad = step.rfind("pad:", 0) == 0;
  const std::string name = pad ? step.substr(4) : step;
  const auto key = pad ? std::nullopt : KeyFromName(name);
  const auto button = pad ? InputBindings::PadButtonFromName(name) : std::nullopt;
  ASSERT_TRUE(key || button) << "no key or controller button \"" << step << "\"";
  auto set = [&](bool down) { key ? script.SetKey(*key, down) : script.SetPadButton(*button, down); };
  set(true);
  for (int i = 0; i < hold; ++i) frame();
  set(false);
  frame();
}

#pragma once
// Coin reward: every time its object comes on (or the behaviour is enabled) it pays 800 coins
// into the saved balance and shows the new balance.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class Handle_cooine final : public Behaviour {
  COMPONENT(Handle_cooine)
 public:
  Ref<Text> coin;

  void OnEnable() override;
};

#pragma once
// A layout helper for whoever edits the menus; it has nothing to do while the game runs, and
// scenes may carry it without effect.
#include "platform/core/Behaviour.h"

class uGUITools : public Behaviour {
  COMPONENT(uGUITools)
};

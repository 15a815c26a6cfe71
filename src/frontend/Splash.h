#pragma once
// The app's first scene: four splash pages in turn, the last one until the player confirms,
// then a loading indicator and the main menu.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;

class Splash : public Behaviour {
  COMPONENT(Splash)
 public:
  // 0..3: the pages, shown in turn; 4: the loading indicator.
  std::vector<Ref<GameObject>> pnls;

  void Start() override;
  // Confirm button: loading indicator now, "MainMenu" 3 s later.
  void Ok();
  // Privacy button.
  void PPC();

  Sequence Splash_Handl();
  Sequence Help_ToLoad();

 private:
  void Page(int index, bool on);
};

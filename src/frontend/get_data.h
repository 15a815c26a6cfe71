#pragma once
// A profile card: the saved avatar, name and, when asked, age; rebuilt every frame, so a
// choice made on the profile screen shows on every card by the next frame.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;
class Text;

class get_data : public Behaviour {
  COMPONENT(get_data)
 public:
  std::vector<Ref<GameObject>> Pic;  // in the order of the avatar buttons
  Ref<Text> Age;
  Ref<Text> Name;
  bool age_ok = false;  // off: the age text is left as the scene has it

  void Update() override;

 private:
  bool picWarned_ = false;
};

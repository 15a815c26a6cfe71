#pragma once
// The profile screen: name and age fields and the avatar and flag choice, stored as typed.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;
class InputField;

class Profile : public Behaviour {
  COMPONENT(Profile)
 public:
  std::vector<Ref<GameObject>> flagCountry;   // indexed by "Flag"
  std::vector<Ref<GameObject>> picCharacter;  // indexed by "PIc"
  Ref<InputField> Name;
  Ref<InputField> AGE;

  void Start() override;
  void Update() override { profile(); }

  void Avatar(int i);
  void Flagh(int i);
  // There is no save button: the fields are stored every frame and the choice shown.
  void profile();

 private:
  bool picWarned_ = false;
  bool flagWarned_ = false;
};

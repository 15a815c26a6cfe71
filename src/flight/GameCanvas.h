#pragma once
// The in-flight overlay: the widgets other parts of the game write (fuel, ammunition), the
// propeller slider that sets the motor power, the fire and camera buttons, and the groups that
// are shown or hidden.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSlot.h"

class Button;
class GameObject;
class Slider;
class Text;

class GameCanvas : public Behaviour {
  COMPONENT(GameCanvas)
 public:
  Ref<Button> button_Missile;     // wired in scene data only
  Ref<Button> button_Machinegun;  // wired in scene data only
  Ref<GameObject> joystick;
  Ref<Button> button_CameraChange;
  int32_t isFiringUpdate = 0;  // held weapon: 1 machine gun, -1 missile, 0 none
  Ref<Slider> slider_Propeller;
  Ref<Slider> Slider_CurrentFuel;
  Ref<Text> Text_CurrentFuel;
  Ref<Text> Text_Ammo_Machinegun;
  Ref<Text> Text_Ammo_Missile;
  static inline WorldSlot<GameCanvas> Instance;
  Ref<GameObject> GameUI;
  Ref<GameObject> CockpitUI;  // has a layout rectangle; its place depends on the camera
  Ref<GameObject> RadarUI;
  Ref<GameObject> GasolineUI;

  void Awake() override { Instance = this; }
  void Start() override;

  void Click_Button_MachineGun_Down() { isFiringUpdate = 1; }
  void Click_Button_Missle_Down() { isFiringUpdate = -1; }
  void Click_Button_Guns_Up() { isFiringUpdate = 0; }
  void Click_Button_CameraSwitch();
  void Propeller_Height_Update();
  void Propeller_Height_Update0() {}
  void Propeller_Height_Update1() {}
  void UpdateMotorSlider(float EnginePower);
  void Configure_For_Mobile();
  void Configure_For_PCConsole();
  void Hide_GameUI();
};

#pragma once
// Scene-wide flight and cockpit settings: control scheme, starting camera, lift behaviour, and
// whether the cockpit frame and the radar show. At its first frame it sets up overlay and cameras.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSlot.h"

class GameObject;
class Transform;

enum class ControllerType { KeyboardMouse = 0, Mobile = 1 };
ENUM_INFO(ControllerType, {"KeyboardMouse", 0}, {"Mobile", 1})

enum class CameraType { Interior_FPS = 0, Outdoor_TPS = 1 };
ENUM_INFO(CameraType, {"Interior_FPS", 0}, {"Outdoor_TPS", 1})

enum class HelicopterGameType { Arcade = 0, Simulator = 1 };
ENUM_INFO(HelicopterGameType, {"Arcade", 0}, {"Simulator", 1})

class HelicopterSystemManager : public Behaviour {
  COMPONENT(HelicopterSystemManager)
 public:
  ControllerType controllerType = ControllerType::KeyboardMouse;
  CameraType cameraType = CameraType::Interior_FPS;  // the camera button does not change it
  HelicopterGameType gameType = HelicopterGameType::Arcade;
  bool ShowCockpit = true;
  bool ShowRadar = true;
  Ref<GameObject> cameraFPS;
  Ref<GameObject> cameraTPS;
  static inline WorldSlot<HelicopterSystemManager> Instance;

  void Awake() override { Instance = this; }
  void Start() override;

  Transform* GetCamera() const;
  // Switches to the cockpit camera (true) or the chase camera, and moves the cockpit frame to
  // suit it. Cameras that are gone are skipped.
  void UseCockpitCamera(bool cockpit);
};

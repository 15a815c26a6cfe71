#pragma once
// The flight fixture scene (fixtures/assets/scenes/Flight.json): one helicopter above a ground
// box, its tank, rotors and exhausts, the cockpit overlay with every widget wired as a level
// wires it, the two cameras with the chase rig, and the attitude indicator.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "flight/FollowTargetCamera.h"
#include "flight/GameCanvas.h"
#include "flight/Gasoline.h"
#include "flight/GyroscopeViewController.h"
#include "flight/HeliRotorController.h"
#include "flight/HelicopterController.h"
#include "flight/HelicopterSystemManager.h"
#include "flight/SimpleJoystick.h"
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Dump.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class FlightTest : public ::testing::Test {
 protected:
  static PlatformConfig Config() {
    PlatformConfig c;
    c.assetsDir = std::string(ROTORHAWK_TEST_FIXTURES) + "/flight/fixtures/assets";
    return c;
  }
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
    ASSERT_TRUE(rt.LoadSceneNow("Flight")) << (Log::Lines().empty() ? "" : Log::Lines().back());
  }
  void TearDown() override { Log::SetEcho(true); }

  // One frame of exactly one physics step. The first one also runs every Start.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) rt.Frame(0.02);
  }
  // The helicopter's physics-step work alone, with the world left where it is.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) heli().FixedUpdate();
  }

  GameObject& Find(const std::string& path) {
    GameObject* o = rt.scene().FindByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <typename T>
  T& Get(const std::string& path) {
    T* c = Find(path).GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + path);
    return *c;
  }
  HelicopterController& heli() { return Get<HelicopterController>("/Helicopter"); }
  Rigidbody& body() { return Get<Rigidbody>("/Helicopter"); }
  Gasoline& tank() { return Get<Gasoline>("/Helicopter/Tank"); }
  AudioSource& warning() { return Get<AudioSource>("/Helicopter/Tank"); }
  HelicopterSystemManager& settings() { return Get<HelicopterSystemManager>("/Settings"); }
  GameCanvas& canvas() { return Get<GameCanvas>("/Canvas"); }
  Slider& propeller() { return Get<Slider>("/Canvas/GameUI/Propeller"); }
  SimpleJoystick& joystick() { return Get<SimpleJoystick>("/Canvas/GameUI/Joystick"); }
  HeliRotorController& mainRotor() { return Get<HeliRotorController>("/Helicopter/MainRotor"); }
  HeliRotorController& tailRotor() { return Get<HeliRotorController>("/Helicopter/TailRotor"); }
  Transform& model() { return *Find("/Helicopter").transform(); }

  // A field as the dump shows it: private state is read the way a bug report would read it.
  nlohmann::ordered_json Dumped(const std::string& path, const std::string& type, const std::string& field) {
    const nlohmann::ordered_json doc = Dump::Document(rt.scene());
    for (const auto& o : doc["objects"]) {
      if (o["path"] != path) continue;
      for (const auto& c : o["components"])
        if (c["type"] == type) return c["fields"][field];
    }
    throw std::runtime_error("no " + type + "." + field + " on " + path);
  }
  float HeliState(const std::string& field) { return Dumped("/Helicopter", "HelicopterController", field); }
  Vector2 HeliVector(const std::string& field) {
    auto j = Dumped("/Helicopter", "HelicopterController", field);
    return {j[0].get<float>(), j[1].get<float>()};
  }

  // Places the helicopter and stops it, as a level start would.
  void PlaceAt(Vector3 p) {
    model().SetPosition(p);
    body().SetVelocity({});
    body().SetAngularVelocity({});
  }

  Platform platform{Config()};
  Runtime& rt = platform.runtime();
};

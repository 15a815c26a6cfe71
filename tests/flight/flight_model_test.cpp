// The flight model on the fixture scene: motor, lift, turning, tilt, fuel burn, damage,
// explosion and ground contact.
#include <algorithm>
#include <limits>

#include "FlightFixture.h"

namespace {
// Checks the helicopter's numbers on the fixture scene, mostly from tables of cases whose expected
// values come from the model's own arithmetic. Tests reach the model at three depths: direct calls
// such as LiftProcess or ConsumeFuel, Steps for the helicopter's physics-step work alone, and
// Frames for whole frames in which the physics world moves the body too. Forces show up as
// velocity only after Frames, while tilt, turn, fuel and slider values already change under Steps.
// Cases in a table share one scene unless the loop reloads it, so each sets again what it depends
// on.
int OkLines() { return static_cast<int>(std::count(Log::Lines().begin(), Log::Lines().end(), "ok")); }
}  // namespace

class FlightModelTest : public FlightTest {
 protected:
  // Runs one frame on top of the fixture's loading, so tests begin with references and settings
  // already resolved, and one physics step already behind them.
  void SetUp() override {
    FlightTest::SetUp();
    Frames(1);  // every Start has run
  }
  // The body in free space: no ground or crate to touch, no gravity, at rest.
  void FreeFlight(Vector3 at) {
    // The ground and crate are switched off because a touch would alter the velocity being
    // measured, and would blow up a helicopter whose tank is empty. In arcade mode the lift code
    // sets the gravity flag itself, so tests that need gravity to stay off also choose Simulator.
    Find("/Ground").SetActive(false);
    Find("/Crate").SetActive(false);
    body().SetUseGravity(false);
    PlaceAt(at);
  }
  // Sets both scripted axes and runs the input phase by hand, so the values can be read without a
  // frame passing. They stay held until the next call; the helicopter takes them up only in its
  // own input step.
  void Steer(float horizontal, float vertical) {
    platform.input().script().SetAxis(Axis::Horizontal, horizontal);
    platform.input().script().SetAxis(Axis::Vertical, vertical);
    platform.input().Run(FramePhase::Input);
  }
};

// Both rotors sit under the helicopter, so the reference has to resolve to the main one and not
// the tail one.
TEST_F(FlightModelTest, FirstFrameTakesSpeedAndTheFirstRotorBelow) {
  EXPECT_EQ(heli().ForwardForce, 20);
  EXPECT_EQ(heli().MainRotorController.Get(), &mainRotor());
  EXPECT_EQ(HelicopterController::Instance.Get(), &heli());
}

TEST_F(FlightModelTest, EngineForceSetterClampsRotorsAndPitch) {
  struct Case {
    float force, main, tail, pitch;
  } cases[] = {{50, 3000, 2000, 1.2f}, {10, 800, 400, 0.25f}, {-3, 0, 0, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    heli().SetEngineForce(c.force);
    EXPECT_EQ(heli().EngineForce(), c.force);
    EXPECT_FLOAT_EQ(mainRotor().RotarSpeed(), c.main) << c.force;
    EXPECT_FLOAT_EQ(tailRotor().RotarSpeed(), c.tail) << c.force;
    EXPECT_FLOAT_EQ(heli().audioSource->pitch, c.pitch) << c.force;
  }
}

// The slider value becomes the ceiling directly and the force is a quarter of it: 52 / 4 = 13,
// hence 13 * 80 = 1040 and 13 * 40 = 520 for the rotors.
TEST_F(FlightModelTest, PropellerSliderSetsCeilingAndMotor) {
  propeller().SetValue(52);
  EXPECT_EQ(heli().EffectiveHeight, 52);
  EXPECT_EQ(heli().EngineForce(), 13);
  EXPECT_FLOAT_EQ(mainRotor().RotarSpeed(), 1040);
  EXPECT_FLOAT_EQ(tailRotor().RotarSpeed(), 520);
  EXPECT_TRUE(heli().Particle_Motor_Left->isPlaying());
  EXPECT_TRUE(heli().Particle_Motor_Right->isPlaying());
}

// The ceiling held before the call decides whether negative power is cut off: from 100 a power of
// -5 is stored as 0, from 200 it is stored as -5. The 199 and 200 rows sit on either side of that
// switch.
TEST_F(FlightModelTest, MotorUpdateCeilingRule) {
  struct Case {
    float ceilingBefore, power, ceilingAfter;
  } cases[] = {{100, 80, 80}, {100, -5, 0}, {199, 0, 0}, {200, -5, -5}, {250, 30, 30}};
  for (const Case& c : cases) {
    heli().EffectiveHeight = c.ceilingBefore;
    heli().MotorUpdate(c.power);
    EXPECT_EQ(heli().EffectiveHeight, c.ceilingAfter) << c.ceilingBefore << " " << c.power;
  }
}

// The exhausts are stopped by hand after the first call, so that a second call which started them
// again would be noticed. Power 120 would have given force 30; the 10 left over from 40 / 4 shows
// it was refused.
TEST_F(FlightModelTest, MotorUpdateOnAnEmptyTankChangesNothing) {
  heli().MotorUpdate(40);
  heli().Particle_Motor_Left->Stop();
  heli().Particle_Motor_Right->Stop();
  tank().CurrentFuel = 0;
  heli().MotorUpdate(120);
  EXPECT_EQ(heli().EffectiveHeight, 40);
  EXPECT_EQ(heli().EngineForce(), 10);
  EXPECT_FALSE(heli().Particle_Motor_Left->isPlaying());
  EXPECT_FALSE(heli().Particle_Motor_Right->isPlaying());
}

// Both bad requests must leave the earlier 60 and its force of 15 alone. One NaN reaching the body
// would spread to its position and rotation, which the frames at the end would bring out.
TEST_F(FlightModelTest, NonFiniteMotorPowerNeverReachesTheBody) {
  heli().MotorUpdate(60);
  heli().MotorUpdate(std::numeric_limits<float>::quiet_NaN());
  heli().MotorUpdate(std::numeric_limits<float>::infinity());
  EXPECT_EQ(heli().EffectiveHeight, 60);
  EXPECT_EQ(heli().EngineForce(), 15);
  // The slider holds an infinite request at its top.
  propeller().SetValue(std::numeric_limits<float>::infinity());
  // At a quarter of the slider value, force 50 corresponds to a slider top of 200.
  EXPECT_EQ(heli().EngineForce(), 50);
  FreeFlight({0, 50, 0});
  Frames(5);
  EXPECT_TRUE(model().position().IsFinite());
  EXPECT_TRUE(model().rotation().IsFinite());
}

// Simulator lift is a relative force: after one step from rest the climb rate is
// lift / mass * 0.02 (drag acts on the velocity the step starts with).
TEST_F(FlightModelTest, SimulatorLiftFallsLinearlyToTheCeiling) {
  // Lift per unit of mass is force * (1 - height / ceiling), held between 0 and the full force. At
  // height 50 under ceiling 100, force 25 gives 12.5, so one step adds 12.5 * 0.02 = 0.25 to the
  // climb rate. Height -10 gives 25, not 27.5.
  settings().gameType = HelicopterGameType::Simulator;
  struct Case {
    float y, ceiling, force, liftPerMass;
  } cases[] = {
      {50, 100, 25, 12.5f}, {100, 100, 25, 0}, {150, 100, 25, 0}, {-10, 100, 25, 25},
      {0, 0, 25, 0},  // height and ceiling both 0: no lift, not the full force
  };
  for (const Case& c : cases) {
    FreeFlight({0, c.y, 0});
    // Ceiling and force are set separately because the slider would tie them together at four to
    // one.
    heli().EffectiveHeight = c.ceiling;
    heli().SetEngineForce(c.force);
    Frames(1);
    EXPECT_NEAR(body().velocity().y, c.liftPerMass * 0.02f, 1e-4) << c.y << " " << c.ceiling;
  }
}

TEST_F(FlightModelTest, SimulatorPullsDownOnlyBelowSixteenWhileSinking) {
  settings().gameType = HelicopterGameType::Simulator;
  struct Case {
    float force, vy, expected;
  } cases[] = {
      {15.9f, -1, -1 / 1.02f - 2 * 0.02f},  // drag 1 damps, then the extra pull acts
      {16, -1, -1 / 1.02f},
      {15.9f, 1, 1 / 1.02f},
  };
  for (const Case& c : cases) {
    FreeFlight({0, 50, 0});
    heli().EffectiveHeight = 10;  // above the ceiling: no lift
    heli().SetEngineForce(c.force);
    body().SetVelocity({0, c.vy, 0});
    Frames(1);
    EXPECT_NEAR(body().velocity().y, c.expected, 1e-4) << c.force << " " << c.vy;
  }
}

// Each call moves the height 0.005 of the way to its target, three times the lift. At height 50
// with force 25 the lift is 25 and the target 75, so the height becomes 50 + 0.005 * 25 = 50.125.
// Force 0.99 gives lift 1.98, just under the limit of 2, so the target drops to 0 and gravity
// takes over.
TEST_F(FlightModelTest, ArcadePullsTheHeightTowardThreeTimesTheLift) {
  struct Case {
    float y, force;
    bool gravity;
    float yAfter;
    int okLines;
  } cases[] = {
      {50, 25, false, 50 + 0.005f * (3 * 12.5f * 2 - 50), 0},  // lift 12.5 per unit of mass
      {-2, 1, false, -2 + 0.005f * (6 + 2), 0},                 // lift exactly 2: target 6
      {-2, 0.99f, true, -2 + 0.005f * 2, 1},                    // below 2: gravity, target 0
  };
  for (const Case& c : cases) {
    Log::Clear();
    PlaceAt({3, c.y, 4});
    // Gravity starts out opposite to the expected result, so the check passes only if LiftProcess
    // really sets it.
    body().SetUseGravity(!c.gravity);
    heli().EffectiveHeight = 100;
    heli().SetEngineForce(c.force);
    heli().LiftProcess();
    EXPECT_EQ(body().useGravity(), c.gravity) << c.force;
    EXPECT_NEAR(model().position().y, c.yAfter, 1e-4) << c.force;
    EXPECT_EQ(model().position().x, 3);
    EXPECT_EQ(model().position().z, 4);
    EXPECT_EQ(OkLines(), c.okLines) << c.force;
  }
}

TEST_F(FlightModelTest, ArcadeSaysOkInEveryLowLiftStep) {
  // The frame in SetUp may already have logged lines, so counting starts from an empty log.
  Log::Clear();
  heli().SetEngineForce(0);
  Steps(7);
  EXPECT_EQ(OkLines(), 7);
}

// Forward input softens the turn, 3 falling to 1.5 at full forward, but backward input does not
// strengthen or weaken it. The response approaches its goal gradually and carries over between
// rows, so 400 steps are allowed for it to settle.
TEST_F(FlightModelTest, TurnResponseTendsToTurnForceSoftenedByForwardFlight) {
  struct Case {
    float horizontal, vertical, turn;
  } cases[] = {{1, 0, 3}, {1, 1, 1.5f}, {-1, -1, -3}, {0.5f, 0, 1.5f}};
  for (const Case& c : cases) {
    Steer(c.horizontal, c.vertical);
    Steps(400);
    EXPECT_NEAR(HeliState("hTurn"), c.turn, 1e-3) << c.horizontal << " " << c.vertical;
  }
}

// Velocity is read after a single frame, before the long run of Steps tilts the model. A pitch of
// -20 reads back as 340 because Euler angles come out between 0 and 360.
TEST_F(FlightModelTest, BackInputPushesNothingAndPitchesTheNoseUp) {
  settings().gameType = HelicopterGameType::Simulator;  // no arcade height pull
  FreeFlight({0, 50, 0});
  heli().EffectiveHeight = 50;  // no lift either
  Steer(0, -1);
  Frames(1);
  EXPECT_NEAR(body().velocity().z, 0, 1e-6);
  EXPECT_NEAR(body().velocity().x, 0, 1e-6);
  Steps(600);
  EXPECT_NEAR(HeliVector("hTilt").y, -20, 1e-2);
  EXPECT_NEAR(model().localEulerAngles().x, 340, 1e-2);

  FreeFlight({0, 50, 0});
  // The model still has its nose up from the steps above and is levelled so that the forward push
  // can be measured along z.
  model().SetLocalRotation(Quaternion::Identity());
  Steer(0, 1);
  Frames(1);
  EXPECT_NEAR(body().velocity().z, 20 * 0.02f, 1e-4);  // ForwardForce 20 per unit of mass
}

// The heading is set to 70 first, so a tilt step that rebuilt the rotation without its yaw would
// be caught.
TEST_F(FlightModelTest, RollFollowsSidewaysInputAndYawIsKept) {
  model().SetLocalRotation(Quaternion::Euler(0, 70, 0));
  Steer(1, 0);
  Steps(600);
  Vector3 e = model().localEulerAngles();
  EXPECT_NEAR(e.z, 360 - 30, 1e-2);  // roll -hTilt.x: right input dips the right side
  EXPECT_NEAR(e.y, 70, 1e-2);        // not stepped: no torque has acted yet
}

TEST_F(FlightModelTest, GroundInputRules) {
  // Mobile: the joystick is ignored on the ground.
  settings().controllerType = ControllerType::Mobile;
  Find("/Canvas/GameUI/Joystick").SetActive(true);
  joystick().HorizontalValue = 1;
  joystick().VerticalValue = 0.5f;
  heli().IsOnGround = false;
  heli().InputProcess();
  EXPECT_EQ(HeliVector("hMove"), (Vector2{1, 0.5f}));
  heli().IsOnGround = true;
  heli().InputProcess();
  EXPECT_EQ(HeliVector("hMove"), (Vector2{0, 0}));

  // Keyboard: the last airborne input stays in effect on the ground.
  settings().controllerType = ControllerType::KeyboardMouse;
  heli().IsOnGround = false;
  Steer(-1, 1);
  // Steer alone does not change hMove; this airborne call copies the axes into it, giving the
  // later ground call something to keep.
  heli().InputProcess();
  heli().IsOnGround = true;
  Steer(0, 0);
  heli().InputProcess();
  EXPECT_EQ(HeliVector("hMove"), (Vector2{-1, 1}));
}

// Slider 120 gives force 30, so the helicopter is under power while the bad joystick values come
// in, and they would reach the body if they were passed on.
TEST_F(FlightModelTest, NonFiniteJoystickValuesSteerNothing) {
  settings().controllerType = ControllerType::Mobile;
  Find("/Canvas/GameUI/Joystick").SetActive(true);
  joystick().HorizontalValue = std::numeric_limits<float>::quiet_NaN();
  joystick().VerticalValue = -std::numeric_limits<float>::infinity();
  FreeFlight({0, 50, 0});
  propeller().SetValue(120);
  Frames(20);
  EXPECT_EQ(HeliVector("hMove"), (Vector2{0, 0}));
  EXPECT_TRUE(model().position().IsFinite());
  EXPECT_TRUE(model().rotation().IsFinite());
}

// Space raises the slider by 1 a step and LeftShift lowers it by 2: 50 + 3 = 53, then 54 with both
// held, then 54 - 2 * 2 = 50. The motor follows each move, as the force of 13.25 at 53 shows.
TEST_F(FlightModelTest, KeysMoveThePropellerSliderEvenOnTheGround) {
  propeller().SetValue(50);
  heli().IsOnGround = true;
  platform.input().script().SetKey(Key::Space, true);
  platform.input().Run(FramePhase::Input);
  Steps(3);
  EXPECT_EQ(propeller().value(), 53);
  EXPECT_EQ(heli().EngineForce(), 53 / 4.0f);
  platform.input().script().SetKey(Key::LeftShift, true);  // Space wins while both are held
  platform.input().Run(FramePhase::Input);
  Steps(1);
  EXPECT_EQ(propeller().value(), 54);
  platform.input().script().SetKey(Key::Space, false);
  platform.input().Run(FramePhase::Input);
  Steps(2);
  EXPECT_EQ(propeller().value(), 50);
}

// Fifty calls of 0.02 s make one second. Fuel burns at 0.05 * force a second, 1.25 at force 25 and
// 0.3 at force 6, while force 5 and below burns nothing and halves the drag.
TEST_F(FlightModelTest, FuelBurnAndDrag) {
  struct Case {
    float force, fuelAfterOneSecond, drag;
  } cases[] = {{25, 100 - 1.25f, 1}, {5, 100, 0.5f}, {0, 100, 0.5f}, {6, 100 - 0.3f, 1}};
  for (const Case& c : cases) {
    tank().CurrentFuel = 100;
    heli().SetEngineForce(c.force);
    for (int i = 0; i < 50; ++i) heli().ConsumeFuel();
    EXPECT_NEAR(tank().CurrentFuel, c.fuelAfterOneSecond, 1e-3) << c.force;
    EXPECT_EQ(body().drag(), c.drag) << c.force;
  }
}

TEST_F(FlightModelTest, APausedHelicopterKeepsItsPlaceRotorAndFuel) {
  FreeFlight({0, 30, 0});
  propeller().SetValue(100);
  Steer(1, 1);
  platform.input().script().SetKey(Key::Space, true);  // held through the pause
  platform.input().Run(FramePhase::Input);
  Steps(5);
  // A kinematic body is the model's sign that it is paused. The held key would otherwise go on
  // raising the slider through all 250 steps, and fuel would go on burning.
  body().SetKinematic(true);  // what the pause does to every helicopter
  const Vector3 at = model().position();
  const Quaternion turned = model().rotation();
  const float fuel = tank().CurrentFuel;
  Steps(250);
  EXPECT_EQ(tank().CurrentFuel, fuel);
  EXPECT_EQ(propeller().value(), 105);
  EXPECT_EQ(model().position().y, at.y);
  EXPECT_EQ(model().rotation().x, turned.x);
  EXPECT_EQ(model().rotation().z, turned.z);
  body().SetKinematic(false);  // resumed: it flies and burns again
  Steps(5);
  EXPECT_LT(tank().CurrentFuel, fuel);
  EXPECT_EQ(propeller().value(), 110);
}

// One call on an empty tank takes 1 off the force, 40 to 39. The slider is then given 39 itself,
// not the 156 that would match it at four to one.
TEST_F(FlightModelTest, EmptyTankRunsTheMotorDownAndTheSliderFollowsTheForceItself) {
  propeller().SetValue(160);  // force 40, ceiling 160
  tank().CurrentFuel = 0;
  heli().ConsumeFuel();
  EXPECT_FLOAT_EQ(heli().EngineForce(), 39);
  EXPECT_FLOAT_EQ(propeller().value(), 39);
  EXPECT_EQ(heli().EffectiveHeight, 160);  // the slider move did not reach the motor
  EXPECT_EQ(body().drag(), 0);
  EXPECT_FLOAT_EQ(tailRotor().RotarSpeed(), 40 * 39);
}

TEST_F(FlightModelTest, DamageToZeroEmptiesTheTankWithoutExploding) {
  // An empty tank explodes at any contact, so only free space can show that damage alone does not.
  // The 30 frames last 0.6 s, well beyond the 0.1 s an explosion takes to remove the helicopter.
  FreeFlight({0, 50, 0});
  heli().GetDamage(60);
  EXPECT_EQ(heli().Health, 40);
  EXPECT_EQ(tank().CurrentFuel, 100);
  heli().GetDamage(40);
  EXPECT_EQ(heli().Health, 0);
  EXPECT_EQ(tank().CurrentFuel, 0);
  EXPECT_FALSE(Find("/Canvas/GameUI/GasolineUI").activeSelf());
  Frames(30);
  EXPECT_TRUE(heli().IsAlive());
  EXPECT_EQ(rt.scene().FindByPath("/Explosion"), nullptr);
  tank().Add_Gassoline(10, nullptr);
  heli().GetDamage(5);  // every further hit empties it again
  EXPECT_EQ(heli().Health, -5);
  EXPECT_EQ(tank().CurrentFuel, 0);
}

// A helicopter dropped from just above the ground or onto the crate.
TEST_F(FlightModelTest, EmptyTankExplodesAtTheNextCollisionOfAnyKind) {
  struct Case {
    Vector3 from;
    float fuel;
    bool explodes;
  } cases[] = {{{0, 2, 0}, 0, true}, {{30, 4, 0}, 0, true}, {{0, 2, 0}, 0.001f, false}};
  for (const Case& c : cases) {
    // An explosion destroys the helicopter and hides the overlay, so each case needs a newly
    // loaded scene.
    ASSERT_TRUE(rt.LoadSceneNow("Flight"));
    Frames(1);
    PlaceAt(c.from);
    body().SetVelocity({0, -8, 0});  // a hard impact
    tank().CurrentFuel = c.fuel;
    // The Ref turns false once its object is destroyed, whereas Find would throw. The 20 frames
    // give 0.4 s: at most 0.25 s to fall 2 units at speed 8, then the removal delay.
    Ref<GameObject> helicopter = &Find("/Helicopter");
    Frames(20);
    EXPECT_EQ(rt.scene().FindByPath("/Explosion") != nullptr, c.explodes) << c.from.x;
    EXPECT_EQ(Find("/Canvas/GameUI").activeSelf(), !c.explodes);
    EXPECT_EQ(Find("/Rig/CameraTPS").activeSelf(), c.explodes);
    // The cockpit camera sits in the helicopter and goes with it.
    EXPECT_EQ(!helicopter, c.explodes);
    if (!c.explodes) {
      EXPECT_TRUE(Find("/Helicopter/CameraFPS").activeSelf());
    }
  }
}

// The cockpit camera is checked before any frame runs because it is destroyed with the helicopter.
// Four frames make 0.08 s and six make 0.12 s, which brackets the 0.1 s delay.
TEST_F(FlightModelTest, ExplosionRemovesTheHelicopterAfterATenthOfASecond) {
  PlaceAt({0, 50, 0});
  Ref<GameObject> helicopter = &Find("/Helicopter");
  heli().ExplodeHelicopter();
  EXPECT_FALSE(Find("/Helicopter/CameraFPS").activeSelf());
  EXPECT_TRUE(Find("/Rig/CameraTPS").activeSelf());
  EXPECT_FALSE(Find("/Canvas/GameUI").activeSelf());
  GameObject* blast = rt.scene().FindByPath("/Explosion");
  ASSERT_NE(blast, nullptr);
  EXPECT_NEAR(blast->transform()->position().y, 50, 1e-3);
  EXPECT_EQ(blast->transform()->rotation(), Quaternion::Identity());
  Frames(4);  // 0.08 s
  EXPECT_TRUE(helicopter);
  Frames(2);
  EXPECT_FALSE(helicopter);
  EXPECT_FALSE(HelicopterController::Instance);
}

// The landing is awaited for at most 50 frames, one second. The empty Collision has no ground tag,
// yet leaving it still clears the flag; entering needs the right tag.
TEST_F(FlightModelTest, GroundContactBeginsOnGroundAndEndsOnAnyExit) {
  PlaceAt({0, 1.5f, 0});
  heli().SetEngineForce(0);
  for (int i = 0; i < 50 && !heli().IsOnGround; ++i) Frames(1);
  EXPECT_TRUE(heli().IsOnGround);
  heli().OnCollisionExit(Collision{});
  EXPECT_FALSE(heli().IsOnGround);
  heli().OnCollisionEnter(Collision{.tag = "Untagged"});
  EXPECT_FALSE(heli().IsOnGround);
}

// LiftProcess does the probing. With the ground off, the second call at height 40 finds nothing,
// so distance 20 and x 0 from the first hit must remain, not 40 and 5.
TEST_F(FlightModelTest, GroundProbeKeepsItsLastHit) {
  EXPECT_EQ(heli().DistanceToGround(), 0);
  PlaceAt({0, 20, 0});
  heli().LiftProcess();
  EXPECT_NEAR(heli().DistanceToGround(), 20, 1e-3);
  EXPECT_NEAR(heli().PointToGround().y, 0, 1e-3);
  Find("/Ground").SetActive(false);
  PlaceAt({5, 40, 0});
  heli().LiftProcess();
  EXPECT_NEAR(heli().DistanceToGround(), 20, 1e-3);
  EXPECT_NEAR(heli().PointToGround().x, 0, 1e-3);
}

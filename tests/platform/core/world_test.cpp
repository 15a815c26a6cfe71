/*
 * Checks that the state reached through static calls belongs to a World: making one gives a fresh
 * clock, preferences, selection values and random sequence, and ending it brings back the world
 * that was current before. Dirty changes that state and runs frames, and ExpectFresh asserts the
 * defaults inside a newly made world. The tests make worlds by scope or by unique_ptr, so the
 * order in which they are built and destroyed is part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "TestTypes.h"
#include "frontend/LevelSelection.h"
#include "frontend/VehicleSelection.h"
#include "mission/GameManger.h"
#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }  // the bare manager warns about its lists
  // gtest runs this even when an ASSERT has ended the test body early, so the echo comes back on
  // either way.
  void TearDown() override { Log::SetEcho(true); }
};

// Leaves a mark on everything a world keeps, through the game's own static entry points.
void Dirty(Runtime& rt, GameManger*& manager) {
  GameObject* o = rt.scene().CreateObject("Manager");
  // Handed back through the reference so that the caller can later compare GameManger::instance
  // with this exact object.
  manager = o->AddComponent<GameManger>();
  GameManger::instance = manager;
  LevelSelection::LevelNo = 3;
  VehicleSelection::_index = 2;
  PlayerPrefs::SetInt("Coins", 40);
  Time::SetTimeScale(0.5f);
  Screen::SetSize(640, 480);
  Input::S().keys.set(static_cast<size_t>(Key::Space));
  // Ten frames move the clock and the frame count off zero; at a time scale of 0.5 the clock still
  // advances.
  for (int i = 0; i < 10; ++i) rt.Frame(1.0 / 60);
}

// Call this before a Runtime is made in the new world, because the last check wants
// Runtime::Instance() to be null. The defaults differ from Dirty's values, such as width 1920
// against 640 and LevelNo 0 against 3, so a value that leaks across fails here.
void ExpectFresh() {
  EXPECT_EQ(Time::time(), 0);
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(GameManger::instance);
  EXPECT_EQ(LevelSelection::LevelNo, 0);
  EXPECT_EQ(VehicleSelection::_index, 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_EQ(Runtime::Instance(), nullptr);
}

TEST_F(WorldTest, ANewWorldStartsFromNothingAndTheOneBeforeComesBackUntouched) {
  Runtime rt;
  GameManger* manager = nullptr;
  Dirty(rt, manager);
  const double time = Time::time();
  {
    World inner;
    ExpectFresh();
    LevelSelection::LevelNo = 1;  // the inner world's own
    // Declared after the world, so it is destroyed first, while its own world still exists.
    Runtime innerRt;
    innerRt.Frame(1.0 / 60);
  }
  // Compared exactly: the inner frame must not have moved the outer clock at all.
  EXPECT_EQ(Time::time(), time);
  EXPECT_EQ(GameManger::instance.Get(), manager);
  EXPECT_EQ(LevelSelection::LevelNo, 3);
  EXPECT_EQ(VehicleSelection::_index, 2);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 40);
  EXPECT_EQ(Runtime::Instance(), &rt);
}

TEST_F(WorldTest, TwoWorldsOneAfterTheOtherShareNothing) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto world = std::make_unique<World>();
    ExpectFresh();
    Runtime rt;
    GameManger* manager = nullptr;
    Dirty(rt, manager);
    // Shows that the frames ran on this world's clock, so the zero time expected in the next round
    // means something.
    EXPECT_GT(Time::time(), 0);
  }
}

// A holder replaced by assignment makes the new world before the old one ends.
TEST_F(WorldTest, AWorldEndedBeforeALaterOneLeavesTheChainWhole) {
  World* outer = World::CurrentOrNull();
  auto first = std::make_unique<World>();
  LevelSelection::LevelNo = 1;
  auto second = std::make_unique<World>();
  // Ends the middle of the chain outer, first, second. The second world must now lead back to
  // outer, or ending it below would make a destroyed world current.
  first.reset();
  EXPECT_EQ(World::CurrentOrNull(), second.get()) << "the later world stays current";
  EXPECT_EQ(LevelSelection::LevelNo, 0);
  second.reset();
  EXPECT_EQ(World::CurrentOrNull(), outer) << "and the one before both comes back";
  LevelSelection::LevelNo = 2;  // a live world, not the ended one
  EXPECT_EQ(LevelSelection::LevelNo, 2);
}

TEST_F(WorldTest, EveryWorldRegistersTheSelectionValuesAndSetsThemByName) {
  for (int round = 0; round < 2; ++round) {
    World world;
    EXPECT_EQ(ProcessValues::All().count("LevelSelection.LevelNo"), 1u);
    // Set answers with an empty string on success and with the message otherwise; a refused value
    // leaves the variable as it was.
    EXPECT_EQ(ProcessValues::Set("LevelSelection.LevelNo", "4"), "");
    EXPECT_EQ(LevelSelection::LevelNo, 4);
    EXPECT_EQ(ProcessValues::Set("VehicleSelection._index", "x"),
              "VehicleSelection._index: \"x\" is not a whole number");
    EXPECT_EQ(VehicleSelection::_index, 0);
  }
}

TEST_F(WorldTest, TheRandomSequenceStartsOverInANewWorld) {
  const int first = Random::Range(0, 1 << 30);
  // Moves the outer generator on, so the equal number below has to come from a sequence of the new
  // world's own. The wide range of 2^30 makes a match by chance very unlikely.
  Random::Range(0, 10);
  World world;
  EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

TEST_F(WorldTest, EveryWorldKnowsTheModulesTypesByName) {
  for (const char* name : {"Transform", "Rigidbody", "Button", "AudioSource", "Camera", "NavMeshAgent",
                           "LevelSelection", "GameManger", "HelicopterController", "GunController"})
    EXPECT_NE(TypeInfo::Find(name), nullptr) << name;
  EXPECT_EQ(TypeInfo::Find("Nothing"), nullptr);
}

TEST_F(WorldTest, ATypeNameGivenTwiceStopsTheStartUpAndNoWorldIsMade) {
  TypeRegistry types;
  types.Add<Transform>();
  EXPECT_THROW(types.Add<Transform>(), std::logic_error);
  EXPECT_EQ(types.All().size(), 1u);

  World& before = World::Current();
  // The start-up function runs while a World is being constructed, so an exception from it leaves
  // the constructor and no World object comes to exist.
  World::SetStartUp([](World& w) {
    RegisterModulesAndTestTypes(w);
    w.types().Add<GameManger>();  // a second module registering the same class
  });
  try {
    World world;
    ADD_FAILURE() << "a duplicate type name made a world";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "two component types are named \"GameManger\"");
  }
  // Must be put back before any other test makes a world, since the function set above would make
  // each new one throw.
  World::SetStartUp(RegisterModulesAndTestTypes);
  EXPECT_EQ(&World::Current(), &before);
}

TEST_F(WorldTest, APlatformRunsInItsOwnWorld) {
  LevelSelection::LevelNo = 2;
  {
    Platform platform;
    EXPECT_EQ(&World::Current(), &platform.world());
    EXPECT_EQ(LevelSelection::LevelNo, 0);
    EXPECT_EQ(Runtime::Instance(), &platform.runtime());
  }
  EXPECT_EQ(LevelSelection::LevelNo, 2);
}
}  // namespace

// The radar as scene data gives it: the icon table is a list of rows, and the dump shows what
// the radar keeps per object.
#include <gtest/gtest.h>

#include "combat/RadarSystem.h"
#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Dump.h"

namespace {
// Scenes are looked up under the test fixtures, where both Radar and BadRadar are found by name.
PlatformConfig Fixtures() {
  PlatformConfig c;
  c.assetsDir = std::string(ROTORHAWK_TEST_FIXTURES) + "/combat/fixtures/assets";
  return c;
}

class RadarSceneTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process. Clearing it makes the counts start at zero, and also
  // drops lines written while the platform member was being built, which happens before SetUp.
  void SetUp() override {
    Log::Clear();
    Log::SetEcho(false);
  }
  void TearDown() override { Log::SetEcho(true); }
  Platform platform{Fixtures()};
  // Refers into platform and so has to be declared after it.
  Runtime& rt = platform.runtime();
};

TEST_F(RadarSceneTest, TheIconTableLoadsAsRowsAndTheDumpShowsEveryRegisteredObject) {
  ASSERT_TRUE(rt.LoadSceneNow("Radar")) << (Log::Lines().empty() ? "" : Log::Lines().back());
  GameObject* camera = rt.scene().FindByPath("/Overlay/RadarGroup/RadarCamera");
  ASSERT_NE(camera, nullptr);
  RadarSystem* radar = camera->GetComponent<RadarSystem>();
  ASSERT_NE(radar, nullptr);
  ASSERT_EQ(radar->RadarTypeInfo.size(), 3u);
  EXPECT_EQ(radar->RadarTypeInfo[1].Type, RadarTargetType::Enemy);
  EXPECT_EQ(radar->RadarTypeInfo[2].Type, RadarTargetType::Collactable_Gas);
  // Gives the radar time to register both objects and to draw them.
  for (int i = 0; i < 3; ++i) rt.Frame(0.02);

  const auto doc = Dump::Document(rt.scene());
  nlohmann::ordered_json fields;
  for (const auto& o : doc["objects"])
    if (o["path"] == "/Overlay/RadarGroup/RadarCamera")
      for (const auto& c : o["components"])
        if (c["type"] == "RadarSystem") fields = c["fields"];
  // Stays null when no object or component matched above, which would make the lookups below
  // meaningless.
  ASSERT_FALSE(fields.is_null());
  // The kind is dumped by name, and an icon without a sprite as null.
  EXPECT_EQ(fields["RadarTypeInfo"][1], (nlohmann::ordered_json{{"Type", "Enemy"}, {"Icon", nullptr}}));
  ASSERT_EQ(fields["TargetList"].size(), 2u);
  EXPECT_EQ(fields["TargetList"][0]["Object"], "/Tank");
  EXPECT_EQ(fields["TargetList"][0]["TargetMap"]["TargetPoint"], "/Overlay/RadarGroup/Icons/RadarIcon");
  // Both icons are copies with the same name under one parent, so the path of the second carries
  // an index.
  EXPECT_EQ(fields["TargetList"][1]["TargetMap"]["TargetPoint"], "/Overlay/RadarGroup/Icons/RadarIcon[1]");
  // The tank is within reach, the rock 60 away is not.
  ASSERT_EQ(radar->TargetList.size(), 2u);
  EXPECT_TRUE(radar->TargetList[0].Map.TargetPoint->activeSelf());
  EXPECT_FALSE(radar->TargetList[1].Map.TargetPoint->activeSelf());
}

TEST_F(RadarSceneTest, AnUnknownFieldInARowIsNamedWithItsPlace) {
  EXPECT_FALSE(rt.LoadSceneNow("BadRadar"));
  // The path counts from 0: the second root object, its first child, that child's first child, the
  // second component, the second row. One bad field makes the whole load return false.
  EXPECT_EQ(Log::Count("/objects/1/children/0/children/0/components/1/fields/RadarTypeInfo/1/Colour: unknown field \"Colour\""), 1)
      << (Log::Lines().empty() ? "" : Log::Lines().back());
}
}  // namespace

/*
 * Builds a radar by hand over a helicopter at height 40 and checks how tracked objects become
 * icons. A RadarItem registers its object during a frame, which adds an entry to TargetList and an
 * icon copied from RadarPoint under Root. A physics step then places the icons and shows or hides
 * them by distance from the player. The first step comes before Start, so tests that look at a
 * drawn radar usually wait for two. Screen size, player settings and the Instance pointers are
 * shared state that several tests set on purpose.
 */
#include "combat/CombatFixture.h"
#include "flight/HelicopterSystemManager.h"
#include "platform/core/Screen.h"
#include "platform/data/PlayerSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "TestTypes.h"

// An icon that registers one more object when it is first shown: the list grows mid-draw.
class RegisterOnShow : public Behaviour {
  COMPONENT(RegisterOnShow)
 public:
  // The icon template is inactive, so this first runs when a draw shows the icon, while the radar
  // is walking its list. A Latecomer's own icon carries this component too, so the list can grow
  // again on a later draw.
  void OnEnable() override {
    if (RadarSystem::Instance) RadarSystem::Instance->AddTarget(GameObject::Create("Latecomer"), RadarTargetType::Rock);
  }
};
REFLECT(RegisterOnShow, Behaviour) {}
TEST_TYPE(RegisterOnShow);

namespace {
class RadarTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Fixed, because the viewport is a pixel size divided by the screen size.
    Screen::SetSize(1920, 1080);
    heli = Helicopter({0, 40, 0});
    GameObject* group = GameObject::Create("RadarGroup");
    GameObject* o = GameObject::Create("RadarCamera", group->transform());
    // Inactive until all its fields are set, so that the radar wakes fully configured.
    o->SetActive(false);
    camera = o->AddComponent<Camera>();
    radar = o->AddComponent<RadarSystem>();
    radar->RadarDistance = 100;
    radar->PlayerTarget = heli->transform();
    GameObject* back = GameObject::Create("Background", group->transform());
    back->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    radar->Background = back->AddComponent<Image>();
    radar->PlayerView = GameObject::Create("View", group->transform())->transform();
    radar->Root = GameObject::Create("Icons", group->transform())->transform();
    radar->RadarPoint = IconTemplate(false);
    // Row 0 doubles as the fallback for kinds that have no row. It has no icon name and row 1 has
    // one, which lets a test tell which row was used.
    radar->RadarTypeInfo = {{RadarTargetType::Building, {}}, {RadarTargetType::Enemy, {}}};
    radar->RadarTypeInfo[1].Icon.name = "enemy-icon";
    o->SetActive(true);
  }
  // The root is inactive, so a new icon stays hidden until a draw finds its object within reach.
  TemplateRef IconTemplate(bool registering) {
    auto t = std::make_shared<Template>("Icon");
    GameObject* root = t->CreateObject("Icon");
    root->SetActive(false);
    root->AddComponent<RectTransform>();
    root->AddComponent<Image>();
    if (registering) root->AddComponent<RegisterOnShow>();
    return {"Icon", t};
  }
  // The item does not register at once: run a frame before asking for the icon, or IconOf returns
  // null.
  GameObject* Tracked(const std::string& name, Vector3 at, RadarTargetType type = RadarTargetType::Rock) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(at);
    o->AddComponent<RadarItem>()->TargetType = type;
    return o;
  }
  GameObject* IconOf(const GameObject* o) {
    for (RadarEntry& e : radar->TargetList)
      if (e.Object.Get() == o) return e.Map.TargetPoint.Get();
    return nullptr;
  }
  HelicopterController* heli = nullptr;
  Camera* camera = nullptr;
  RadarSystem* radar = nullptr;
};

TEST_F(RadarTest, ReachIsAboutAThirdOfTheRadarDistanceWhateverTheHeights) {
  struct Case {
    Vector3 at;
    bool shown;
  };
  // With a RadarDistance of 100 the limit lies between 30 and 33, measured on the ground plane.
  // The second object is 260 above the helicopter and still shown; the third is about 29.7 away
  // across both axes. The last one, straight below, is drawn last, and the position checks at the
  // end rely on that.
  const Case cases[] = {{{30, 0, 0}, true},   {{0, 300, 30}, true}, {{-21, -50, 21}, true},
                        {{33, 0, 0}, false},  {{0, 40, -33}, false}, {{0, 0, 0}, true}};
  std::vector<GameObject*> objects;
  for (const Case& c : cases) objects.push_back(Tracked("Thing", c.at));
  Steps(2);
  ASSERT_EQ(radar->TargetList.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    GameObject* icon = IconOf(objects[i]);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->activeSelf(), cases[i].shown);
    EXPECT_EQ(icon->transform()->parent(), radar->Root.Get());
    EXPECT_EQ(icon->transform()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
  }
  // Straight below the radar: the middle of the 200-pixel square, less the background width.
  EXPECT_THAT(IconOf(objects[5])->transform()->localPosition(), Near3(Vector3(-50, -50, 0), 1e-3f));
  // The radar ends up above the last object drawn, looking straight down along the heading.
  EXPECT_THAT(radar->transform()->position(), Near3(Vector3(0, 100, 0), 1e-4f));
  EXPECT_THAT(radar->transform()->forward(), Near3(Vector3(0, -1, 0), 1e-5f));
}

TEST_F(RadarTest, TheViewportIsA200PixelSquareInTheLowerLeftAndTheViewIndicatorTurns) {
  // The camera looks 30 degrees round and the helicopter heads 10, so the indicator has to show
  // the difference of 20.
  GameObject* view = GameObject::Create("PlayerCamera");
  view->transform()->SetEulerAngles({0, 30, 0});
  radar->PlayerCamera = view->transform();
  heli->transform()->SetEulerAngles({0, 10, 0});
  Steps(2);  // the first frame's physics step comes before every Start
  const ViewportRect r = camera->rect();
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  // 200 / 1920 = 0.1042 across and 200 / 1080 = 0.1852 up.
  EXPECT_NEAR(r.width, 0.1042f, 1e-4f);
  EXPECT_NEAR(r.height, 0.1852f, 1e-4f);
  EXPECT_NEAR(radar->transform()->eulerAngles().y, 10, 1e-3f);
  // 20 degrees about -z.
  EXPECT_THAT(radar->PlayerView->localRotation() * Vector3::Up(),
              Near3(Vector3(std::sin(20 * Mathf::Deg2Rad), std::cos(20 * Mathf::Deg2Rad), 0), 1e-5f));
}

TEST_F(RadarTest, RegistrationKeepsTheFirstKindAndIconsComeFromTheTable) {
  GameObject* tank = Tracked("Tank", {5, 0, 0}, RadarTargetType::Enemy);
  // A second item on the same object neither adds an entry nor changes the kind. Building would
  // have picked row 0, whose icon name is empty.
  tank->AddComponent<RadarItem>()->TargetType = RadarTargetType::Building;
  GameObject* rock = Tracked("Rock", {6, 0, 0}, RadarTargetType::Rock);  // no row: row 0
  Frames(1);
  ASSERT_EQ(radar->TargetList.size(), 2u);
  EXPECT_EQ(IconOf(tank)->GetComponent<Image>()->sprite.name, "enemy-icon");
  EXPECT_EQ(IconOf(rock)->GetComponent<Image>()->sprite.name, "");
  EXPECT_FALSE(IconOf(tank)->activeSelf()) << "as the template until the next draw";
  // Both overloads take null and leave the list alone; the cast picks the one for items.
  radar->AddTarget(nullptr, RadarTargetType::Rock);
  radar->AddTarget(static_cast<RadarItem*>(nullptr));
  EXPECT_EQ(radar->TargetList.size(), 2u);
}

TEST_F(RadarTest, RemovalHidesTheIconAndDestroyedObjectsKeepTheirs) {
  GameObject* a = Tracked("A", {5, 0, 0});
  GameObject* b = Tracked("B", {0, 0, 5});
  Steps(2);
  GameObject* iconA = IconOf(a);
  GameObject* iconB = IconOf(b);
  ASSERT_TRUE(iconA->activeSelf() && iconB->activeSelf());

  // Removing an object that was never registered, or null, changes nothing.
  radar->RemoveTarget(GameObject::Create("Stranger"));
  radar->RemoveTarget(nullptr);
  EXPECT_EQ(radar->TargetList.size(), 2u);

  radar->RemoveTarget(a);
  EXPECT_EQ(radar->TargetList.size(), 1u);
  EXPECT_FALSE(iconA->activeSelf());
  EXPECT_TRUE(iconA->IsAlive()) << "hidden, not destroyed";

  // Destroying is not removing: the entry and its icon stay as they were last drawn. The
  // helicopter is moved far away so that an icon still being updated would give itself away by
  // hiding or shifting.
  const Vector3 placed = iconB->transform()->localPosition();
  GameObject::Destroy(b);
  heli->transform()->SetPosition({500, 40, 0});  // it would now be out of reach
  Steps(2);
  EXPECT_TRUE(iconB->activeSelf());
  EXPECT_EQ(iconB->transform()->localPosition(), placed);
}

TEST_F(RadarTest, WithoutAPlayerNothingMovesAndSetPlayerShowsTheGroup) {
  GameObject* a = Tracked("A", {5, 0, 0});
  radar->PlayerTarget = nullptr;
  // Both have to be cleared, since a radar without a target takes the helicopter in flight.
  HelicopterController::Instance = nullptr;  // no helicopter flying either
  const ViewportRect before = camera->rect();
  Steps(3);
  EXPECT_EQ(camera->rect(), before);
  EXPECT_FALSE(IconOf(a)->activeSelf());
  EXPECT_EQ(radar->transform()->position(), Vector3());

  GameObject* group = radar->transform()->parent()->gameObject();
  // The radar sits inside the group it hides, so it gets no draws of its own until SetPlayer is
  // called from outside and shows the group again.
  radar->DeletePlayer(nullptr);
  EXPECT_FALSE(group->activeSelf());
  radar->SetPlayer(heli->transform());
  EXPECT_TRUE(group->activeSelf());
  // One step is enough here, as Start has already run.
  Steps(1);
  EXPECT_TRUE(IconOf(a)->activeSelf());
}

TEST_F(RadarTest, WithoutAGivenPlayerItFollowsTheFlyingHelicopter) {
  GameObject* a = Tracked("A", {5, 0, 0});
  radar->PlayerTarget = nullptr;
  HelicopterController* flown = Helicopter({200, 40, 0});  // the latest to wake is the flown one
  flown->transform()->SetEulerAngles({0, 25, 0});
  Steps(2);
  // The helicopter that was found is stored in PlayerTarget, and heading and distances are then
  // taken from it: A is 195 away along x, while B below is 5 away.
  EXPECT_EQ(radar->PlayerTarget.Get(), flown->transform());
  EXPECT_NEAR(radar->transform()->eulerAngles().y, 25, 1e-3f);
  EXPECT_FALSE(IconOf(a)->activeSelf()) << "out of reach of the flown helicopter";
  GameObject* b = Tracked("B", {205, 0, 0});
  Steps(2);
  EXPECT_TRUE(IconOf(b)->activeSelf());
}

TEST_F(RadarTest, TheCameraComesFromTheFlightSetUpWhenNotGiven) {
  GameObject* settingsObject = GameObject::Create("Settings");
  settingsObject->SetActive(false);
  auto* settings = settingsObject->AddComponent<HelicopterSystemManager>();
  settings->cameraType = CameraType::Outdoor_TPS;
  // Two different cameras, so that picking the wrong one for the camera type would show.
  settings->cameraFPS = GameObject::Create("FPS");
  settings->cameraTPS = GameObject::Create("TPS");
  settingsObject->SetActive(true);
  Frames(1);
  EXPECT_EQ(radar->PlayerCamera.Get(), settings->cameraTPS->transform());
}

TEST_F(RadarTest, AnEmptyIconTableOrAListGrowingMidDrawIsLoggedOnceAndSkipped) {
  // Emptied before the first frame, because icons are looked up in the table as objects register.
  radar->RadarTypeInfo.clear();
  radar->RadarPoint = IconTemplate(true);
  Tracked("A", {5, 0, 0});
  Tracked("B", {6, 0, 0});
  Frames(1);
  EXPECT_EQ(radar->TargetList.size(), 2u);
  Steps(3);
  // A lower bound, since each further draw may show a Latecomer's icon and add another. The two
  // messages below still appear once each, however many registrations and draws run into them.
  EXPECT_GE(radar->TargetList.size(), 3u);
  EXPECT_EQ(Log::Count("icon table has no rows"), 1);
  EXPECT_EQ(Log::Count("target list changed while it was drawn"), 1);
}
TEST_F(RadarTest, TheColourBlindSafePaletteGivesEveryKindItsOwnShapeAndColourAndSwitchesBack) {
  const RadarTargetType kinds[] = {RadarTargetType::Rock, RadarTargetType::Building, RadarTargetType::Collactable_Ammo,
                                   RadarTargetType::Collactable_Gas, RadarTargetType::Enemy};
  std::vector<GameObject*> tracked;
  // All at the same spot, so that their icons can differ by kind alone.
  for (RadarTargetType k : kinds) tracked.push_back(Tracked("T" + std::to_string(static_cast<int>(k)), {5, 0, 0}, k));
  Frames(2);
  // Taken from a live icon and kept, as the same look must come back when the palette is switched
  // off.
  const RadarMark standard = RadarMark::Of(*IconOf(tracked[0]));
  // Colour and size must match exactly; the turn is allowed a small rounding error.
  auto same = [](const RadarMark& a, const RadarMark& b) {
    return a.color == b.color && a.size.x == b.size.x && a.size.y == b.size.y && std::fabs(a.turn - b.turn) < 1e-3f;
  };
  for (GameObject* o : tracked) EXPECT_TRUE(same(RadarMark::Of(*IconOf(o)), standard)) << "standard: the template's look";

  SettingsValues safe;
  safe.accessibility.radarPalette = RadarPalette::ColourBlindSafe;
  PlayerSettings::Set(safe);
  // A change of palette reaches icons that already exist on the next frame, without registering
  // anything again.
  Frames(1);
  for (size_t i = 0; i < tracked.size(); ++i) {
    const RadarMark a = RadarMark::Of(*IconOf(tracked[i]));
    EXPECT_TRUE(same(a, RadarMarks::ColourBlindSafe(kinds[i]))) << i;
    // Compares each pair once, ten pairs for five kinds.
    for (size_t j = 0; j < i; ++j) {
      const RadarMark b = RadarMark::Of(*IconOf(tracked[j]));
      // Shape means size and turn together, so two kinds may share a size as long as one is
      // turned. Colour is checked separately, which makes each kind recognisable by either one
      // alone.
      EXPECT_FALSE(a.size.x == b.size.x && a.size.y == b.size.y && std::fabs(a.turn - b.turn) < 1e-3f) << i << " and " << j << ": same shape";
      EXPECT_FALSE(a.color == b.color) << i << " and " << j << ": same colour";
    }
  }
  // Registered while the safe palette is on: painted at once.
  GameObject* late = Tracked("Late", {5, 0, 0}, RadarTargetType::Enemy);
  Frames(1);
  EXPECT_TRUE(same(RadarMark::Of(*IconOf(late)), RadarMarks::ColourBlindSafe(RadarTargetType::Enemy)));

  // Default settings bring the standard palette back.
  PlayerSettings::Set(SettingsValues{});
  Frames(1);
  for (GameObject* o : tracked) EXPECT_TRUE(same(RadarMark::Of(*IconOf(o)), standard)) << "back to the standard look";
  // Leaves no changed settings behind for the tests that follow.
  PlayerSettings::Open({});
}

}  // namespace

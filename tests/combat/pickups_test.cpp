/*
 * Checks what a pickup does to the gun's ammunition, the fuel tank, the HUD texts and the radar
 * list when something enters its trigger. The fixture hangs a fuel tank with its own speaker on a
 * helicopter that carries a gun. The tests then make pickups and hand a collider straight to
 * OnTriggerEnter, except for the last one, which moves the helicopter and lets physics make the
 * call. A collected pickup is destroyed, so a Ref to its object tells whether it was consumed.
 */
#include "combat/CombatFixture.h"

namespace {
class PickupTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    Canvas();
    heli = Helicopter();
    gun = Gun(heli);
    GameObject* t = GameObject::Create("Tank", heli->transform());
    // Kept inactive while it is put together, so that the components wake with the speaker and
    // playOnAwake already set.
    t->SetActive(false);
    tank = t->AddComponent<Gasoline>();
    auto* speaker = t->AddComponent<AudioSource>();
    speaker->playOnAwake = false;
    tank->audioSource_Gasoline = speaker;
    t->SetActive(true);
    Frames(1);
  }
  // Kind, amount and clip are filled in before activation. The returned pointer must not be used
  // once the pickup has been collected, so tests that go on take a Ref first.
  CollactableScript* Pickup(CollactableType type, int amount, Vector3 at = {0, 0, 10}) {
    GameObject* o = GameObject::Create("Pickup");
    o->transform()->SetPosition(at);
    o->SetActive(false);
    o->AddComponent<BoxCollider>()->SetTrigger(true);
    auto* p = o->AddComponent<CollactableScript>();
    p->collactableType = type;
    p->Amount = amount;
    p->audioClip.asset = Clip();
    o->SetActive(true);
    return p;
  }
  Collider& Hull() { return *heli->transform()->Find("Hull")->gameObject()->GetComponent<Collider>(); }

  HelicopterController* heli = nullptr;
  GunController* gun = nullptr;
  Gasoline* tank = nullptr;
};

TEST_F(PickupTest, EachKindRefillsItsSystemPlaysItsSoundAndIsGone) {
  struct Case {
    CollactableType type;
    int amount;
    int rounds, missiles;
    float fuel;
  };
  tank->CurrentFuel = 80;  // lacks 20
  // The rows build on each other, starting from 240 rounds and 20 missiles: 240 + 50 = 290, then
  // 20 + 3 = 23. The fuel row offers 50 to a tank at 80 and ends at 100, not 130.
  const Case cases[] = {
      {CollactableType::AmmoMachinegun, 50, 290, 20, 80},
      {CollactableType::AmmoMissile, 3, 290, 23, 80},
      {CollactableType::Gasoline, 50, 290, 23, 100},  // capped at the capacity
      {CollactableType::AmmoMissile, 0, 290, 23, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.amount);
    // Back to white on each pass, or the green left by the second row would let the last row pass
    // without a new flash of colour.
    roundsText().color = missilesText().color = Color::White();
    CollactableScript* p = Pickup(c.type, c.amount);
    Ref<GameObject> pickup = p->gameObject();
    const int voices = audio.voicesInUse();
    p->OnTriggerEnter(Hull());
    EXPECT_FALSE(pickup);
    EXPECT_EQ(gun->Ammo_Machinegun, c.rounds);
    EXPECT_EQ(gun->Ammo_Missile, c.missiles);
    EXPECT_FLOAT_EQ(tank->CurrentFuel, c.fuel);
    // The sound takes a voice of its own that is still held after the pickup's object is gone.
    EXPECT_EQ(audio.voicesInUse(), voices + 1);
    if (c.type == CollactableType::AmmoMissile) {
      EXPECT_EQ(missilesText().text, std::to_string(c.missiles));
      EXPECT_EQ(missilesText().color, Color::Green()) << "also for an amount of 0";
    }
  }
}

TEST_F(PickupTest, OnlyTheHelicopterCollectsAndAnUnknownKindIsStillConsumed) {
  CollactableScript* p = Pickup(CollactableType::AmmoMissile, 5);
  Ref<GameObject> pickup = p->gameObject();
  // One pickup meets all three tags in turn, so it has to survive each of them.
  for (const char* tag : {"Player", "Enemy", "Untagged"}) {
    GameObject* o = GameObject::Create(tag);
    o->SetTag(tag);
    p->OnTriggerEnter(*o->AddComponent<BoxCollider>());
  }
  EXPECT_TRUE(pickup);
  EXPECT_EQ(gun->Ammo_Missile, 20);

  p->collactableType = static_cast<CollactableType>(7);
  p->OnTriggerEnter(Hull());
  EXPECT_FALSE(pickup);
  EXPECT_EQ(gun->Ammo_Missile, 20);
}

TEST_F(PickupTest, FlyingThroughCollectsOnceAndTheRadarIconStays) {
  RadarSystem* radar = GameObject::Create("Radar")->AddComponent<RadarSystem>();
  auto icon = Effect("Icon");
  radar->RadarPoint = icon;
  CollactableScript* p = Pickup(CollactableType::AmmoMachinegun, 10, {0, 0, 3});
  p->gameObject()->AddComponent<RadarItem>()->TargetType = RadarTargetType::Collactable_Ammo;
  Frames(1);
  ASSERT_EQ(radar->TargetList.size(), 1u);
  // The helicopter's hull sweeps through the trigger (a kinematic body moved by code).
  auto* body = heli->gameObject()->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  for (int i = 0; i < 10; ++i) {
    heli->transform()->SetPosition({0, 0, 0.5f * static_cast<float>(i)});
    Steps(1);
  }
  // 240 + 10. A second collection on a later step of the sweep would give 260.
  EXPECT_EQ(gun->Ammo_Machinegun, 250);
  EXPECT_EQ(radar->TargetList.size(), 1u) << "a collected pickup keeps its entry";
  EXPECT_FALSE(radar->TargetList[0].Object);
}
}  // namespace

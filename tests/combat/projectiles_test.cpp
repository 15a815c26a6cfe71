/*
 * Drives bullet and missile collision hooks and checks what a hit leaves behind: flashes, damage,
 * freed bodies and timed removals. Helpers build the targets and spawn projectiles from templates
 * kept in the fixture. Most tests then hand a made-up contact straight to OnCollisionEnter and
 * read the results before a frame runs, so the outcome does not depend on physics finding the
 * contact; one test goes through the gun and real physics steps instead. Checks on delayed removal
 * let time run to either side of the limit.
 */
#include "combat/CombatFixture.h"
#include "platform/data/PlayerSettings.h"
#include "platform/render/ParticleSystem.h"

namespace {
class ProjectileTest : public CombatTest {
 protected:
  // A hook call as physics delivers it: the other collider, its object and tag.
  static Collision Hit(Collider* other) {
    Collision c;
    c.collider = other;
    c.gameObject = other->gameObject();
    c.rigidbody = other->attachedRigidbody();
    c.tag = other->gameObject()->tag();
    return c;
  }
  // With `body` the object gets a kinematic body without gravity, the held state of a breakable,
  // so a later test can see it being knocked loose.
  GameObject* Thing(const std::string& name, const std::string& tag, Vector3 at, bool body = false) {
    GameObject* o = GameObject::Create(name);
    o->SetTag(tag);
    o->transform()->SetPosition(at);
    o->AddComponent<BoxCollider>();
    if (body) {
      auto* b = o->AddComponent<Rigidbody>();
      b->SetKinematic(true);
      b->SetUseGravity(false);
    }
    return o;
  }
  // A unit with its own collider, as the levels have them.
  EnemyAI* Unit(const std::string& name, Vector3 at, int health = 100) {
    GameObject* o = Enemy(name, at);
    // Kept inactive while it is put together, so the unit goes live only once its health, collider
    // and pointer are set.
    o->SetActive(false);
    auto* ai = o->AddComponent<EnemyAI>();
    ai->Health = health;
    ai->MainCollider = o->AddComponent<BoxCollider>();
    ai->SpritePointer = GameObject::Create("Pointer", o->transform());
    o->SetActive(true);
    return ai;
  }
  BulletScript* SpawnBullet(Vector3 at) {
    // Projectile hands back the template's own component through `proto`. The prefab must be set
    // on it before Instantiate, because the copy is made from the template as it stands then.
    BulletScript* proto = nullptr;
    bullet = Projectile<BulletScript>("Bullet", &proto);
    proto->explosionPrefab = Effect("Flash");
    return bullet.tmpl->Instantiate(at, Quaternion::Identity())->GetComponent<BulletScript>();
  }
  MissileScript* SpawnMissile(Vector3 at, bool enemy) {
    MissileScript* proto = nullptr;
    missile = Projectile<MissileScript>("Missile", &proto);
    proto->explosionPrefab = Effect("Boom");
    proto->isEnemyMissile = enemy;
    MissileScript* m = missile.tmpl->Instantiate(at, Quaternion::Identity())->GetComponent<MissileScript>();
    // The trail hangs on this one missile and not on the template. It loops and lives in world
    // space, which lets a test tell whether its smoke goes on after the missile is gone.
    GameObject* trail = GameObject::Create("Trail", m->transform());
    auto* smoke = trail->AddComponent<ParticleSystem>();
    smoke->loop = true;
    smoke->worldSpace = true;
    m->particle_following = trail->transform();
    return m;
  }
  TemplateRef bullet, missile;
};

TEST_F(ProjectileTest, BulletsFlashAndLogAtEverythingButThePlayerAndDoNoDamage) {
  BulletScript* b = SpawnBullet({0, 0, 0});
  GameObject* player = Thing("Heli", "Player", {0, 0, 1});
  EnemyAI* enemy = Unit("Tank", {0, 0, 2});
  GameObject* rubble = Thing("Wall", "Collapsable", {0, 0, 3});  // no body

  b->OnCollisionEnter(Hit(player->GetComponent<Collider>()));
  EXPECT_FALSE(b->hited);
  EXPECT_EQ(Log::Count("Aya"), 0);
  EXPECT_EQ(Count("Flash"), 0);

  b->OnCollisionEnter(Hit(enemy->MainCollider.Get()));
  EXPECT_TRUE(b->hited);
  EXPECT_EQ(enemy->Health, 100);
  // The same bullet hits again with `hited` already true and still logs and flashes, so the flag
  // does not block later hits. Three contacts, one of them the player, give two lines and two
  // flashes.
  b->OnCollisionEnter(Hit(rubble->GetComponent<Collider>()));
  EXPECT_EQ(Log::Count("Aya"), 2);
  EXPECT_EQ(Log::Lines().back(), "Aya");
  ASSERT_EQ(Count("Flash"), 2);
  EXPECT_THAT(Find("Flash")->transform()->eulerAngles(), Near3(Vector3(270, 0, 0), 1e-3f));
  Ref<GameObject> rubbleRef = rubble;
  // Runs past the 10 seconds after which a breakable with a body is removed.
  RunFor(10.5);
  EXPECT_TRUE(rubbleRef) << "nothing to knock loose without a body";
}

TEST_F(ProjectileTest, ABulletLivesThreeSecondsWhateverItHits) {
  BulletScript* b = SpawnBullet({0, 50, 0});
  GameObject* rock = Thing("Rock", "Untagged", {0, 0, 5});
  Ref<GameObject> shot = b->gameObject();
  Frames(1);
  b->OnCollisionEnter(Hit(rock->GetComponent<Collider>()));
  // The hit comes after the first frame and neither shortens nor extends the life: still there at
  // 2.9 seconds, gone by 3.1.
  RunFor(2.9);
  EXPECT_TRUE(shot);
  RunFor(0.2);
  EXPECT_FALSE(shot);
}

TEST_F(ProjectileTest, AFiredBulletKnocksABreakableLooseWhichGoes10SecondsLater) {
  // End to end through physics: the gun fires, the bullet flies into a crate.
  Canvas();
  GunController* gun = Gun(Helicopter());
  GameObject* crate = Thing("Crate", "Collapsable", {0, 0, 8}, true);
  Ref<GameObject> crateRef = crate;
  Frames(1);
  gun->Fire_MachineGun();
  // Ten steps of 0.02 s carry a bullet at 100 per second about 20 units, enough to reach the crate
  // 8 ahead.
  Steps(10);
  EXPECT_EQ(Log::Count("Aya"), 1);
  Rigidbody* body = crate->GetComponent<Rigidbody>();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  // The contact fell somewhere within those 0.2 s, so the crate has been loose for 9.5 to 9.7 s
  // here and for 10.1 to 10.3 s after the next run, on either side of 10 wherever the hit came.
  RunFor(9.5);
  EXPECT_TRUE(crateRef);
  RunFor(0.6);
  EXPECT_FALSE(crateRef);
}

TEST_F(ProjectileTest, EnemyMissilesDetonateOnlyOnGroundOrHelicopter) {
  HelicopterController* heli = Helicopter();
  struct Case {
    const char* tag;
    bool detonates;
    float damage;
  };
  const Case cases[] = {{"Enemy", false, 0}, {"Collapsable", false, 0}, {"Untagged", false, 0},
                        {"Ground", true, 0},  {"Helicopter", true, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    heli->Health = 100;
    MissileScript* m = SpawnMissile({0, 10, 0}, true);
    // References are taken before the hook, since a detonation destroys the missile inside the
    // call.
    Ref<GameObject> self = m->gameObject();
    Ref<Transform> trail = m->particle_following;
    // The object hit is a plain box with a tag and no HelicopterController. The damage still
    // reaches `heli`, so the tag decides the hit and not the components of what was struck.
    GameObject* other = Thing(std::string("Other") + c.tag, c.tag, {0, 10, 1});
    const int booms = Count("Boom");
    m->OnCollisionEnter(Hit(other->GetComponent<Collider>()));
    EXPECT_EQ(static_cast<bool>(self), !c.detonates);
    EXPECT_EQ(Count("Boom") - booms, c.detonates ? 1 : 0);
    EXPECT_EQ(heli->Health, 100 - c.damage);
    ASSERT_TRUE(trail) << "the trail outlives the missile";
    EXPECT_EQ(trail->parent() == nullptr, c.detonates);
    const ParticleSystem* smoke = trail->gameObject()->GetComponent<ParticleSystem>();
    EXPECT_TRUE(smoke->isPlaying());
    // The system counts as playing in both cases, so only the last cycle tells them apart:
    // negative while the smoke loops on, zero or more once it has been cut off.
    EXPECT_EQ(smoke->lastEmittedCycle() >= 0, c.detonates) << "left behind, it makes no more smoke where it blew up";
  }
}

TEST_F(ProjectileTest, PlayerMissilesDamageEveryEnemyColliderWithin15Units) {
  GameObject* ground = Thing("Ground", "Ground", {0, -1, 0});
  EnemyAI* near = Unit("Near", {10, 0, 0});
  EnemyAI* twoColliders = Unit("Twin", {0, 0, 5});
  GameObject* part = GameObject::Create("Turret", twoColliders->transform());
  part->SetTag("Enemy");
  part->AddComponent<BoxCollider>();  // its object carries no EnemyAI: skipped
  BoxCollider* second = twoColliders->gameObject()->AddComponent<BoxCollider>();
  second->SetCenter({0, 0.2f, 0});
  EnemyAI* far = Unit("Far", {20, 0, 0});
  GameObject* untagged = Thing("Crate", "Untagged", {1, 0, 0});
  // Has the component but not the tag, the reverse of the turret. Damage needs both on the
  // collider's own object.
  untagged->AddComponent<EnemyAI>();

  MissileScript* m = SpawnMissile({0, 0, 0}, false);
  m->OnCollisionEnter(Hit(ground->GetComponent<Collider>()));
  EXPECT_FALSE(m->IsAlive());
  EXPECT_EQ(Count("Boom"), 1);
  // Each matching collider costs 25: Near has one and drops to 75, Twin has two and drops to 50.
  // Far, 20 units away, is out of reach.
  EXPECT_EQ(near->Health, 75);
  EXPECT_EQ(twoColliders->Health, 50) << "area damage counts per collider";
  EXPECT_EQ(far->Health, 100);
  EXPECT_EQ(untagged->GetComponent<EnemyAI>()->Health, 100);

  // A direct hit works the same way.
  MissileScript* m2 = SpawnMissile({10, 0, 1}, false);
  m2->OnCollisionEnter(Hit(near->MainCollider.Get()));
  // The unit struck is also inside the blast, yet loses 25 just once, from 75 to 50: a direct hit
  // adds nothing extra.
  EXPECT_EQ(near->Health, 50);
}

TEST_F(ProjectileTest, PlayerMissilesOnBreakablesReleaseBodiesAndDamageNobody) {
  GameObject* wall = Thing("Wall", "Collapsable", {0, 0, 1}, true);
  EnemyAI* enemy = Unit("Tank", {5, 0, 0});
  Rigidbody* enemyBody = enemy->gameObject()->AddComponent<Rigidbody>();
  enemyBody->SetKinematic(true);
  GameObject* distant = Thing("Distant", "Collapsable", {0, 0, 30}, true);
  MissileScript* m = SpawnMissile({0, 0, 0}, false);
  Ref<GameObject> trail = Find("Trail");

  m->OnCollisionEnter(Hit(wall->GetComponent<Collider>()));
  EXPECT_FALSE(m->IsAlive());
  EXPECT_FALSE(trail) << "the trail goes with the missile on this path";
  EXPECT_EQ(enemy->Health, 100);
  // Releasing goes by body and distance, not by tag: the enemy 5 units away is freed and later
  // removed like the wall, though its health is untouched.
  EXPECT_FALSE(enemyBody->isKinematic());
  EXPECT_FALSE(wall->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(distant->GetComponent<Rigidbody>()->isKinematic());
  Ref<GameObject> wallRef = wall, enemyRef = enemy->gameObject(), distantRef = distant;
  RunFor(10.1);
  EXPECT_FALSE(wallRef);
  EXPECT_FALSE(enemyRef);
  EXPECT_TRUE(distantRef);

  // Anything else: it flies on.
  MissileScript* m2 = SpawnMissile({0, 0, 0}, false);
  m2->OnCollisionEnter(Hit(Thing("Heli", "Helicopter", {0, 0, 1})->GetComponent<Collider>()));
  EXPECT_TRUE(m2->IsAlive());
}
TEST_F(ProjectileTest, EnemyMissileDamageFollowsTheDifficultyAndNormalIsTheLevelDatas) {
  HelicopterController* heli = Helicopter();
  // The base of 25 is scaled and then rounded to a whole number, halves going up: 12.5 becomes 13
  // and 37.5 becomes 38.
  const std::pair<DifficultyLevel, float> cases[] = {
      {DifficultyLevel::Easy, 13}, {DifficultyLevel::Normal, 25}, {DifficultyLevel::Hard, 38}};  // 12.5, 37.5 round up
  for (const auto& [level, damage] : cases) {
    SettingsValues v;
    v.gameplay.difficulty = level;
    PlayerSettings::Set(v);
    heli->Health = 100;
    MissileScript* m = SpawnMissile({0, 10, 0}, true);
    m->OnCollisionEnter(Hit(Thing("Hull" + std::to_string(static_cast<int>(level)), "Helicopter", {0, 10, 1})
                                ->GetComponent<Collider>()));
    EXPECT_EQ(heli->Health, 100 - damage) << static_cast<int>(level);
  }
  // The player's missiles are not the enemies': their damage never changes.
  SettingsValues hard;
  hard.gameplay.difficulty = DifficultyLevel::Hard;
  PlayerSettings::Set(hard);
  EnemyAI* unit = Unit("Target", {0, 0, 0});
  MissileScript* mine = SpawnMissile({0, 0, 0}, false);
  mine->OnCollisionEnter(Hit(Thing("Dirt", "Ground", {0, -1, 0})->GetComponent<Collider>()));
  EXPECT_EQ(unit->Health, 75);
  // Settings are shared by the whole program, so Hard must not stay in force for the next test.
  PlayerSettings::Open({});
}

}  // namespace

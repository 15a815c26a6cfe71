/*
 * Loads scenes and checks either the live objects that result or the problem lines that bad input
 * gives. Good scenes come from the fixture assets, run through rt.LoadSceneNow and are read back
 * by object path. Bad text goes through Problems, which loads it into a throwaway scene so that
 * the running one is not involved. The reflected components and the sound lookup set up at the top
 * supply the names the scene data refers to, so a renamed string there breaks data files as well
 * as code. The last test leaves scenes aside and checks the depth and size limits of JsonFile
 * directly.
 */
#include <filesystem>
#include <fstream>

#include "DataFixtures.h"
#include "platform/core/Template.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateLibrary.h"
#include "TestTypes.h"

// The strings are the names used in scene files, overrides, scripts and dumps, and they need not
// follow the C++ member names. How a member is listed decides who may write it: scene data may set
// a Field, but a State or a Property is refused with "is not set by scene data", as the cases for
// "hits" and "ratio" check.
REFLECT(Gadget, Behaviour) {
  c.Field("flag", &Gadget::flag);
  c.Field("count", &Gadget::count);
  c.Field("speed", &Gadget::speed);
  c.Field("label", &Gadget::label);
  c.Field("size", &Gadget::size);
  c.Field("offset", &Gadget::offset);
  c.Field("tint", &Gadget::tint);
  c.Field("mode", &Gadget::mode);
  c.Field("target", &Gadget::target);
  c.Field("partner", &Gadget::partner);
  c.Field("anchor", &Gadget::anchor);
  c.Field("spawn", &Gadget::spawn);
  c.Field("clip", &Gadget::clip);
  c.Field("onFire", &Gadget::onFire);
  c.Field("panels", &Gadget::panels);
  c.Field("counts", &Gadget::counts);
  c.Field("switches", &Gadget::switches);
  // State entries change while the game runs. The handlers leave their traces here, so a test can
  // see that a call arrived and with which argument.
  c.State("hits", &Gadget::hits);
  c.State("lastInt", &Gadget::lastInt);
  c.State("lastFloat", &Gadget::lastFloat);
  c.State("lastBool", &Gadget::lastBool);
  c.State("lastText", &Gadget::lastText);
  c.Property("ratio", &Gadget::ratio);
  // A handler is reached from data as "Gadget.Poke", both in onFire lists and in script steps. Its
  // parameter type decides which "arg" is accepted: SetInt refuses 1.5, and Poke refuses an
  // argument altogether.
  c.Handler("Poke", &Gadget::Poke);
  c.Handler("SetInt", &Gadget::SetInt);
  c.Handler("SetFloat", &Gadget::SetFloat);
  c.Handler("SetBool", &Gadget::SetBool);
  c.Handler("SetText", &Gadget::SetText);
  c.Handler("Fire", &Gadget::Fire);
  c.Handler("Load", &Gadget::Load);
}
TEST_TYPE(Gadget);

// A required field has two ways to fail, each with its own message: leaving "must" out is reported
// at the component, while giving it as null is reported at the field.
REFLECT(Needy, Behaviour) { c.Required("must", &Needy::must); }
TEST_TYPE(Needy);

namespace {
// The lambda is called on the spot, so the sound lookup is installed during static initialization,
// before the first test body runs. The bool exists only to give that call a place, hence
// maybe_unused.
[[maybe_unused]] const bool soundsInstalled = [] {
  AssetLibrary<FixtureSound>::kind = "sound";
  // "boom" is the one sound that exists. The null pointer for any other name is what leads to the
  // line "no sound named "hiss"" in the table of bad inputs.
  AssetLibrary<FixtureSound>::find = [](const std::string& name) -> std::shared_ptr<FixtureSound> {
    return name == "boom" ? std::make_shared<FixtureSound>(FixtureSound{name}) : nullptr;
  };
  return true;
}();

// Adds short lookups by path in the running scene and a way to load text that must not disturb it.
class LoaderTest : public DataTest {
 protected:
  GameObject* At(const std::string& path) { return rt.scene().FindByPath(path); }
  // Gives null both when the path leads nowhere and when the object has no Gadget. Tests that use
  // the result without a check rely on the fixture scene having both.
  Gadget* GadgetAt(const std::string& path) {
    GameObject* o = At(path);
    return o ? o->GetComponent<Gadget>() : nullptr;
  }
  // Loads scene text into a scratch scene; the problem lines, one per problem.
  std::vector<std::string> Problems(const std::string& text) {
    ::Problems ps;
    // The scene is local and gone on return, so only strings may leave this method, no pointers to
    // loaded objects.
    Scene scratch("scratch");
    // The text comes from memory; the path passed with it gives the "inline.json" at the front of
    // the problem lines and the folder that includes are judged against. Templates come from the
    // platform's shared library, so "Turret" is found here as well.
    bool ok = SceneLoader::LoadSceneText(text, FixtureAssets() + "/scenes/inline.json", scratch,
                                         platform.data().templates(), ps);
    std::vector<std::string> lines;
    for (const auto& p : ps) lines.push_back(p.Line());
    // Holds for each input that goes through here: the loader returns true exactly when it
    // reported nothing. A failure without a line, or a line beside a success, fails the test.
    EXPECT_EQ(ok, ps.empty());
    return lines;
  }
};

// The Values scene gives /Game a value for nearly each kind of field and leaves /Canvas mostly at
// its defaults, so one load shows both what is read and what is left alone.
TEST_F(LoaderTest, EveryKindOfValueReachesItsField) {
  ASSERT_TRUE(rt.LoadSceneNow("Values")) << Log::Count("");
  GameObject* game = At("/Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->tag(), "GameController");
  EXPECT_EQ(game->layer, 3);
  EXPECT_EQ(game->transform()->localPosition(), Vector3(1, 2, 3));
  // The angle gets a tolerance, unlike position and scale, which must match exactly.
  EXPECT_NEAR(game->transform()->localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(game->transform()->localScale(), Vector3(2, 2, 2));

  Gadget* g = game->GetComponent<Gadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->flag);
  EXPECT_EQ(g->count, -12);
  EXPECT_FLOAT_EQ(g->speed, 0.25f);
  EXPECT_EQ(g->label, "Main");
  EXPECT_EQ(g->size, Vector2(3, 4));
  EXPECT_EQ(g->offset, Vector3(0.5f, -1, 2));
  EXPECT_FLOAT_EQ(g->tint.r, 1.0f);
  // A channel of 128 out of 255 is about 0.50196. The tolerance of 1e-6 is tight enough to tell
  // that from 0.5, so scaling by 256 would fail here.
  EXPECT_NEAR(g->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(g->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(g->mode, Mode::Attack);
  EXPECT_EQ(g->counts, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(g->switches, (std::vector<bool>{true, false}));
  ASSERT_TRUE(g->clip);
  EXPECT_EQ(g->clip.Get()->name, "boom");

  // References resolve across the tree, also to objects later in the file.
  Gadget* canvas = GadgetAt("/Canvas");
  ASSERT_NE(canvas, nullptr);
  // These compare addresses, not names: a reference has to lead to the very object in the loaded
  // scene, not to an equal one.
  EXPECT_EQ(g->target.Get(), At("/Canvas/Panel"));
  EXPECT_EQ(g->partner.Get(), canvas);
  EXPECT_EQ(g->anchor.Get(), At("/Canvas/Panel")->transform());
  ASSERT_EQ(g->panels.size(), 3u);
  EXPECT_EQ(g->panels[0].Get(), At("/Canvas"));
  // An empty reference keeps its place in the list. Dropping it would leave two entries and move
  // the panel to index 1.
  EXPECT_FALSE(g->panels[1]);
  EXPECT_EQ(g->panels[2].Get(), At("/Canvas/Panel"));
  // The panel is switched off, yet the path lookup and the references above still find it.
  EXPECT_FALSE(At("/Canvas/Panel")->activeSelf());

  // Enum by integer, colour by list, enabled flag.
  EXPECT_EQ(canvas->mode, Mode::Patrol);
  EXPECT_EQ(canvas->tint, Color(0, 1, 0, 1));
  EXPECT_FALSE(canvas->enabled());

  // The event list calls each handler with its argument.
  g->Fire();
  // The event belongs to g but the traces appear on canvas, so the handlers ran on the target
  // named in the data. They ran before Fire returned, and although canvas is disabled, as checked
  // above.
  EXPECT_EQ(canvas->lastInt, 4);
  EXPECT_FLOAT_EQ(canvas->lastFloat, 2.0f);
  EXPECT_EQ(canvas->lastText, "hi");
  EXPECT_TRUE(canvas->lastBool);
  // Exactly one: Poke was called once, and the Set handlers do not count as hits.
  EXPECT_EQ(canvas->hits, 1);

  // Fields the scene does not give keep the class defaults.
  EXPECT_EQ(canvas->count, 7);
  EXPECT_FLOAT_EQ(canvas->speed, 1.5f);
  EXPECT_EQ(canvas->label, "default");
  EXPECT_EQ(canvas->size, Vector2(1, 2));
  EXPECT_FALSE(canvas->target);
  EXPECT_TRUE(canvas->onFire.empty());
}

// An included object must get a path below the place of its include, here /Menu/Hud, and be usable
// from the rest of the scene under that path.
TEST_F(LoaderTest, IncludesPlaceTheirObjectsWhereTheyStand) {
  ASSERT_TRUE(rt.LoadSceneNow("Includes"));
  GameObject* button = At("/Menu/Hud/Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetComponent<Gadget>()->label, "from include");
  // /Watcher stands outside the included part and still refers to an object inside it, so
  // references are resolved over the whole assembled tree and not file by file.
  EXPECT_EQ(GadgetAt("/Watcher")->target.Get(), button);
}

// /Left and /Right are two copies of one template. Checking each value on both sides shows that an
// override on one copy reaches neither the other copy nor the template.
TEST_F(LoaderTest, TemplateCopiesTakeOverridesAndKeepInnerReferences) {
  ASSERT_TRUE(rt.LoadSceneNow("Copies"));
  Gadget* left = GadgetAt("/Left");
  Gadget* right = GadgetAt("/Right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->count, 9);             // overridden
  EXPECT_EQ(right->count, 3);            // the template's value
  EXPECT_EQ(left->label, "turret");      // not overridden: the template's value
  // An override can also reach an object deeper in the copy. Only the left barrel changes its
  // label; the right one keeps the template's.
  EXPECT_EQ(GadgetAt("/Left/Barrel")->label, "left barrel");
  EXPECT_EQ(GadgetAt("/Right/Barrel")->label, "barrel");
  // References inside the template point inside each copy.
  EXPECT_EQ(left->target.Get(), At("/Left/Barrel/Muzzle"));
  EXPECT_EQ(right->target.Get(), At("/Right/Barrel/Muzzle"));
  EXPECT_EQ(left->partner.Get(), GadgetAt("/Left/Barrel"));
  // Overrides may point into the scene, also into another copy.
  ASSERT_EQ(left->panels.size(), 1u);
  EXPECT_EQ(left->panels[0].Get(), At("/Right/Barrel"));
  EXPECT_EQ(At("/Left")->transform()->localPosition(), Vector3(-5, 0, 0));
  EXPECT_FALSE(At("/Right")->activeSelf());
  EXPECT_NE(At("/Right/Flag"), nullptr);
  // A plain scene object may point deep into a copy by the path the copy has in the scene.
  EXPECT_EQ(GadgetAt("/Spawner")->target.Get(), At("/Left/Barrel/Muzzle"));

  // A template field holds the ready form, parsed once and shared.
  Gadget* spawner = GadgetAt("/Spawner");
  ASSERT_TRUE(spawner->spawn);
  ASSERT_TRUE(left->spawn);
  ::Problems none;
  // Compares pointers: asking the library again must hand back the same template object the field
  // already holds. A second parse would give an equal template at another address.
  EXPECT_EQ(spawner->spawn.tmpl, platform.data().templates().Get("Turret", none));
  // The template's own objects can be read without making a copy first.
  EXPECT_EQ(left->spawn.tmpl->root()->GetComponent<Gadget>()->speed, 40);

  GameObject* copy = spawner->spawn.tmpl->Instantiate({0, 0, 9}, Quaternion::Identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->position(), Vector3(0, 0, 9));
  // Walks down from the new copy itself, child and then grandchild, to reach its own muzzle. A
  // reference still pointing into the template, or into /Left, would be a different address and
  // fail.
  EXPECT_EQ(copy->GetComponent<Gadget>()->target.Get(),
            copy->transform()->GetChild(0)->GetChild(0)->gameObject());
}

// A scene change either succeeds as a whole or leaves the running scene untouched.
TEST_F(LoaderTest, ABadSceneNeverStartsAndTheOldOneGoesOn) {
  ASSERT_TRUE(rt.LoadSceneNow("Values"));
  GameObject* before = At("/Game");
  EXPECT_FALSE(rt.LoadSceneNow("BrokenCopy"));
  EXPECT_EQ(rt.scene().name(), "Values");
  // The same address as before, so the old scene was kept rather than thrown away and loaded
  // again.
  EXPECT_EQ(At("/Game"), before);
  // One bad value gives two lines: the cause, located in the template file, and the consequence,
  // located in the scene that uses it. The first location starts at /components because a template
  // file holds a single object, without an "objects" list.
  EXPECT_EQ(Log::Count("Broken.json: /components/0/fields/count: expected a whole number, got a string"), 1);
  EXPECT_EQ(Log::Count("BrokenCopy.json: /objects/0/template: template \"Broken\" could not be loaded"), 1);
  // Taken after a single failed change, before the further failing loads below.
  EXPECT_EQ(platform.data().failedLoads(), 1);
  EXPECT_FALSE(rt.LoadSceneNow("../Values"));
  // A name with ".." in it is answered as an unknown scene, while a plain name without a file is
  // answered with the file that was looked for.
  EXPECT_EQ(Log::Count("no scene named \"../Values\""), 1);
  EXPECT_FALSE(rt.LoadSceneNow("NoSuchScene"));
  EXPECT_EQ(Log::Count("NoSuchScene.json: /: no such file"), 1);
}

// The problem has to name the file that holds the bad include, which need not be the scene that
// was asked for: loading Cycle blames parts/CycleB.json, where the loop closes.
TEST_F(LoaderTest, FilesOfIncludesAndTemplatesThatAreBadAreNamed) {
  struct Case {
    const char* scene;
    const char* line;
  } cases[] = {
      {"Cycle", "parts/CycleB.json: /objects/0/children/0/include: include cycle: "},
      {"MissingInclude", "MissingInclude.json: /objects/1/include: missing include "},
  };
  for (const Case& c : cases) {
    // Clearing first makes the count belong to this case alone. The expected text stops before the
    // path that follows it, which differs between machines.
    Log::Clear();
    EXPECT_FALSE(rt.LoadSceneNow(c.scene)) << c.scene;
    EXPECT_EQ(Log::Count(c.line), 1) << c.scene << " should log: " << c.line;
  }
}

// Locations are paths into the JSON with indexes from 0: /objects/0/position/1 is the second
// number of the first object's position. Numbers are held to their target type, so 1e39 is too
// large for a float (about 3.4e38) and 3000000000 too large for an int32 (2147483647). In
// overrides and references '#' parts the object path from the component type, and "#Gadget" with
// nothing before it means the template's root; this is why object names may contain neither '/'
// nor '#'.
TEST_F(LoaderTest, EachBadInputGivesItsOwnLine) {
  struct Case {
    std::string text;
    // Matched as a part of the line, so many cases give only the end of the location, such as
    // /fields/count, or the start of a message whose rest comes from the parser.
    std::string line;  // the location and message the problem line must hold
  } cases[] = {
      {"hello", "inline.json: /: not valid JSON: parse error at line 1, column 1"},
      {R"({"objects": [{"name": "A")", "inline.json: /: not valid JSON: "},
      {"", "inline.json: /: the file is empty"},
      {"  \n", "inline.json: /: the file is empty"},
      {"[1, 2]", "/: a scene file holds an object {\"objects\": [...]}, not a list"},
      {R"({"objects": {}})", "/objects: a scene file needs \"objects\": a list of objects"},
      {R"({"objects": [], "extra": 1})", "/extra: unknown key \"extra\""},
      {R"({"objects": [3]})", "/objects/0: expected an object, got a whole number"},
      {R"({"objects": [{}]})", "/objects/0: an object needs a \"name\""},
      {R"({"objects": [{"name": "a/b"}]})", "/objects/0/name: an object name is a non-empty string without '/' or '#'"},
      {R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})", "/objects/0/postion: unknown key \"postion\""},
      {R"({"objects": [{"name": "A", "position": [0, 0]}]})", "/objects/0/position: expected a list of 3 numbers, got a list of 2"},
      {R"({"objects": [{"name": "A", "position": [0, "x", 0]}]})", "/objects/0/position/1: expected a number, got a string"},
      {R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})", "/objects/0/position/1: the number 1e+39 is out of range"},
      {R"({"objects": [{"name": "A", "layer": 40}]})", "/objects/0/layer: a layer is a whole number from 0 to 31"},
      {R"({"objects": [{"name": "A", "active": "yes"}]})", "/objects/0/active: expected true or false, got a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gizmo"}]}]})", "/objects/0/components/0/type: unknown component type \"Gizmo\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Behaviour"}]}]})", "/objects/0/components/0/type: Behaviour is abstract"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})", "/objects/0/components/0/type: every object has its Transform"},
      {R"({"objects": [{"name": "A", "components": [{"fields": {}}]}]})", "/objects/0/components/0: a component needs \"type\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"sped": 1}}]}]})", "/objects/0/components/0/fields/sped: Gadget has no field \"sped\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"hits": 1}}]}]})", "/objects/0/components/0/fields/hits: Gadget.hits is not set by scene data"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"ratio": 1}}]}]})", "/fields/ratio: Gadget.ratio is not set by scene data"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"count": "seven"}}]}]})", "/objects/0/components/0/fields/count: expected a whole number, got a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"count": 1.5}}]}]})", "/fields/count: expected a whole number, got 1.5"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"count": 3000000000}}]}]})", "/fields/count: the number 3000000000 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"speed": 1e39}}]}]})", "/fields/speed: the number 1e+39 is out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"speed": true}}]}]})", "/fields/speed: expected a number, got a bool"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"flag": 1}}]}]})", "/fields/flag: expected true or false, got a whole number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"tint": "#12345"}}]}]})", "/fields/tint: expected a colour \"#RRGGBB\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"mode": "Sleep"}}]}]})", "/fields/mode: Mode has no member \"Sleep\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"mode": 3}}]}]})", "/fields/mode: Mode has no member with the value 3"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"target": "/Nobody"}}]}]})", "/objects/0/components/0/fields/target: no object at path \"/Nobody\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"target": 5}}]}]})", "/fields/target: expected an object path"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"partner": "/A#Needy"}}]}]})", "/fields/partner: Needy is not a Gadget"},
      {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Gadget", "fields": {"partner": "/A"}}]}]})", "/objects/1/components/0/fields/partner: object \"/A\" has no Gadget"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"panels": ["/A", 3]}}]}]})", "/fields/panels/1: expected an object path (\"/Parent/Child\") or null, got a whole number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"counts": [1, "two"]}}]}]})", "/fields/counts/1: expected a whole number, got a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"counts": 1}}]}]})", "/fields/counts: expected a list, got a whole number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"clip": "hiss"}}]}]})", "/fields/clip: no sound named \"hiss\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"spawn": "Nope"}}]}]})", "templates/Nope.json: /: no such file"},
      {R"({"objects": [{"template": "Nope"}]})", "/objects/0/template: template \"Nope\" could not be loaded"},
      {R"({"objects": [{"template": "Turret", "overrides": {"Gun#Gadget": {}}}]})", "/objects/0/overrides/Gun#Gadget: the template has no object \"Gun\""},
      {R"({"objects": [{"template": "Turret", "overrides": {"#Gadget": {"count": "x"}}}]})", "/objects/0/overrides/#Gadget/count: expected a whole number, got a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"onFire": [{"target": "/A", "call": "Gadget.Nope"}]}}]}]})", "/fields/onFire/0/call: Gadget has no handler \"Nope\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"onFire": [{"target": "/A", "call": "Gizmo.Poke"}]}}]}]})", "/fields/onFire/0/call: unknown component type \"Gizmo\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"onFire": [{"target": "/A", "call": "Gadget.SetInt", "arg": "x"}]}}]}]})", "/fields/onFire/0/arg: the handler takes an int argument, got a string"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"onFire": [{"target": "/A", "call": "Gadget.SetInt", "arg": 1.5}]}}]}]})", "/fields/onFire/0/arg: the handler takes an int argument, got a number 1.5"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"onFire": [{"target": "/A", "call": "Gadget.Poke", "arg": 1}]}}]}]})", "/fields/onFire/0/arg: the handler takes no argument"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"onFire": [{"target": "/A", "call": "Gadget.SetText"}]}}]}]})", "/fields/onFire/0: Gadget.SetText needs a string \"arg\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"onFire": [{"target": "/B", "call": "Gadget.Poke"}]}}]}]})", "/fields/onFire/0/target: no object at path \"/B\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"onFire": [{"target": "/A", "call": "Needy.Poke"}]}}]}]})", "/fields/onFire/0/call: Needy has no handler \"Poke\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Needy"}]}]})", "/objects/0/components/0: Needy needs its field \"must\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Needy", "fields": {"must": null}}]}]})", "/fields/must: Needy.must is required and cannot be null"},
      {R"({"objects": [{"name": "A"}, {"name": "A"}]})", "/objects/1: two objects at path \"/A\""},
      {R"({"objects": [{"name": "P", "children": [{"name": "C"}, {"name": "C"}]}]})", "/objects/0/children/1: two objects at path \"/P/C\""},
      {R"({"objects": [{"template": "Turret"}, {"name": "Turret"}]})", "/objects/1: two objects at path \"/Turret\""},
      {R"({"objects": [{"include": "/etc/passwd"}]})", "/objects/0/include: an include names a file below this file's folder"},
      {R"({"objects": [{"include": "../scenes/Values.json"}]})", "/objects/0/include: an include names a file below this file's folder"},
  };
  // The wanted line may stand anywhere in the list and others may stand beside it, since one
  // mistake can cause several. Problems itself checks that the load was refused whenever there are
  // lines.
  for (const Case& c : cases) {
    auto lines = Problems(c.text);
    bool found = false;
    for (const auto& l : lines) found = found || l.find(c.line) != std::string::npos;
    EXPECT_TRUE(found) << "input: " << c.text << "\nexpected a line with: " << c.line << "\ngot:\n"
                       << ::testing::PrintToString(lines);
  }
}

// Pins both limits at their edge: the largest depth that passes and the next one, and a size one
// byte over. A single problem in the list shows that the JSON parser did not add complaints of its
// own.
TEST_F(LoaderTest, DepthAndSizeAreLimitedBeforeParsing) {
  ::Problems ps;
  // 64 open brackets and 64 closing ones are exactly the deepest nesting allowed.
  std::string deep64 = std::string(64, '[') + std::string(64, ']');
  EXPECT_TRUE(JsonFile::Parse(deep64, "f.json", ps));
  EXPECT_TRUE(ps.empty());
  // The outer object adds one level to the 64 lists, giving 65. The brackets in the string "a"
  // come first and must not enter the count.
  std::string deep65 = "{\"a\": \"[[[[\", \"b\": " + std::string(64, '[') + std::string(64, ']') + "}";
  EXPECT_FALSE(JsonFile::Parse(deep65, "f.json", ps));
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_EQ(ps[0].Line(), "f.json: /: nesting is deeper than 64 levels");
  // Brackets inside strings are not nesting.
  ps.clear();
  // The string holds 100 brackets and then an escaped quote. A scan that took \" for the end of
  // the string would lose track of what is inside and what is outside.
  EXPECT_TRUE(JsonFile::Parse("[\"" + std::string(100, '[') + "\\\"\"]", "f.json", ps));

  // A huge file is refused from its size alone.
  const std::string big = ::testing::TempDir() + "/rotorhawk_big.json";
  {
    // The inner block closes the stream before the file is resized; otherwise the buffered "{}"
    // might not be on disk yet.
    std::ofstream out(big);
    out << "{}";
  }
  // Growing a file fills the new part with zero bytes, so parsing it would give a JSON error.
  // Getting the size message instead shows that the size is checked first.
  std::filesystem::resize_file(big, JsonFile::kMaxBytes + 1);
  ps.clear();
  EXPECT_FALSE(JsonFile::Read(big, ps));
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_EQ(ps[0].what, "the file is larger than 16 MiB");
  std::filesystem::remove(big);
  ps.clear();
  // Text already in memory has the same limit. It is all spaces, which in a small text counts as
  // an empty file, so the size check must come before that one too.
  EXPECT_FALSE(JsonFile::Parse(std::string(JsonFile::kMaxBytes + 1, ' '), "f.json", ps));
  EXPECT_EQ(ps.at(0).what, "the file is larger than 16 MiB");
}

}  // namespace

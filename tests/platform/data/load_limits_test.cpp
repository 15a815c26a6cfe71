// What the loader refuses so that a small or hostile file cannot run away with the process or
// reach outside the assets: templates that hold themselves, fan-out, links out of the folder,
// NUL bytes and keys given twice.
#include <filesystem>
#include <fstream>

#include "DataFixtures.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/prefs/PrefsFixture.h"

namespace {
// Each test writes its own small tree of scenes and templates into a temporary folder and loads
// from there. Load leaves its result in problems and objects, which describe the latest call
// alone.
class LoadLimitsTest : public DataTest {
 protected:
  // Makes the parent folders, so rel may name a new subfolder, and replaces a file that is already
  // there. The loops below depend on that when they write the same scene name for each case.
  void Write(const std::string& rel, const std::string& text) {
    const fs::path p = dir.path() / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // Loads scenes/<name>.json with the templates of this folder; the problems stay in `problems`.
  bool Load(const std::string& name) {
    problems.clear();
    // A new library for each call, so no template read by an earlier load carries over into this
    // one.
    TemplateLibrary templates((dir.path() / "templates").string());
    Scene scene("limits");
    const bool ok = SceneLoader::LoadScene((dir.path() / "scenes" / (name + ".json")).string(), scene, templates, problems);
    // Taken before the local scene is destroyed, and on a failed load too, so a test can see how
    // much was built before the loader stopped.
    objects = scene.AllObjects().size();
    return ok;
  }
  // Counts the problem lines that contain the text; a line counts once however often the text
  // occurs in it.
  int Count(const std::string& text) const {
    int n = 0;
    for (const Problem& p : problems) n += p.Line().find(text) != std::string::npos;
    return n;
  }
  // Gives one JSON object with a Gadget whose spawn field names a template. The text serves as a
  // whole template file, as a child inside one, or as an object of a scene.
  static std::string Spawner(const std::string& name, const std::string& spawns) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Gadget", "fields": {"spawn": ")" + spawns + R"("}}]})";
  }

  TempDir dir;
  Problems problems;
  size_t objects = 0;
};

TEST_F(LoadLimitsTest, ATemplateThatHoldsItselfThroughAnyChainIsRefused) {
  Write("templates/Loop.json", Spawner("Loop", "Loop"));
  Write("templates/Ping.json", Spawner("Ping", "Pong"));
  // Loading Ping leads to Pong, whose spawn names Ping again. The error therefore stands against
  // Pong.json, the file that closes the circle, with the chain Ping -> Pong -> Ping.
  Write("templates/Pong.json", Spawner("Pong", "Ping"));
  // Deep in the tree, not on the root.
  Write("templates/Nest.json", R"({"name": "Nest", "children": [{"name": "In", "children": [)" + Spawner("Deep", "Nest") + "]}]}");
  // Two paths to one template are no cycle.
  Write("templates/Top.json", R"({"name": "Top", "components": [{"type": "Gadget", "fields": {"spawn": "Left"}}],
                                  "children": [{"name": "R", "components": [{"type": "Gadget", "fields": {"spawn": "Right"}}]}]})");
  // Top reaches Right through Left and again straight from its child R, but Right never lies below
  // itself. A check that merely remembered the names already seen would refuse this by mistake.
  Write("templates/Left.json", Spawner("Left", "Right"));
  Write("templates/Right.json", Spawner("Right", "Shared"));
  Write("templates/Shared.json", R"({"name": "Shared"})");
  struct Case {
    const char* tmpl;
    const char* line;  // empty: loads
  } cases[] = {
      {"Loop", "Loop.json: /components/0/fields/spawn: template \"Loop\" would hold a copy of itself: Loop -> Loop"},
      {"Ping", "Pong.json: /components/0/fields/spawn: template \"Ping\" would hold a copy of itself: Ping -> Pong -> Ping"},
      {"Nest", "Nest.json: /children/0/children/0/components/0/fields/spawn: template \"Nest\" would hold a copy of itself: Nest -> Nest"},
      {"Top", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpl);
    // As a copy in the scene and through a field of a scene object.
    Write("scenes/Copy.json", std::string(R"({"objects": [{"template": ")") + c.tmpl + R"("}]})");
    Write("scenes/Field.json", R"({"objects": [)" + Spawner("Holder", c.tmpl) + "]}");
    for (const char* scene : {"Copy", "Field"}) {
      const bool ok = Load(scene);
      if (!*c.line) {
        EXPECT_TRUE(ok) << Lines(problems);
        continue;
      }
      EXPECT_FALSE(ok);
      // Exactly one line: the circle must not be reported again by each template on the way back
      // up.
      EXPECT_EQ(Count(c.line), 1) << Lines(problems);
    }
  }
}

TEST_F(LoadLimitsTest, IncludesThatFanOutStopAtTheCapWithOneLine) {
  // Nine small files, each including the next four times: 87,380 includes, 65,536 objects.
  for (int i = 1; i <= 9; ++i) {
    std::string list;
    // F9 holds the leaf, while F1 to F8 each hold four objects, N0 to N3, with a child that
    // includes the next file. Below one F1, F2 is included 4 times, F3 16 times and F9 4^8 =
    // 65,536 times.
    if (i == 9) list = R"({"name": "Leaf"})";
    for (int k = 0; i < 9 && k < 4; ++k)
      list += std::string(k ? ", " : "") + R"({"name": "N)" + std::to_string(k) + R"(", "children": [{"include": "F)" + std::to_string(i + 1) + R"(.json"}]})";
    Write("scenes/F" + std::to_string(i) + ".json", R"({"objects": [)" + list + "]}");
  }
  Write("scenes/Fan.json", R"({"objects": [{"name": "Root", "children": [{"include": "F1.json"}]}]})");
  EXPECT_FALSE(Load("Fan"));
  // Many includes are still waiting when the cap is hit, yet the cap is reported once and not for
  // each of them.
  ASSERT_EQ(problems.size(), 1u) << Lines(problems);
  EXPECT_EQ(problems[0].Line(), (dir.path() / "scenes/Fan.json").string() +
                                    ": /: this file builds more than 1000 includes in one load (includes and template copies counted)");
  EXPECT_LT(objects, 2000u);  // stopped early, not after building the whole tree
}

TEST_F(LoadLimitsTest, ObjectsPastTheCapFailTheLoadAndTheCapItselfLoads) {
  // A template of 1,000 objects; 100 copies reach the cap exactly.
  std::string children;
  // Starts at 1 because the root, Wide, is itself one object: 999 children and the root make
  // 1,000.
  for (int i = 1; i < 1000; ++i) children += std::string(i > 1 ? ", " : "") + R"({"name": "C)" + std::to_string(i) + R"("})";
  Write("templates/Wide.json", R"({"name": "Wide", "children": [)" + children + "]}");
  auto scene = [&](int copies) {
    std::string list;
    for (int i = 0; i < copies; ++i)
      list += std::string(i ? ", " : "") + R"({"template": "Wide", "name": "W)" + std::to_string(i) + R"("})";
    return R"({"objects": [)" + list + "]}";
  };
  Write("scenes/AtCap.json", scene(100));
  // One copy more makes 101 x 1,000 = 101,000 objects, past the cap of 100,000.
  Write("scenes/OverCap.json", scene(101));
  EXPECT_TRUE(Load("AtCap")) << Lines(problems);
  // The cap is inclusive: 100 copies of 1,000 objects give exactly kMaxObjects and still load.
  EXPECT_EQ(objects, SceneLoader::kMaxObjects);
  EXPECT_FALSE(Load("OverCap"));
  ASSERT_EQ(problems.size(), 1u) << Lines(problems);
  EXPECT_EQ(Count("OverCap.json: /: this file builds more than 100000 objects in one load"), 1);
}

TEST_F(LoadLimitsTest, AnIncludeCannotLeaveItsFolderThroughASymbolicLink) {
  // A second temporary folder, so its files lie outside the scene and template folders under test.
  TempDir outside;
  std::ofstream(outside.path() / "Secret.json") << R"({"objects": [{"name": "Secret"}]})";
  fs::create_directories(dir.path() / "scenes/parts");
  // The two links differ in kind: away is a linked folder on the path to an ordinary file, while
  // Linked.json is itself a link inside an ordinary folder. Both have to be followed to find where
  // the include really ends up.
  fs::create_directory_symlink(outside.path(), dir.path() / "scenes/away");
  fs::create_symlink(outside.path() / "Secret.json", dir.path() / "scenes/parts/Linked.json");
  Write("scenes/parts/Real.json", R"({"objects": [{"name": "Real"}]})");
  // This link ends inside the scenes folder, so it must load: where a link leads decides, not the
  // fact that it is one.
  fs::create_symlink(dir.path() / "scenes/parts/Real.json", dir.path() / "scenes/Alias.json");
  // A template file is held to its folder the same way.
  fs::create_directories(dir.path() / "templates");
  fs::create_symlink(outside.path() / "Secret.json", dir.path() / "templates/Stray.json");
  Write("scenes/Stray.json", R"({"objects": [{"template": "Stray"}]})");
  EXPECT_FALSE(Load("Stray"));
  EXPECT_EQ(Count("templates/Stray.json: /: the template leads outside the templates folder through a symbolic link"), 1) << Lines(problems);
  struct Case {
    const char* include;
    bool loads;
  } cases[] = {{"away/Secret.json", false}, {"parts/Linked.json", false}, {"Alias.json", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.include);
    Write("scenes/Out.json", std::string(R"({"objects": [{"include": ")") + c.include + R"("}]})");
    EXPECT_EQ(Load("Out"), c.loads) << Lines(problems);
    if (!c.loads) {
      // The message quotes the path as the include gave it, under the scenes folder, not the place
      // the link leads to.
      EXPECT_EQ(Count("Out.json: /objects/0/include: the include \"" + (dir.path() / "scenes" / c.include).string() +
                      "\" leads outside this file's folder through a symbolic link"), 1) << Lines(problems);
    }
  }
}

TEST_F(LoadLimitsTest, NulBytesAndKeysGivenTwiceAreRefusedWhereTheyStand) {
  Write("scenes/parts/A.json", R"({"objects": [{"name": "A"}]})");
  struct Case {
    std::string text;
    std::string line;
  } cases[] = {
      {R"({"objects": [{"include": "parts/A.json\u0000.txt"}]})", ": /objects/0/include: a string holds a NUL byte (\\u0000)"},
      {R"({"objects": [{"name": "A\u0000B"}]})", ": /objects/0/name: a string holds a NUL byte"},
      {R"({"objects": [{"template": "Shell\u0000"}]})", ": /objects/0/template: a string holds a NUL byte"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"target\u0000": null}}]}]})",
       ": /objects/0/components/0/fields: a key of this object holds a NUL byte"},
      {R"({"objects": [], "objects": []})", ": /objects: the key \"objects\" is given twice in one object"},
      {R"({"objects": [{"name": "A"}, {"name": "B", "name": "C"}]})", ": /objects/1/name: the key \"name\" is given twice in one object"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"count": 1, "speed": 2, "count": 3}}]}]})",
       ": /objects/0/components/0/fields/count: the key \"count\" is given twice in one object"},
      {R"({"objects": [{"name": "A", "children": [[], {"name": "x/y~z", "tag": "a", "tag": "b"}]}]})",
       ": /objects/0/children/1/tag: the key \"tag\" is given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write("scenes/Bad.json", c.text);
    EXPECT_FALSE(Load("Bad"));
    // One problem per file, so a refused text is not also read on for further complaints.
    ASSERT_EQ(problems.size(), 1u) << Lines(problems);
    // The path is joined directly to the file name, so a wrong index or a missing step in it fails
    // the search.
    EXPECT_NE(problems[0].Line().find("Bad.json" + c.line), std::string::npos) << problems[0].Line();
  }
  // The same key in two objects is no duplicate.
  Write("scenes/Good.json", R"({"objects": [{"name": "A", "children": [{"name": "A"}]}, {"name": "B"}]})");
  EXPECT_TRUE(Load("Good")) << Lines(problems);
}
}  // namespace

// libFuzzer target: any bytes as a scene file, a template file and a script. Loading may
// refuse them, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Modules.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/Script.h"
#include "platform/data/TemplateLibrary.h"

// The gap between 1 and 4 gives numbers that lie inside the range but name no value.
enum class FuzzMode { Off, On, Both = 4 };
ENUM_INFO(FuzzMode, {"Off", 0}, {"On", 1}, {"Both", 4})

class FuzzGadget : public Behaviour {
  COMPONENT(FuzzGadget)
 public:
  bool flag = false;
  int32_t count = 0;
  float speed = 0;
  std::string label;
  Vector2 size;
  Vector3 offset;
  Color tint;
  FuzzMode mode = FuzzMode::Off;
  Ref<GameObject> target;
  Ref<FuzzGadget> partner;
  TemplateRef spawn;
  EventList onFire;
  std::vector<Ref<GameObject>> panels;
  // A list of lists makes the field reader go through its element handling twice.
  std::vector<std::vector<float>> grid;
  Ref<GameObject> must;
  int32_t state = 0;
  void Poke() {}
  void SetInt(int v) { state = v; }
  void SetText(const std::string& t) { label = t; }
};

// An input reaches a member's reader only by using the name given here. The handlers cover three
// shapes: no argument, a number and a string.
REFLECT(FuzzGadget, Behaviour) {
  c.Field("flag", &FuzzGadget::flag);
  c.Field("count", &FuzzGadget::count);
  c.Field("speed", &FuzzGadget::speed);
  c.Field("label", &FuzzGadget::label);
  c.Field("size", &FuzzGadget::size);
  c.Field("offset", &FuzzGadget::offset);
  c.Field("tint", &FuzzGadget::tint);
  c.Field("mode", &FuzzGadget::mode);
  c.Field("target", &FuzzGadget::target);
  c.Field("partner", &FuzzGadget::partner);
  c.Field("spawn", &FuzzGadget::spawn);
  c.Field("onFire", &FuzzGadget::onFire);
  c.Field("panels", &FuzzGadget::panels);
  c.Field("grid", &FuzzGadget::grid);
  c.Required("must", &FuzzGadget::must);
  c.State("state", &FuzzGadget::state);
  c.Handler("Poke", &FuzzGadget::Poke);
  c.Handler("SetInt", &FuzzGadget::SetInt);
  c.Handler("SetText", &FuzzGadget::SetText);
}

// The same bytes go through three readers, and each adds to one list of problems. The result of
// the scene load is ignored, so the template and script readers run even on a refused scene.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string assets = ROTORHAWK_FUZZ_ASSETS;
  // A static initialiser runs once per process, so the start-up function is set before the first
  // World and not again for each input.
  static const bool startUp = (World::SetStartUp(RegisterModules), true);
  (void)startUp;
  World world;  // each input starts from nothing
  // Types are registered per world, so this is repeated for each input and must come before any
  // loading.
  world.types().Add<FuzzGadget>();
  Problems problems;
  {
    TemplateLibrary templates(assets + "/templates");
    Scene scene("fuzz");
    SceneLoader::LoadSceneText(text, assets + "/scenes/input.json", scene, templates, problems);
    Template tmpl("input");
    if (SceneLoader::LoadTemplateText(text, assets + "/templates/input.json", tmpl, templates, problems))
      tmpl.Instantiate(scene, {}, {});
  }
  Script::Parse(text, "input.json", problems);
  // The library, scene and template are gone by now, so a problem that pointed into them would
  // read freed memory here. Building each line also runs the formatting code on the input's text.
  for (const Problem& p : problems) (void)p.Line();
  return 0;
}

/*
 * Builds the objects of a scene or template from JSON and collects every problem on the way. The
 * public functions read or parse the text and hand it to a Loader made for that one load. The
 * Loader walks the object lists, follows includes and template copies, and creates objects and
 * components at once, but queues fields and overrides with pointers into the JSON. Finish then
 * works off the queues and checks sibling names. Success means that the problem list has not
 * grown, so each failure has to add a line to it.
 */
#include "platform/data/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/data/FieldReader.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ObjectPaths.h"
#include "platform/data/TemplateLibrary.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Where an entry stands: its file and the JSON pointer inside it, kept so that problems found in a
// later pass can still name the place.
struct Location {
  std::string file, pointer;
};

// '/' separates the names in an object path and '#' comes before the component type, so a name
// holding either could not be addressed.
bool ValidObjectName(const std::string& n) {
  return !n.empty() && n.find('/') == std::string::npos && n.find('#') == std::string::npos;
}

// The state of one load, not to be used for a second: the queues, counters and include stack are
// never reset. Exactly one of scene_ and tmpl_ is set, and that decides where CreateObject puts
// new objects.
class Loader {
 public:
  Loader(TemplateLibrary& templates, Problems& problems, Scene* scene, Template* tmpl)
      : templates_(templates), problems_(problems), scene_(scene), tmpl_(tmpl) {}

  // The document must stay alive until this returns, because the queued fields point into it. An
  // unknown top-level key is reported without stopping, so the objects are still checked.
  void SceneFile(const json& doc, const std::string& file) {
    top_ = file;
    includeStack_.push_back(Canonical(file));
    if (!doc.is_object()) return Fail(file, "", std::string("a scene file holds an object {\"objects\": [...]}, not ") + JsonFile::KindOf(doc));
    for (const auto& [key, _] : doc.items())
      if (key != "objects") Fail(file, JsonFile::Child("", key), "unknown key \"" + key + "\"");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
      return Fail(file, "/objects", "a scene file needs \"objects\": a list of objects");
    CreateList(*objects, file, "/objects", nullptr);
    Finish();
  }

  // The document itself is the root object, so it goes to CreateObject with an empty pointer and
  // no parent. Its keys are checked there.
  void TemplateFile(const json& doc, const std::string& file) {
    top_ = file;
    includeStack_.push_back(Canonical(file));
    if (!doc.is_object()) return Fail(file, "", std::string("a template file holds one object, not ") + JsonFile::KindOf(doc));
    if (doc.contains("include") || doc.contains("template"))
      return Fail(file, "", "a template file holds one object, not an include or a template copy");
    CreateObject(doc, file, "", nullptr);
    Finish();
  }

 private:
  // A component made in the first pass whose fields are still to be set. Both pointers are
  // borrowed: the component from its object, the JSON from the top document or docs_.
  struct PendingFields {
    Component* component;
    const json* fields;  // may be null: nothing given, defaults kept
    Location at;         // of the component entry
  };
  // The overrides of one template copy, held back like the fields because they too may refer to
  // objects created further down.
  struct PendingOverrides {
    GameObject* copy;
    const json* overrides;
    Location at;
  };

  void Fail(const std::string& file, const std::string& where, const std::string& what) {
    problems_.push_back({file, where, what});
  }

  // The top-level objects that references are searched from. A template load keeps its own list
  // for this, filled when its root is created.
  const std::vector<Transform*>& Roots() { return scene_ ? scene_->roots() : templateRoots_; }

  // Resolves links and ".." so that one file has one spelling, which the cycle and folder checks
  // compare. The weak form accepts a path whose last part does not exist, so a missing include
  // gets as far as its own message. If resolving fails, the path is used as given.
  static std::string Canonical(const std::string& file) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(file), ec);
    return ec ? file : p.string();
  }

  // Counts what one load builds; past a cap the load stops with one line for its file.
  bool OverCap() const { return overCap_; }
  // Adds first and compares after, so reaching the cap exactly is allowed. With 99990 objects
  // built, a template of 10 passes and one of 11 fails. Once a cap is passed, each later call
  // returns false without a message, which keeps the report to one line.
  bool Count(size_t& counter, size_t add, size_t cap, const char* what) {
    if (overCap_) return false;
    counter += add;
    if (counter <= cap) return true;
    overCap_ = true;
    Fail(top_, "", std::string("this file builds more than ") + std::to_string(cap) + " " + what +
                                        " in one load (includes and template copies counted)");
    return false;
  }

  // The callers go on whatever this returns: a misspelled key is reported, and the rest of the
  // entry is still read so that its other problems show in the same load.
  bool CheckKeys(const json& entry, std::initializer_list<const char*> allowed,
                 const std::string& file, const std::string& pointer) {
    bool ok = true;
    for (const auto& item : entry.items()) {
      const std::string& key = item.key();
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
        Fail(file, JsonFile::Child(pointer, key), "unknown key \"" + key + "\"");
        ok = false;
      }
    }
    return ok;
  }

  // Creates the entries of one list under `parent`, or at the top level when it is null. An entry
  // that is not an object is skipped and its siblings still load. The cap is tested before each
  // entry, so a load that has failed stops growing.
  void CreateList(const json& list, const std::string& file, const std::string& pointer, Transform* parent) {
    for (size_t i = 0; i < list.size() && !OverCap(); ++i) {
      const json& entry = list[i];
      const std::string at = JsonFile::Child(pointer, i);
      if (!entry.is_object()) {
        Fail(file, at, std::string("expected an object, got ") + JsonFile::KindOf(entry));
        continue;
      }
      // "include" decides the kind of the entry. Any other key beside it, such as "name", is then
      // reported as unknown.
      if (entry.contains("include")) Include(entry, file, at, parent);
      else CreateObject(entry, file, at, parent);
    }
  }

  // Splices the objects of another file in at this place. The tests run in order: the name as
  // written, the resolved path, the include cap, the cycle, and only then is the file read.
  void Include(const json& entry, const std::string& file, const std::string& pointer, Transform* parent) {
    CheckKeys(entry, {"include"}, file, pointer);
    const json& name = entry["include"];
    const std::string at = JsonFile::Child(pointer, "include");
    if (!name.is_string()) return Fail(file, at, std::string("expected a file name, got ") + JsonFile::KindOf(name));
    // Taken relative to the including file, not to the assets folder: "ui/Hud.json" in
    // scenes/Main.json is scenes/ui/Hud.json, and an include inside Hud.json starts from
    // scenes/ui.
    fs::path rel(name.get<std::string>());
    // Includes stay below the including file's folder: scene data never reaches elsewhere.
    bool escapes = rel.empty() || rel.is_absolute() ||
                   std::any_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; });
    if (escapes) return Fail(file, at, "an include names a file below this file's folder, without \"..\"");
    const std::string path = (fs::path(file).parent_path() / rel).string();
    const std::string canonical = Canonical(path);
    // Checked on the resolved path: a symbolic link on the way could lead anywhere.
    if (!SceneLoader::IsInside(canonical, Canonical(fs::path(file).parent_path().string())))
      return Fail(file, at, "the include \"" + path + "\" leads outside this file's folder through a symbolic link");
    // Counts include entries, not different files: one file included five times counts five.
    if (!Count(includes_, 1, SceneLoader::kMaxIncludes, "includes")) return;
    // The stack holds only the files open at this moment. A including B including A is a cycle,
    // while B included twice side by side is allowed.
    if (std::find(includeStack_.begin(), includeStack_.end(), canonical) != includeStack_.end())
      return Fail(file, at, "include cycle: \"" + path + "\" is already being included");
    // Kept apart from the main list so that a missing file can be reported at the include entry
    // that names it. Other problems keep their own place inside the included file. The comparison
    // is with the exact text of the message, so the two must change together.
    Problems own;
    auto doc = JsonFile::Read(path, own);
    if (!doc) {
      for (auto& p : own) {
        if (p.what == "no such file") Fail(file, at, "missing include \"" + path + "\"");
        else problems_.push_back(std::move(p));
      }
      return;
    }
    // Each document has its own allocation, so it stays at the same address when docs_ grows. The
    // queued fields point into it.
    docs_.push_back(std::make_unique<json>(std::move(*doc)));
    const json& d = *docs_.back();
    if (!d.is_object() || !d.contains("objects") || !d["objects"].is_array())
      return Fail(path, "", "an included file holds an object {\"objects\": [...]}");
    CheckKeys(d, {"objects"}, path, "");
    includeStack_.push_back(canonical);
    // The parent is passed through unchanged, so the included objects become siblings of the
    // entries around the include.
    CreateList(d["objects"], path, "/objects", parent);
    // Popped so that a later sibling may include the same file again.
    includeStack_.pop_back();
  }

  // Reads entry[key] through a FieldReader when present.
  template <typename F>
  void Read(const json& entry, const char* key, const std::string& file, const std::string& pointer, F&& f) {
    // Without the key the callback is not run, and the object keeps the value it was created with
    // or copied from the template.
    auto it = entry.find(key);
    if (it == entry.end()) return;
    ReadContext ctx{file, Roots(), templates_, problems_};
    FieldReader reader(ctx, *it, JsonFile::Child(pointer, key));
    f(reader);
  }

  // Creates one object from its entry, then its components, then its children, depth first. A
  // problem that leaves no object to work on returns early, so the children of that entry are not
  // visited. A bad tag, layer or position is reported and the work goes on.
  void CreateObject(const json& entry, const std::string& file, const std::string& pointer, Transform* parent) {
    const bool copy = entry.contains("template");
    // The two kinds differ in two keys: a copy gets its components from the template and changes
    // them through "overrides", a plain object lists "components".
    if (copy) CheckKeys(entry, {"template", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides", "children"}, file, pointer);
    else CheckKeys(entry, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"}, file, pointer);

    std::string name;
    auto n = entry.find("name");
    // A copy may leave out the name and a plain object may not. A name that is given has to be
    // valid in both cases.
    if (n != entry.end()) {
      if (!n->is_string() || !ValidObjectName(n->get<std::string>()))
        return Fail(file, JsonFile::Child(pointer, "name"), "an object name is a non-empty string without '/' or '#'");
      name = n->get<std::string>();
    } else if (!copy) {
      return Fail(file, pointer, "an object needs a \"name\"");
    }

    GameObject* obj = nullptr;
    if (copy) {
      const std::string at = JsonFile::Child(pointer, "template");
      // Instantiate needs a scene to create objects in, and a template load has none.
      if (!scene_) return Fail(file, at, "a template cannot hold a copy of another template (use a template field)");
      const json& t = entry["template"];
      if (!t.is_string()) return Fail(file, at, std::string("expected a template name, got ") + JsonFile::KindOf(t));
      auto tmpl = templates_.Get(t.get<std::string>(), problems_);
      if (!tmpl) return Fail(file, at, "template \"" + t.get<std::string>() + "\" could not be loaded");
      // Counts every object in the template before any is made, so a copy that would pass the cap
      // is not built at all.
      if (!Count(objects_, tmpl->objects().size(), SceneLoader::kMaxObjects, "objects")) return;
      const Transform* proto = tmpl->root()->transform();
      obj = tmpl->Instantiate(*scene_, proto->localPosition(), proto->localRotation(), parent);
      // Set again as local values, so that under a parent the copy starts at the template's own
      // local position and rotation. "position" and "rotation" in the entry replace them further
      // down.
      obj->transform()->SetLocalPosition(proto->localPosition());
      obj->transform()->SetLocalRotation(proto->localRotation());
      // Without a name in the entry, the copy keeps the one that Instantiate gave it.
      if (!name.empty()) obj->name = name;
      if (auto o = entry.find("overrides"); o != entry.end())
        overrides_.push_back({obj, &*o, {file, JsonFile::Child(pointer, "overrides")}});
    } else if (!Count(objects_, 1, SceneLoader::kMaxObjects, "objects")) {
      return;
    } else if (scene_) {
      obj = scene_->CreateObject(name, parent);
    } else {
      // Children arrive with a parent, so this refuses a second root, as when the template passed
      // in already has one.
      if (!parent && tmpl_->root()) return Fail(file, pointer, "a template has one root object");
      obj = tmpl_->CreateObject(name, parent);
      if (!parent) templateRoots_.push_back(obj->transform());
    }
    // For a template copy only its root is recorded; LocationOf climbs to it from the objects
    // inside.
    locations_[obj] = {file, pointer};

    Read(entry, "tag", file, pointer, [&](FieldReader& r) {
      std::string tag = obj->tag();
      r.String(tag);
      if (tag.empty()) Fail(file, JsonFile::Child(pointer, "tag"), "a tag is a non-empty string");
      else obj->SetTag(tag);
    });
    Read(entry, "layer", file, pointer, [&](FieldReader& r) {
      int32_t layer = obj->layer;
      // The problem count shows whether Int accepted the value. The range is tested only then, so
      // one bad layer does not give two lines.
      const size_t before = problems_.size();
      r.Int(layer);
      if (problems_.size() == before && (layer < 0 || layer > 31))
        Fail(file, JsonFile::Child(pointer, "layer"), "a layer is a whole number from 0 to 31");
      else obj->layer = layer;
    });
    Read(entry, "active", file, pointer, [&](FieldReader& r) {
      bool on = obj->activeSelf();
      r.Bool(on);
      obj->SetActive(on);
    });
    Transform* t = obj->transform();
    Read(entry, "position", file, pointer, [&](FieldReader& r) {
      Vector3 v = t->localPosition();
      r.Vec3(v);
      t->SetLocalPosition(v);
    });
    Read(entry, "rotation", file, pointer, [&](FieldReader& r) {
      Vector3 v = t->localEulerAngles();
      const size_t before = problems_.size();
      r.Vec3(v);
      // Set only after a clean read. On a failure the rotation is left alone instead of being
      // turned into Euler angles and back.
      if (problems_.size() == before) t->SetLocalEulerAngles(v);
    });
    Read(entry, "scale", file, pointer, [&](FieldReader& r) {
      Vector3 v = t->localScale();
      r.Vec3(v);
      t->SetLocalScale(v);
    });

    if (auto c = entry.find("components"); c != entry.end())
      CreateComponents(*obj, *c, file, JsonFile::Child(pointer, "components"));
    if (auto ch = entry.find("children"); ch != entry.end()) {
      // For a copy, these children are added under its root beside those that came from the
      // template.
      if (!ch->is_array()) Fail(file, JsonFile::Child(pointer, "children"), std::string("expected a list of objects, got ") + JsonFile::KindOf(*ch));
      else CreateList(*ch, file, JsonFile::Child(pointer, "children"), obj->transform());
    }
  }

  // Adds the components now and only queues their fields. A field of an earlier object can then
  // refer to a component that stands later in the file. An entry without a usable type is reported
  // and skipped, and the ones after it are still added.
  void CreateComponents(GameObject& obj, const json& list, const std::string& file, const std::string& pointer) {
    if (!list.is_array()) return Fail(file, pointer, std::string("expected a list of components, got ") + JsonFile::KindOf(list));
    for (size_t i = 0; i < list.size(); ++i) {
      const json& e = list[i];
      const std::string at = JsonFile::Child(pointer, i);
      if (!e.is_object()) {
        Fail(file, at, std::string("expected a component {\"type\", \"fields\"}, got ") + JsonFile::KindOf(e));
        continue;
      }
      CheckKeys(e, {"type", "enabled", "fields"}, file, at);
      auto type = e.find("type");
      if (type == e.end() || !type->is_string()) {
        Fail(file, at, "a component needs \"type\": the name of its class");
        continue;
      }
      const std::string& typeName = type->get_ref<const std::string&>();
      const TypeInfo* info = TypeInfo::Find(typeName);
      const std::string typeAt = JsonFile::Child(at, "type");
      if (!info) {
        Fail(file, typeAt, "unknown component type \"" + typeName + "\"");
        continue;
      }
      // An object has its Transform from the start, so naming one here would ask for a second.
      if (info == &TypeOf<Transform>()) {
        Fail(file, typeAt, "every object has its Transform: give \"position\", \"rotation\" and \"scale\" on the object");
        continue;
      }
      // A type without a create function cannot be instantiated, so this must come before
      // AddComponent.
      if (!info->create) {
        Fail(file, typeAt, typeName + " is abstract: name a concrete class");
        continue;
      }
      Component* c = obj.AddComponent(*info);
      // The flag belongs to Behaviour. The cast gives null for any other component, which is
      // reported instead of ignored.
      if (auto en = e.find("enabled"); en != e.end()) {
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b) Fail(file, JsonFile::Child(at, "enabled"), typeName + " has no enabled flag");
        else if (!en->is_boolean()) Fail(file, JsonFile::Child(at, "enabled"), std::string("expected true or false, got ") + JsonFile::KindOf(*en));
        else b->SetEnabled(en->get<bool>());
      }
      auto fields = e.find("fields");
      // Queued even without "fields", because only ApplyFields finds out that a required field is
      // missing.
      fields_.push_back({c, fields == e.end() ? nullptr : &*fields, {file, at}});
    }
  }

  // Sets the given fields of one component, for new components and for overrides alike.
  // `requireAll` is true for a new component and false for an override, where a field left out
  // keeps the template's value. `at` places a missing field, which has no key of its own;
  // `fieldsPointer` places those that are given.
  void ApplyFields(Component& c, const json* fields, const Location& at, const std::string& fieldsPointer,
                   bool requireAll) {
    const TypeInfo& type = c.Type();
    if (fields && !fields->is_object()) return Fail(at.file, fieldsPointer, std::string("expected an object of fields, got ") + JsonFile::KindOf(*fields));
    // This first loop only looks for keys that cannot be set. The second goes through the type's
    // own fields, so values are applied in the type's order, not the file's.
    if (fields)
      for (const auto& [key, _] : fields->items()) {
        const FieldInfo* f = type.FindField(key);
        if (!f) Fail(at.file, JsonFile::Child(fieldsPointer, key), type.name + " has no field \"" + key + "\"");
        else if (!f->configured) Fail(at.file, JsonFile::Child(fieldsPointer, key), type.name + "." + key + " is not set by scene data");
      }
    ReadContext ctx{at.file, Roots(), templates_, problems_};
    for (const FieldInfo* f : type.AllFields()) {
      if (!f->configured) continue;
      // With no fields object the iterator is a placeholder, and `given` tests `fields` first so
      // that it is never compared or read.
      auto it = fields ? fields->find(f->name) : json::const_iterator();
      const bool given = fields && it != fields->end();
      if (!given) {
        if (requireAll && f->required) Fail(at.file, at.pointer, type.name + " needs its field \"" + f->name + "\"");
        continue;
      }
      const std::string where = JsonFile::Child(fieldsPointer, f->name);
      // Refused before the reader sees it. A null for an optional field goes on to the reader.
      if (f->required && it->is_null()) {
        Fail(at.file, where, type.name + "." + f->name + " is required and cannot be null");
        continue;
      }
      FieldReader reader(ctx, *it, where);
      f->visit(c, reader);
    }
  }

  // Changes components inside a template copy, one key at a time. A key that does not lead to a
  // component is reported and the others are still applied.
  void ApplyOverrides(const PendingOverrides& o) {
    if (!o.overrides->is_object())
      return Fail(o.at.file, o.at.pointer, "expected an object {\"Child/Path#Type\": {fields}}, got " + std::string(JsonFile::KindOf(*o.overrides)));
    for (const auto& [key, value] : o.overrides->items()) {
      const std::string at = JsonFile::Child(o.at.pointer, key);
      // Object names hold no '#', so the first one ends the path. In "Body/Gun#Weapon" it is at 8,
      // giving the path "Body/Gun" and the type "Weapon". "#Weapon" gives an empty path, which
      // stands for the copy's root.
      size_t hash = key.find('#');
      if (hash == std::string::npos) {
        Fail(o.at.file, at, "an override key is \"Child/Path#Type\" (\"#Type\" for the root)");
        continue;
      }
      GameObject* target = FindRelative(*o.copy, std::string_view(key).substr(0, hash));
      if (!target) {
        Fail(o.at.file, at, "the template has no object \"" + key.substr(0, hash) + "\"");
        continue;
      }
      const std::string typeName = key.substr(hash + 1);
      const TypeInfo* type = TypeInfo::Find(typeName);
      // An unknown type and a type the object does not carry both end as null and share one
      // message.
      Component* c = type ? target->GetComponent(*type) : nullptr;
      if (!c) {
        Fail(o.at.file, at, "the template object has no component " + typeName);
        continue;
      }
      // The key is both the place of the component and that of its fields, so the same pointer is
      // passed twice.
      ApplyFields(*c, &value, {o.at.file, at}, at, false);
    }
  }

  // Two siblings by one name would share a path: references and scripts could not tell them apart.
  void CheckSiblings(const std::vector<Transform*>& level) {
    // One map for each level, because equal names clash only under the same parent. The first
    // object stays in the map and each later one is reported at its own entry, so three objects
    // called "Box" give two lines.
    std::unordered_map<std::string, const GameObject*> seen;
    for (const Transform* t : level) {
      const GameObject* o = t->gameObject();
      if (auto [it, fresh] = seen.emplace(o->name, o); !fresh) {
        const Location& at = LocationOf(*o);
        Fail(at.file, at.pointer, "two objects at path \"" + PathOf(*it->second) + "\"");
      }
      CheckSiblings(t->children());
    }
  }

  // Objects inside a template copy have no entry of their own, so the search climbs to the nearest
  // ancestor that has one. If none has, the result is an empty location, static so that the
  // returned reference stays valid.
  const Location& LocationOf(const GameObject& o) {
    for (const Transform* t = o.transform(); t; t = t->parent())
      if (auto it = locations_.find(t->gameObject()); it != locations_.end()) return it->second;
    static const Location none;
    return none;
  }

  // Runs once, after the whole tree is built. References are resolved here, so calling it earlier
  // would miss objects that come later in the file.
  void Finish() {
    if (OverCap()) return;  // the load has failed; setting fields of a cut-off tree finds nothing more
    for (const PendingFields& p : fields_) ApplyFields(*p.component, p.fields, p.at, JsonFile::Child(p.at.pointer, "fields"), true);
    for (const PendingOverrides& o : overrides_) ApplyOverrides(o);
    CheckSiblings(Roots());
  }

  TemplateLibrary& templates_;
  Problems& problems_;
  Scene* scene_;
  Template* tmpl_;
  // Used by Roots() in a template load only; empty for a scene.
  std::vector<Transform*> templateRoots_;
  // Resolved paths of the files being read now, the top file first and the innermost include last.
  std::vector<std::string> includeStack_;
  std::vector<std::unique_ptr<json>> docs_;  // included files, alive until fields are set
  std::unordered_map<const GameObject*, Location> locations_;
  std::vector<PendingFields> fields_;
  std::vector<PendingOverrides> overrides_;
  std::string top_;  // the file this load began with
  // Totals for the whole load, not for one file.
  size_t objects_ = 0, includes_ = 0;
  bool overCap_ = false;
};

}  // namespace

namespace SceneLoader {

// Compares whole path elements, not characters, so "/a/scenes2/x.json" is not inside "/a/scenes".
// Both paths must already be resolved, since ".." is not interpreted here. The folder itself does
// not count as inside, because something must be left of the path after it.
bool IsInside(const std::string& path, const std::string& folder) {
  const fs::path p(path), f(folder);
  auto [fEnd, pAt] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  // A trailing separator of the folder reads as an empty last element.
  return (fEnd == f.end() || (std::next(fEnd) == f.end() && fEnd->empty())) && pAt != p.end();
}

// Refusing a leading dot also shuts out "..". A null character is refused because file calls that
// take C strings would end the name there.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// The list may already hold problems from earlier files, so success is judged by its growth and
// not by its being empty. On failure `into` keeps whatever was built so far.
bool LoadSceneText(const std::string& text, const std::string& file, Scene& into,
                   TemplateLibrary& templates, Problems& problems) {
  const size_t before = problems.size();
  auto doc = JsonFile::Parse(text, file, problems);
  if (!doc) return false;
  Loader loader(templates, problems, &into, nullptr);
  loader.SceneFile(*doc, file);
  return problems.size() == before;
}

// The path is also the label in problems and the starting point for includes.
bool LoadScene(const std::string& path, Scene& into, TemplateLibrary& templates, Problems& problems) {
  const size_t before = problems.size();
  auto doc = JsonFile::Read(path, problems);
  if (!doc) return false;
  Loader loader(templates, problems, &into, nullptr);
  loader.SceneFile(*doc, path);
  return problems.size() == before;
}

// Unlike a scene, a template must also end up with a root object, since a copy is made from it.
bool LoadTemplateText(const std::string& text, const std::string& file, Template& into,
                      TemplateLibrary& templates, Problems& problems) {
  const size_t before = problems.size();
  auto doc = JsonFile::Parse(text, file, problems);
  if (!doc) return false;
  Loader loader(templates, problems, nullptr, &into);
  loader.TemplateFile(*doc, file);
  return problems.size() == before && into.root();
}

bool LoadTemplate(const std::string& path, Template& into, TemplateLibrary& templates, Problems& problems) {
  const size_t before = problems.size();
  auto doc = JsonFile::Read(path, problems);
  if (!doc) return false;
  Loader loader(templates, problems, nullptr, &into);
  loader.TemplateFile(*doc, path);
  return problems.size() == before && into.root();
}

}  // namespace SceneLoader

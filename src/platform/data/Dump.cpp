/*
 * Turns a scene and the current world's state into one JSON document and writes it to a file.
 * Write takes the scene from the runtime, Document gathers objects, process values, registered
 * sections and the log, and ObjectJson descends to components, whose fields FieldWriter converts
 * through the visitor interface. Ordered JSON keeps keys in the order they are first set.
 */
#include "platform/data/Dump.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/data/DumpSections.h"
#include "platform/data/ObjectPaths.h"

using nlohmann::ordered_json;

namespace {
// The shortest text that reads back as the same float, so 0.1f dumps as 0.1.
ordered_json Number(float f) {
  // JSON has no NaN or infinity, so these become null.
  if (!std::isfinite(f)) return nullptr;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  *end = '\0';
  // Parsed as a double from the short text; converting 0.1f directly would give
  // 0.10000000149011612.
  return std::strtod(buf, nullptr);
}
ordered_json Numbers(std::initializer_list<float> fs) {
  ordered_json a = ordered_json::array();
  for (float f : fs) a.push_back(Number(f));
  return a;
}
ordered_json ArgValue(const Arg& a) {
  return std::visit(
      [](const auto& v) -> ordered_json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<V, float>) return Number(v);
        else return v;
      },
      a);
}

// Converts one field: a visit replaces out, so each field, list element and record member gets a
// fresh writer.
class FieldWriter final : public FieldVisitor {
 public:
  ordered_json out;
  void Bool(bool& v) override { out = v; }
  void Int(int32_t& v) override { out = v; }
  void Float(float& v) override { out = Number(v); }
  void String(std::string& v) override { out = v; }
  void Vec2(Vector2& v) override { out = Numbers({v.x, v.y}); }
  void Vec3(Vector3& v) override { out = Numbers({v.x, v.y, v.z}); }
  void Col(Color& v) override { out = Numbers({v.r, v.g, v.b, v.a}); }
  void Enum(int& v, const EnumInfo& info) override {
    // A value with no name in the enum is written as its number.
    if (const char* n = info.NameOf(v)) out = n;
    else out = v;
  }
  void ObjectRef(Ref<GameObject>& v) override { out = v ? ordered_json(PathOf(*v)) : ordered_json(nullptr); }
  void ComponentRef(Component* current, const TypeInfo&, const std::function<void(Component*)>&) override {
    // A live component is written as its object's path, # and its type name; a dead one, or one
    // with no object, as null.
    if (current && current->IsAlive() && current->gameObject())
      out = PathOf(*current->gameObject()) + "#" + current->Type().name;
    else
      out = nullptr;
  }
  void Template(TemplateRef& v) override { out = v ? ordered_json(v.name) : ordered_json(nullptr); }
  void Asset(AssetRefBase& v) override { out = v.name.empty() ? ordered_json(nullptr) : ordered_json(v.name); }
  void Events(EventList& v) override {
    out = ordered_json::array();
    for (const EventEntry& e : v.entries) {
      ordered_json call;
      call["target"] = e.target ? ordered_json(PathOf(*e.target)) : ordered_json(nullptr);
      // A missing type or method shows as ?, so the call still appears in the dump.
      call["call"] = (e.type ? e.type->name : std::string("?")) + "." + (e.method ? e.method->name : std::string("?"));
      // An absent argument leaves the key out, which tells it apart from a NaN float, written as
      // null.
      if (!std::holds_alternative<std::monostate>(e.arg)) call["arg"] = ArgValue(e.arg);
      out.push_back(std::move(call));
    }
  }
  void List(ListAccess& v) override {
    ordered_json list = ordered_json::array();
    for (size_t i = 0; i < v.Size(); ++i) {
      // The element's own writer handles whatever it holds, so lists of lists or of records nest
      // by recursion.
      FieldWriter element;
      v.VisitElement(i, element);
      list.push_back(std::move(element.out));
    }
    out = std::move(list);
  }
  void Record(RecordAccess& v) override {
    ordered_json rec = ordered_json::object();
    for (size_t i = 0; i < v.Size(); ++i) {
      FieldWriter field;
      v.VisitField(i, field);
      rec[v.Name(i)] = std::move(field.out);
    }
    out = std::move(rec);
  }
};

ordered_json ComponentJson(Component& c) {
  ordered_json j;
  j["type"] = c.Type().name;
  // Set for behaviours alone; other components get no such key.
  if (auto* b = dynamic_cast<Behaviour*>(&c)) j["enabled"] = b->enabled();
  ordered_json fields = ordered_json::object();
  for (const FieldInfo* f : c.Type().AllFields()) {
    FieldWriter w;
    f->visit(c, w);
    fields[f->name] = std::move(w.out);
  }
  j["fields"] = std::move(fields);
  return j;
}

ordered_json ObjectJson(const GameObject& o) {
  const Transform* t = o.transform();
  // Position and rotation are world values, the rotation as Euler angles, but the scale is local.
  Vector3 p = t->position(), r = t->eulerAngles(), s = t->localScale();
  ordered_json j;
  j["path"] = PathOf(o);
  j["id"] = o.GetInstanceID();
  j["name"] = o.name;
  j["tag"] = o.tag();
  j["layer"] = o.layer;
  j["activeSelf"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  j["position"] = Numbers({p.x, p.y, p.z});
  j["rotation"] = Numbers({r.x, r.y, r.z});
  j["localScale"] = Numbers({s.x, s.y, s.z});
  // Components the object still holds but that are no longer alive are left out.
  ordered_json comps = ordered_json::array();
  for (const auto& c : o.components())
    if (c->IsAlive()) comps.push_back(ComponentJson(*c));
  j["components"] = std::move(comps);
  return j;
}

ordered_json Statics() {
  ordered_json j = ordered_json::object();
  for (const auto& [name, slot] : ProcessValues::All())
    std::visit(
        [&, n = &name](auto* v) {
          // Floats need Number for their short form; the other types are written as they are.
          if constexpr (std::is_same_v<decltype(v), float*>) j[*n] = Number(*v);
          else j[*n] = *v;
        },
        slot);
  return j;
}
}  // namespace

namespace Dump {

ordered_json Document(const Scene& scene) {
  ordered_json doc;
  doc["scene"] = scene.name();
  doc["frame"] = Time::frameCount();
  doc["time"] = Time::time();
  doc["timeScale"] = Number(Time::timeScale());
  ordered_json objects = ordered_json::array();
  for (const GameObject* o : scene.AllObjects()) objects.push_back(ObjectJson(*o));
  doc["objects"] = std::move(objects);
  doc["statics"] = Statics();
  // Sections are called at dump time. One named like a key set above replaces its value, and log
  // is set afterwards, so it wins over a section of that name.
  for (const auto& [name, section] : DumpSections::All()) doc[name] = ordered_json(section());
  doc["log"] = Log::Lines();
  return doc;
}

// Fills error only when it returns false; an existing file is overwritten.
bool Write(const std::string& path, std::string& error) {
  Runtime* rt = Runtime::Instance();
  if (!rt) {
    error = "no runtime to dump";
    return false;
  }
  // Texts set by code may hold bytes that are not UTF-8; they are replaced, never thrown on.
  const std::string text =
      Document(rt->scene()).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // A file that could not be opened skips the write and is reported below.
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) {
    error = "cannot write the dump to \"" + path + "\"";
    return false;
  }
  return true;
}

}  // namespace Dump

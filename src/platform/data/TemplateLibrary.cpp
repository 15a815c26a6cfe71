#include "platform/data/TemplateLibrary.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/data/SceneLoader.h"

namespace {
// Empties every template field of a template's prototypes. A template that spawns itself (or
// one that spawns it back) holds itself through such a field; this breaks the cycle.
class TemplateRefRelease final : public FieldVisitor {
 public:
  void Bool(bool&) override {}
  void Int(int32_t&) override {}
  void Float(float&) override {}
  void String(std::string&) override {}
  void Vec2(Vector2&) override {}
  void Vec3(Vector3&) override {}
  void Col(Color&) override {}
  void Enum(int&, const EnumInfo&) override {}
  void ObjectRef(Ref<GameObject>&) override {}
  void ComponentRef(Component*, const TypeInfo&, const std::function<void(Component*)>&) override {}
  void Template(TemplateRef& v) override { v = {}; }
  void Asset(AssetRefBase&) override {}
  void Events(EventList&) override {}
  void List(ListAccess& v) override {
    for (size_t i = 0; i < v.Size(); ++i) v.VisitElement(i, *this);
  }
  void Record(RecordAccess& v) override {
    for (size_t i = 0; i < v.Size(); ++i) v.VisitField(i, *this);
  }
};

void ReleaseTemplateRefs(Template& t) {
  TemplateRefRelease release;
  for (const auto& obj : t.objects())
    for (const auto& c : obj->components())
      for (const FieldInfo* f : c->Type().AllFields())
        if (!f->readOnly) f->visit(*c, release);
}
}  // namespace

TemplateLibrary::~TemplateLibrary() {
  for (auto& [name, tmpl] : cache_)
    if (tmpl) ReleaseTemplateRefs(*tmpl);
}

std::shared_ptr<const Template> TemplateLibrary::Get(const std::string& name, Problems& problems) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;  // also a template still being built (a cycle)
  const std::string path = dir_ + "/" + name + ".json";
  if (!SceneLoader::IsPlainName(name)) {
    problems.push_back({path, "", "a template name may not be empty, hold '/' or '\\\\', or start with '.'"});
    cache_[name] = nullptr;
    return nullptr;
  }
  // In the cache before it is filled, so a template may refer to itself or to one that refers back.
  auto tmpl = std::make_shared<Template>(name);
  const size_t mark = order_.size();
  cache_[name] = tmpl;
  order_.push_back(name);
  if (SceneLoader::LoadTemplate(path, *tmpl, *this, problems)) return tmpl;
  // Templates finished meanwhile may hold this broken one: they are loaded again when next asked for.
  ReleaseTemplateRefs(*tmpl);
  for (size_t i = mark + 1; i < order_.size(); ++i) {
    if (auto& t = cache_[order_[i]]) ReleaseTemplateRefs(*t);
    cache_.erase(order_[i]);
  }
  order_.resize(mark);
  cache_[name] = nullptr;
  return nullptr;
}

#pragma once
// The one description of each component class: its fields, its scene-bound handlers and its
// named timed sequences. The scene loader, the dump, the checker, delayed calls by name and
// event lists all read this description.
//
// A class declares it once, beside the class, and its module registers it (TypeRegistry.h):
//
//   REFLECT(GameManger, Behaviour) {
//     c.Field("panels", &GameManger::panels);
//     c.State("COUNT", &GameManger::COUNT);          // dumped, not scene-configured
//     c.Handler("Pause", &GameManger::Pause);         // scene-bound, no argument
//     c.Handler("SelectLevel", &LevelSelection::SelectLevel);   // int argument
//     c.Sequence("NDly", &GameManger::NDly);
//   }
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

class Component;
class GameObject;
class Sequence;
class Template;
struct TypeInfo;
struct EventList;

enum class ArgKind { None, Int, Float, Bool, String };
using Arg = std::variant<std::monostate, int, float, bool, std::string>;
const char* ArgKindName(ArgKind k);

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> members;
  const char* NameOf(int value) const;  // nullptr when no member has the value
};
// Specialised by ENUM_INFO for every enumeration used as a field.
template <typename E>
const EnumInfo& EnumInfoOf();

#define ENUM_INFO(E, ...)                                       \
  template <>                                                   \
  inline const EnumInfo& EnumInfoOf<E>() {                      \
    static const EnumInfo info{#E, {__VA_ARGS__}};              \
    return info;                                                \
  }

// A named asset (sound, sprite, mesh, font). The owning module resolves names.
struct AssetRefBase {
  std::string name;
  virtual ~AssetRefBase() = default;
  virtual const char* Kind() const = 0;
  // False while no module loads assets of this kind: names are then kept as written.
  virtual bool Loadable() const = 0;
  // Loads or finds the asset for `name`; false when there is none by that name.
  virtual bool Resolve() = 0;
};
template <typename T>
struct AssetLibrary {
  // Installed by the module that owns T; returns nullptr for an unknown name.
  static inline std::shared_ptr<T> (*find)(const std::string& name) = nullptr;
  static inline const char* kind = "asset";
};
template <typename T>
struct AssetRef : AssetRefBase {
  std::shared_ptr<T> asset;
  const char* Kind() const override { return AssetLibrary<T>::kind; }
  bool Loadable() const override { return AssetLibrary<T>::find != nullptr; }
  bool Resolve() override {
    asset = AssetLibrary<T>::find ? AssetLibrary<T>::find(name) : nullptr;
    return asset != nullptr;
  }
  T* Get() const { return asset.get(); }
  explicit operator bool() const { return asset != nullptr; }
};

// Reference to a template, by name, held in its ready (parsed) form.
struct TemplateRef {
  std::string name;
  std::shared_ptr<const Template> tmpl;
  explicit operator bool() const { return tmpl != nullptr; }
};

// Type-erased view of a list field.
class ListAccess {
 public:
  virtual ~ListAccess() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t n) = 0;
  virtual void VisitElement(size_t i, class FieldVisitor& v) = 0;
};

// Type-erased view of a plain record: a struct of named fields held in a field or a list.
class RecordAccess {
 public:
  virtual ~RecordAccess() = default;
  virtual size_t Size() const = 0;
  virtual const char* Name(size_t i) const = 0;
  virtual void VisitField(size_t i, class FieldVisitor& v) = 0;
};

// Walks one field's value. The loader writes into it, the dump reads it, the template copy
// remaps references; each is a FieldVisitor.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Bool(bool& v) = 0;
  virtual void Int(int32_t& v) = 0;
  virtual void Float(float& v) = 0;
  virtual void String(std::string& v) = 0;
  virtual void Vec2(Vector2& v) = 0;
  virtual void Vec3(Vector3& v) = 0;
  virtual void Col(Color& v) = 0;
  virtual void Enum(int& v, const EnumInfo& info) = 0;
  virtual void ObjectRef(Ref<GameObject>& v) = 0;
  // `ref` is a Ref<T> for the component type `type`; set it through `assign`.
  virtual void ComponentRef(Component* current, const TypeInfo& type,
                            const std::function<void(Component*)>& assign) = 0;
  virtual void Template(TemplateRef& v) = 0;
  virtual void Asset(AssetRefBase& v) = 0;
  virtual void Events(EventList& v) = 0;
  virtual void List(ListAccess& v) = 0;
  virtual void Record(RecordAccess& v) = 0;
};

// Template object → its instance, for references that point inside a template.
using RefRemap = std::unordered_map<const Object*, Object*>;

template <typename T, typename = void>
struct FieldTraits;  // how a C++ member type is visited

struct FieldInfo {
  std::string name;
  bool configured = true;  // false: state the dump shows but scene data may not set
  bool required = false;   // a reference or list the scene must provide
  bool readOnly = false;   // a property with a getter only
  std::function<void(Component&, FieldVisitor&)> visit;
  // Copies the value from a template's component into its instance, remapping references
  // that point inside the template. Empty for read-only properties.
  std::function<void(const Component& from, Component& to, const RefRemap& remap)> copy;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Arg&)> invoke;
};

struct SequenceInfo {
  std::string name;
  std::function<Sequence(Component&)> start;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<Component*(GameObject&)> create;  // adds a new component to an object
  bool (*isInstance)(const Component&) = nullptr;
  std::vector<FieldInfo> fields;      // own fields only; base fields come first in AllFields
  std::vector<MethodInfo> methods;
  std::vector<SequenceInfo> sequences;

  bool IsA(const TypeInfo& other) const;
  const MethodInfo* FindMethod(std::string_view n) const;
  const SequenceInfo* FindSequence(std::string_view n) const;
  const FieldInfo* FindField(std::string_view n) const;
  // Base-class fields first, in declaration order.
  std::vector<const FieldInfo*> AllFields() const;

  // The current world's types (TypeRegistry), by name and in the order registered.
  static const TypeInfo* Find(std::string_view name);
  static const std::vector<const TypeInfo*>& All();
};

// The description of component class T (declared in the class by COMPONENT, defined by REFLECT).
template <typename T>
const TypeInfo& TypeOf() {
  return T::StaticType();
}

template <typename T>
concept IsComponent = std::is_base_of_v<Component, T>;

template <typename T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <typename M>
  FieldInfo& Field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.visit = [member](Component& c, FieldVisitor& v) {
      FieldTraits<M>::Visit(static_cast<T&>(c).*member, v);
    };
    f.copy = [member](const Component& from, Component& to, const RefRemap& remap) {
      M& dst = static_cast<T&>(to).*member;
      dst = static_cast<const T&>(from).*member;
      FieldTraits<M>::Remap(dst, remap);
    };
    info_.fields.push_back(std::move(f));
    return info_.fields.back();
  }
  template <typename M>
  FieldInfo& Required(std::string name, M T::*member) {
    FieldInfo& f = Field(std::move(name), member);
    f.required = true;
    return f;
  }
  template <typename M>
  FieldInfo& State(std::string name, M T::*member) {
    FieldInfo& f = Field(std::move(name), member);
    f.configured = false;
    return f;
  }
  // A read-only property: shown by the dump through its getter.
  template <typename R>
  FieldInfo& Property(std::string name, R (T::*getter)() const) {
    FieldInfo f;
    f.name = std::move(name);
    f.configured = false;
    f.readOnly = true;
    f.visit = [getter](Component& c, FieldVisitor& v) {
      std::remove_cvref_t<R> tmp = (static_cast<T&>(c).*getter)();
      FieldTraits<std::remove_cvref_t<R>>::Visit(tmp, v);
    };
    info_.fields.push_back(std::move(f));
    return info_.fields.back();
  }
  // A property with a setter: scene data and scripts set it through the setter.
  template <typename R, typename A>
  FieldInfo& Property(std::string name, R (T::*getter)() const, void (T::*setter)(A)) {
    FieldInfo f;
    f.name = std::move(name);
    f.visit = [getter, setter](Component& c, FieldVisitor& v) {
      std::remove_cvref_t<R> tmp = (static_cast<T&>(c).*getter)();
      std::remove_cvref_t<R> before = tmp;
      FieldTraits<std::remove_cvref_t<R>>::Visit(tmp, v);
      if (!(tmp == before)) (static_cast<T&>(c).*setter)(tmp);
    };
    f.copy = [getter, setter](const Component& from, Component& to, const RefRemap& remap) {
      std::remove_cvref_t<R> tmp = (static_cast<const T&>(from).*getter)();
      FieldTraits<std::remove_cvref_t<R>>::Remap(tmp, remap);
      (static_cast<T&>(to).*setter)(tmp);
    };
    info_.fields.push_back(std::move(f));
    return info_.fields.back();
  }

  void Handler(std::string name, void (T::*fn)()) {
    info_.methods.push_back({std::move(name), ArgKind::None,
                             [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
  }
  void Handler(std::string name, void (T::*fn)(int)) {
    info_.methods.push_back({std::move(name), ArgKind::Int, [fn](Component& c, const Arg& a) {
                               (static_cast<T&>(c).*fn)(std::get<int>(a));
                             }});
  }
  void Handler(std::string name, void (T::*fn)(float)) {
    info_.methods.push_back({std::move(name), ArgKind::Float, [fn](Component& c, const Arg& a) {
                               (static_cast<T&>(c).*fn)(std::get<float>(a));
                             }});
  }
  void Handler(std::string name, void (T::*fn)(bool)) {
    info_.methods.push_back({std::move(name), ArgKind::Bool, [fn](Component& c, const Arg& a) {
                               (static_cast<T&>(c).*fn)(std::get<bool>(a));
                             }});
  }
  void Handler(std::string name, void (T::*fn)(const std::string&)) {
    info_.methods.push_back(
        {std::move(name), ArgKind::String,
         [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); }});
  }
  void Sequence(std::string name, ::Sequence (T::*fn)());

 private:
  TypeInfo& info_;
};

// How a class is added to an object by name; none for abstract classes. A template so that
// the branch not taken is never compiled (abstract classes cannot be made).
template <typename T, bool Abstract, typename G = GameObject>
std::function<Component*(G&)> CreatorFor() {
  if constexpr (Abstract)
    return {};
  else
    return [](G& o) -> Component* { return o.template AddComponent<T>(); };
}

// Defines T::StaticType(). The module's register function makes T known by name
// (TypeRegistry::Add<T>()).
#define REFLECT_IMPL(T, BASE, ABSTRACT)                                                   \
  static void Describe_##T(TypeBuilder<T>& c);                                            \
  const TypeInfo& T::StaticType() {                                                       \
    static const TypeInfo* info = [] {                                                    \
      auto* t = new TypeInfo;                                                             \
      t->name = #T;                                                                       \
      t->base = &TypeOf<BASE>();                                                          \
      t->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }; \
      t->create = CreatorFor<T, ABSTRACT>();                                              \
      TypeBuilder<T> b(*t);                                                               \
      Describe_##T(b);                                                                    \
      return t;                                                                           \
    }();                                                                                  \
    return *info;                                                                         \
  }                                                                                       \
  static void Describe_##T([[maybe_unused]] TypeBuilder<T>& c)

// Goes in the class's .cpp file (which includes GameObject.h), outside any namespace.
#define REFLECT(T, BASE) REFLECT_IMPL(T, BASE, false)
#define REFLECT_ABSTRACT(T, BASE) REFLECT_IMPL(T, BASE, true)

// ---- field traits ----
template <>
struct FieldTraits<bool> {
  static void Remap(bool&, const RefRemap&) {}
  static void Visit(bool& v, FieldVisitor& f) { f.Bool(v); }
};
template <>
struct FieldTraits<int32_t> {
  static void Remap(int32_t&, const RefRemap&) {}
  static void Visit(int32_t& v, FieldVisitor& f) { f.Int(v); }
};
template <>
struct FieldTraits<float> {
  static void Remap(float&, const RefRemap&) {}
  static void Visit(float& v, FieldVisitor& f) { f.Float(v); }
};
template <>
struct FieldTraits<std::string> {
  static void Remap(std::string&, const RefRemap&) {}
  static void Visit(std::string& v, FieldVisitor& f) { f.String(v); }
};
template <>
struct FieldTraits<Vector2> {
  static void Remap(Vector2&, const RefRemap&) {}
  static void Visit(Vector2& v, FieldVisitor& f) { f.Vec2(v); }
};
template <>
struct FieldTraits<Vector3> {
  static void Remap(Vector3&, const RefRemap&) {}
  static void Visit(Vector3& v, FieldVisitor& f) { f.Vec3(v); }
};
template <>
struct FieldTraits<Color> {
  static void Remap(Color&, const RefRemap&) {}
  static void Visit(Color& v, FieldVisitor& f) { f.Col(v); }
};
template <typename E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Remap(E&, const RefRemap&) {}
  static void Visit(E& v, FieldVisitor& f) {
    int i = static_cast<int>(v);
    f.Enum(i, EnumInfoOf<E>());
    v = static_cast<E>(i);
  }
};
template <>
struct FieldTraits<Ref<GameObject>> {
  static void Remap(Ref<GameObject>& v, const RefRemap& m);
  static void Visit(Ref<GameObject>& v, FieldVisitor& f) { f.ObjectRef(v); }
};
template <typename C>
struct FieldTraits<Ref<C>, std::enable_if_t<!std::is_same_v<C, GameObject>>> {
  static void Remap(Ref<C>& v, const RefRemap& m) {
    if (!v) return;
    auto it = m.find(static_cast<const Object*>(v.Get()));
    if (it != m.end()) v = dynamic_cast<C*>(it->second);
  }
  static void Visit(Ref<C>& v, FieldVisitor& f) {
    f.ComponentRef(v.Get(), TypeOf<C>(), [&v](Component* c) { v = dynamic_cast<C*>(c); });
  }
};
template <>
struct FieldTraits<TemplateRef> {
  static void Remap(TemplateRef&, const RefRemap&) {}
  static void Visit(TemplateRef& v, FieldVisitor& f) { f.Template(v); }
};
template <typename A>
struct FieldTraits<AssetRef<A>> {
  static void Remap(AssetRef<A>&, const RefRemap&) {}
  static void Visit(AssetRef<A>& v, FieldVisitor& f) { f.Asset(v); }
};
// A plain record (a row of a table, say) lists its fields once, in declaration order:
//
//   struct RadarTypeInfo {
//     RadarTargetType Type{};
//     AssetRef<Sprite> Icon;
//     template <typename F> void Fields(F&& f) { f("Type", Type); f("Icon", Icon); }
//   };
//
// Scene data and dumps write it as an object keyed by field name.
template <typename R>
concept IsRecord = requires(R& r) { r.Fields([](const char*, auto&) {}); };

template <typename R>
struct FieldTraits<R, std::enable_if_t<IsRecord<R>>> {
  struct Access final : RecordAccess {
    R& rec;
    explicit Access(R& r) : rec(r) {}
    size_t Size() const override {
      size_t n = 0;
      rec.Fields([&n](const char*, auto&) { ++n; });
      return n;
    }
    const char* Name(size_t i) const override {
      const char* out = "";
      size_t k = 0;
      rec.Fields([&](const char* name, auto&) {
        if (k++ == i) out = name;
      });
      return out;
    }
    void VisitField(size_t i, FieldVisitor& v) override {
      size_t k = 0;
      rec.Fields([&](const char*, auto& f) {
        if (k++ == i) FieldTraits<std::remove_cvref_t<decltype(f)>>::Visit(f, v);
      });
    }
  };
  static void Remap(R& r, const RefRemap& m) {
    r.Fields([&m](const char*, auto& f) { FieldTraits<std::remove_cvref_t<decltype(f)>>::Remap(f, m); });
  }
  static void Visit(R& r, FieldVisitor& v) {
    Access a(r);
    v.Record(a);
  }
};

template <typename E>
struct FieldTraits<std::vector<E>> {
  struct Access : ListAccess {
    std::vector<E>& vec;
    explicit Access(std::vector<E>& x) : vec(x) {}
    size_t Size() const override { return vec.size(); }
    void Resize(size_t n) override { vec.resize(n); }
    void VisitElement(size_t i, FieldVisitor& v) override {
      if constexpr (std::is_same_v<E, bool>) {  // vector<bool> has no references
        bool b = vec[i];
        FieldTraits<bool>::Visit(b, v);
        vec[i] = b;
      } else {
        FieldTraits<E>::Visit(vec[i], v);
      }
    }
  };
  static void Remap(std::vector<E>& v, const RefRemap& m) {
    if constexpr (!std::is_same_v<E, bool>)
      for (auto& e : v) FieldTraits<E>::Remap(e, m);
  }
  static void Visit(std::vector<E>& v, FieldVisitor& f) {
    Access a(v);
    f.List(a);
  }
};

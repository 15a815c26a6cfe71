/*
 * Turns scene JSON into field values, one visitor call for each field, with strict checks of kind
 * and range. The two numeric helpers at the top serve plain fields, colours, enums and handler
 * arguments, so a number is accepted by the same rule wherever it stands. Lists and records make a
 * child reader for each element or field, which shares the context and carries a longer JSON
 * pointer. Problems collect in that shared context, and reading goes on after them.
 */
#include "platform/data/FieldReader.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/data/JsonFile.h"
#include "platform/data/ObjectPaths.h"
#include "platform/data/TemplateLibrary.h"

using nlohmann::json;

namespace {
// Accepts only numbers stored as integers, so 3.0 fails; out is written only on success. The
// unsigned case comes first because nlohmann also calls such values integers, and reading
// 18446744073709551615 as int64_t would give -1 and pass the range test.
bool WholeNumber(const json& v, int32_t& out) {
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(i);
  return true;
}

// A float the field can hold: finite and inside float range.
bool FloatNumber(const json& v, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // The range is tested on the double, as casting a value beyond float range is undefined: 1e39 is
  // finite here but above FLT_MAX, about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldReader::Expected(const char* what) {
  Fail(std::string("expected ") + what + ", got " + JsonFile::KindOf(value_));
}

void FieldReader::Bool(bool& v) {
  if (!value_.is_boolean()) return Expected("true or false");
  v = value_.get<bool>();
}

void FieldReader::Int(int32_t& v) {
  // WholeNumber stores into v when the value fits, so the test is also the read. When it fails,
  // 2.5 is reported as not whole and 3000000000 as out of range.
  if (value_.is_number() && !WholeNumber(value_, v)) {
    return Fail(value_.is_number_float() ? "expected a whole number, got " + value_.dump()
                                         : "the number " + value_.dump() + " is out of range");
  }
  if (!value_.is_number()) Expected("a whole number");
}

void FieldReader::Float(float& v) {
  if (!value_.is_number()) return Expected("a number");
  if (!FloatNumber(value_, v)) Fail("the number " + value_.dump() + " is out of range");
}

void FieldReader::String(std::string& v) {
  if (!value_.is_string()) return Expected("a string");
  v = value_.get<std::string>();
}

bool FieldReader::Floats(float* out, size_t n) {
  if (!value_.is_array() || value_.size() != n) {
    Fail("expected a list of " + std::to_string(n) + " numbers, got " +
         (value_.is_array() ? "a list of " + std::to_string(value_.size())
                            : std::string(JsonFile::KindOf(value_))));
    return false;
  }
  // Gathered here first so that a bad third number does not leave out half written. Room for 4
  // sets the largest n a caller may pass.
  float tmp[4] = {};
  for (size_t i = 0; i < n; ++i)
    if (!FloatNumber(value_[i], tmp[i])) {
      // Pushed directly, not through Fail, so that the pointer names the element: /pos/1 for the
      // second number of /pos.
      ctx_.problems.push_back({ctx_.file, JsonFile::Child(pointer_, i),
                               value_[i].is_number() ? "the number " + value_[i].dump() + " is out of range"
                                                     : std::string("expected a number, got ") + JsonFile::KindOf(value_[i])});
      return false;
    }
  for (size_t i = 0; i < n; ++i) out[i] = tmp[i];
  return true;
}

void FieldReader::Vec2(Vector2& v) {
  float f[2];
  if (Floats(f, 2)) v = {f[0], f[1]};
}

void FieldReader::Vec3(Vector3& v) {
  float f[3];
  if (Floats(f, 3)) v = {f[0], f[1], f[2]};
}

void FieldReader::Col(Color& v) {
  if (value_.is_string()) {
    const std::string& s = value_.get_ref<const std::string&>();
    // Only lengths 7 and 9 pass, so the digits after '#' come in whole pairs and s[i + 1] below
    // stays inside the string.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 1 for the short form. "#FF8000" gives 255/255, 128/255 and 0/255, about 1,
      // 0.5 and 0, and k never reaches 3.
      float c[4] = {0, 0, 0, 1};
      bool ok = true;
      for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) ok = false;
        else c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        v = {c[0], c[1], c[2], c[3]};
        return;
      }
    }
    return Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
  }
  if (value_.is_array() && value_.size() == 3) {
    float f[3];
    if (Floats(f, 3)) v = {f[0], f[1], f[2], 1.0f};
    return;
  }
  if (value_.is_array() && value_.size() == 4) {
    float f[4];
    if (Floats(f, 4)) v = {f[0], f[1], f[2], f[3]};
    return;
  }
  Expected("a colour ([r, g, b], [r, g, b, a] or \"#RRGGBB\")");
}

void FieldReader::Enum(int& v, const EnumInfo& info) {
  if (value_.is_string()) {
    const std::string& s = value_.get_ref<const std::string&>();
    for (const auto& [name, value] : info.members)
      if (name == s) {
        v = value;
        return;
      }
    return Fail(info.name + " has no member \"" + s + "\"");
  }
  int32_t i = 0;
  if (WholeNumber(value_, i)) {
    if (!info.NameOf(i)) return Fail(info.name + " has no member with the value " + std::to_string(i));
    v = i;
    return;
  }
  Expected(("a member name of " + info.name).c_str());
}

// Reports a missing object itself, so callers just stop on null and add no second problem.
GameObject* FieldReader::Object(const std::string& path) {
  GameObject* o = FindByPath(ctx_.roots, path);
  if (!o) Fail("no object at path \"" + path + "\"");
  return o;
}

void FieldReader::ObjectRef(Ref<GameObject>& v) {
  if (value_.is_null()) {
    v = nullptr;
    return;
  }
  if (!value_.is_string()) return Expected("an object path (\"/Parent/Child\") or null");
  if (GameObject* o = Object(value_.get<std::string>())) v = o;
}

// The text is an object path with an optional '#Type'. "/Door#Hinge" splits at 5 into "/Door" and
// "Hinge"; without '#', the field's own type is searched for. assign runs only for null or for a
// component that was found, so a failure leaves the field alone.
void FieldReader::ComponentRef(Component*, const TypeInfo& type,
                               const std::function<void(Component*)>& assign) {
  if (value_.is_null()) return assign(nullptr);
  if (!value_.is_string()) return Expected(("a path to a " + type.name + " (\"/Object#Type\") or null").c_str());
  const std::string& text = value_.get_ref<const std::string&>();
  size_t hash = text.find('#');
  const TypeInfo* want = &type;
  if (hash != std::string::npos) {
    std::string typeName = text.substr(hash + 1);
    want = TypeInfo::Find(typeName);
    if (!want) return Fail("unknown component type \"" + typeName + "\"");
    if (!want->IsA(type)) return Fail(typeName + " is not a " + type.name);
  }
  GameObject* o = Object(text.substr(0, hash));
  if (!o) return;
  Component* c = o->GetComponent(*want);
  if (!c) return Fail("object \"" + text.substr(0, hash) + "\" has no " + want->name);
  assign(c);
}

void FieldReader::Template(TemplateRef& v) {
  if (value_.is_null()) {
    v = {};
    return;
  }
  if (!value_.is_string()) return Expected("a template name or null");
  std::string name = value_.get<std::string>();
  // Asked before Get, so a template that would contain itself is not loaded from here.
  if (std::string chain = ctx_.templates.Cycle(name); !chain.empty())
    return Fail("template \"" + name + "\" would hold a copy of itself: " + chain);
  auto t = ctx_.templates.Get(name, ctx_.problems);
  if (!t) return Fail("template \"" + name + "\" could not be loaded");
  // Name and template are set together and only after a successful load, so a failure cannot pair
  // a new name with an old template.
  v.name = std::move(name);
  v.tmpl = std::move(t);
}

void FieldReader::Asset(AssetRefBase& v) {
  if (value_.is_null()) {
    v.name.clear();
    return;
  }
  if (!value_.is_string()) return Expected((std::string("a ") + v.Kind() + " name or null").c_str());
  v.name = value_.get<std::string>();
  // Resolve takes no name, so v.name has to be set before it. For a kind that is not Loadable the
  // name is kept without a lookup.
  if (v.Loadable() && !v.Resolve()) Fail(std::string("no ") + v.Kind() + " named \"" + v.name + "\"");
}

bool FieldReader::ReadCall(const std::string& text, const TypeInfo*& type,
                           const MethodInfo*& method, std::string& error) {
  size_t dot = text.find('.');
  // The text before and after the first dot must be non-empty: ".Open" and "Door." are refused.
  // "A.B.C" gives the type "A" and the handler "B.C".
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
    error = "expected \"Type.Handler\", got \"" + text + "\"";
    return false;
  }
  std::string typeName = text.substr(0, dot), handler = text.substr(dot + 1);
  type = TypeInfo::Find(typeName);
  if (!type) {
    error = "unknown component type \"" + typeName + "\"";
    return false;
  }
  method = type->FindMethod(handler);
  if (!method) {
    error = typeName + " has no handler \"" + handler + "\"";
    return false;
  }
  return true;
}

bool FieldReader::ReadArg(const json& value, ArgKind kind, Arg& out, std::string& error) {
  switch (kind) {
    case ArgKind::None:
      // Even null counts as an argument here; a call without one has to leave "arg" out.
      error = "the handler takes no argument";
      return false;
    case ArgKind::Int: {
      int32_t i = 0;
      if (!WholeNumber(value, i)) break;
      out = static_cast<int>(i);
      return true;
    }
    case ArgKind::Float: {
      float f = 0;
      if (!FloatNumber(value, f)) break;
      out = f;
      return true;
    }
    case ArgKind::Bool:
      if (!value.is_boolean()) break;
      out = value.get<bool>();
      return true;
    case ArgKind::String:
      if (!value.is_string()) break;
      out = value.get<std::string>();
      return true;
  }
  error = std::string("the handler takes ") + (kind == ArgKind::Int ? "an " : "a ") +
          ArgKindName(kind) + " argument, got " + JsonFile::KindOf(value);
  // The number is added because its kind may be right and only its range wrong: an Int given
  // 3000000000 would otherwise read as merely "a whole number".
  if (value.is_number()) error += " " + value.dump();
  return false;
}

void FieldReader::Events(EventList& v) {
  if (!value_.is_array()) return Expected("a list of calls");
  // Calls gather here and replace v as a whole at the end. A bad one is reported and left out,
  // while the loop goes on to the next.
  EventList list;
  for (size_t i = 0; i < value_.size(); ++i) {
    const json& e = value_[i];
    const std::string at = JsonFile::Child(pointer_, i);
    auto fail = [&](const std::string& where, const std::string& what) {
      ctx_.problems.push_back({ctx_.file, where, what});
    };
    if (!e.is_object()) {
      fail(at, std::string("expected a call {\"target\", \"call\", \"arg\"}, got ") + JsonFile::KindOf(e));
      continue;
    }
    for (const auto& [key, _] : e.items())
      if (key != "target" && key != "call" && key != "arg") fail(JsonFile::Child(at, key), "unknown key \"" + key + "\"");
    auto target = e.find("target");
    auto call = e.find("call");
    if (target == e.end() || !target->is_string()) {
      fail(at, "a call needs \"target\": an object path");
      continue;
    }
    if (call == e.end() || !call->is_string()) {
      fail(at, "a call needs \"call\": \"Type.Handler\"");
      continue;
    }
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;
    std::string error;
    if (!ReadCall(call->get<std::string>(), type, method, error)) {
      fail(JsonFile::Child(at, "call"), error);
      continue;
    }
    Arg arg;
    auto a = e.find("arg");
    if (a != e.end() && !ReadArg(*a, method->arg, arg, error)) {
      fail(JsonFile::Child(at, "arg"), error);
      continue;
    }
    if (a == e.end() && method->arg != ArgKind::None) {
      fail(at, call->get<std::string>() + " needs " + (method->arg == ArgKind::Int ? "an " : "a ") +
                   ArgKindName(method->arg) + " \"arg\"");
      continue;
    }
    const std::string& path = target->get_ref<const std::string&>();
    // Not Object(), whose problem would point at the whole list instead of this call's "target".
    GameObject* o = FindByPath(ctx_.roots, path);
    if (!o) {
      fail(JsonFile::Child(at, "target"), "no object at path \"" + path + "\"");
      continue;
    }
    if (!o->GetComponent(*type)) {
      fail(JsonFile::Child(at, "target"), "object \"" + path + "\" has no " + type->name);
      continue;
    }
    list.entries.push_back({o, type, method, std::move(arg)});
  }
  v = std::move(list);
}

void FieldReader::List(ListAccess& v) {
  if (!value_.is_array()) return Expected("a list");
  // Sized first so that element i exists to be visited; a shorter list in the file shortens the
  // field.
  v.Resize(value_.size());
  for (size_t i = 0; i < value_.size(); ++i) {
    FieldReader element(ctx_, value_[i], JsonFile::Child(pointer_, i));
    v.VisitElement(i, element);
  }
}

// Walks the keys of the file, not the fields, so a field the object does not mention keeps its
// value. An unknown key is reported and the rest are still read.
void FieldReader::Record(RecordAccess& v) {
  if (!value_.is_object()) return Expected("an object of named fields");
  for (const auto& [key, item] : value_.items()) {
    size_t i = 0;
    while (i < v.Size() && key != v.Name(i)) ++i;
    if (i == v.Size()) {
      ctx_.problems.push_back({ctx_.file, JsonFile::Child(pointer_, key), "unknown field \"" + key + "\""});
      continue;
    }
    FieldReader field(ctx_, item, JsonFile::Child(pointer_, key));
    v.VisitField(i, field);
  }
}

#pragma once
// Writes one JSON value of scene data into a reflected field. Every object of the file
// already exists when it runs, so references are resolved as they are read. A value that
// does not fit leaves the field as it was and adds a problem.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.h"
#include "platform/data/Problems.h"

class TemplateLibrary;
class Transform;

struct ReadContext {
  const std::string& file;
  const std::vector<Transform*>& roots;  // where object paths are looked up
  TemplateLibrary& templates;
  Problems& problems;
};

class FieldReader final : public FieldVisitor {
 public:
  FieldReader(ReadContext& ctx, const nlohmann::json& value, std::string pointer)
      : ctx_(ctx), value_(value), pointer_(std::move(pointer)) {}

  void Bool(bool& v) override;
  void Int(int32_t& v) override;
  void Float(float& v) override;
  void String(std::string& v) override;
  void Vec2(Vector2& v) override;
  void Vec3(Vector3& v) override;
  void Col(Color& v) override;
  void Enum(int& v, const EnumInfo& info) override;
  void ObjectRef(Ref<GameObject>& v) override;
  void ComponentRef(Component* current, const TypeInfo& type,
                    const std::function<void(Component*)>& assign) override;
  void Template(TemplateRef& v) override;
  void Asset(AssetRefBase& v) override;
  void Events(EventList& v) override;
  void List(ListAccess& v) override;
  void Record(RecordAccess& v) override;

  // Shared with the script reader: a handler argument that fits `kind`.
  static bool ReadArg(const nlohmann::json& value, ArgKind kind, Arg& out, std::string& error);
  // Shared with the script reader: "Type.Handler" to its description.
  static bool ReadCall(const std::string& text, const TypeInfo*& type, const MethodInfo*& method,
                       std::string& error);

 private:
  void Fail(const std::string& what) { ctx_.problems.push_back({ctx_.file, pointer_, what}); }
  void Expected(const char* what);
  bool Number(double& out);
  bool Floats(float* out, size_t n);
  GameObject* Object(const std::string& path);

  ReadContext& ctx_;
  const nlohmann::json& value_;
  std::string pointer_;
};

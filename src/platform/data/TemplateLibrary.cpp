#include "platform/data/TemplateLibrary.h"

#include "platform/core/Template.h"
#include "platform/data/SceneLoader.h"

TemplateLibrary::~TemplateLibrary() = default;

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
  for (size_t i = mark + 1; i < order_.size(); ++i) cache_.erase(order_[i]);
  order_.resize(mark);
  cache_[name] = nullptr;
  return nullptr;
}

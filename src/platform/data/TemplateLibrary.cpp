/*
 * Loads templates by name and remembers each finished result, failures included. Get hands the
 * library itself to the scene loader, so loading one template can ask for others, and the stack of
 * names in loading_ exposes a chain that comes back to its start.
 */
#include "platform/data/TemplateLibrary.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Template.h"
#include "platform/data/SceneLoader.h"

TemplateLibrary::~TemplateLibrary() = default;

std::string TemplateLibrary::Cycle(const std::string& name) const {
  auto from = std::find(loading_.begin(), loading_.end(), name);
  if (from == loading_.end()) return {};
  std::string chain;
  for (auto it = from; it != loading_.end(); ++it) chain += *it + " -> ";
  return chain + name;
}

std::shared_ptr<const Template> TemplateLibrary::Get(const std::string& name, Problems& problems) {
  // Must precede the cache: a name still loading has no entry yet. No problem is added here; Cycle
  // can supply the chain.
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) return nullptr;
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  const std::string path = dir_ + "/" + name + ".json";
  if (!SceneLoader::IsPlainName(name)) {
    problems.push_back({path, "", "a template name may not be empty, hold '/' or '\\\\', or start with '.'"});
    // The stored null keeps later requests from repeating the problem.
    cache_[name] = nullptr;
    return nullptr;
  }
  std::error_code ec, folderEc;
  // Resolves symbolic links but accepts a path whose file does not exist.
  const auto real = std::filesystem::weakly_canonical(path, ec);
  const auto folder = std::filesystem::weakly_canonical(dir_, folderEc);
  if (!ec && !folderEc && !SceneLoader::IsInside(real.string(), folder.string())) {
    problems.push_back({path, "", "the template leads outside the templates folder through a symbolic link"});
    cache_[name] = nullptr;
    return nullptr;
  }
  auto tmpl = std::make_shared<Template>(name);
  loading_.push_back(name);
  const bool ok = SceneLoader::LoadTemplate(path, *tmpl, *this, problems);
  loading_.pop_back();
  cache_[name] = ok ? tmpl : nullptr;
  return cache_[name];
}

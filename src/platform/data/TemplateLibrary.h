#pragma once
// The templates of assets/templates/, each parsed once into its ready form on first use and
// kept for the rest of the run; instantiating one parses nothing.
//
// A template may not hold itself, directly or through other templates' fields: a copy that
// spawns its own template at start would spawn copies without end. Such a chain is refused
// while the template loads, so no cached template ever refers back to itself.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Problems.h"

class Template;

class TemplateLibrary {
 public:
  explicit TemplateLibrary(std::string templatesDir) : dir_(std::move(templatesDir)) {}
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  // The template `<dir>/<name>.json`, or nullptr when it is missing, bad, or still being
  // loaded (see Cycle). The problems of its file are added the first time it is asked for.
  std::shared_ptr<const Template> Get(const std::string& name, Problems& problems);
  // While `name` is being loaded: the chain of templates from it to the one loading now,
  // "A -> B -> A"; empty when asking for `name` makes no cycle.
  std::string Cycle(const std::string& name) const;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  std::map<std::string, std::shared_ptr<Template>, std::less<>> cache_;  // null: it failed
  std::vector<std::string> loading_;  // templates whose loading has begun and not ended
};

#pragma once
// The templates of assets/templates/, each parsed once into its ready form on first use and
// kept for the rest of the run; instantiating one parses nothing.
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

  // The template `<dir>/<name>.json`, or nullptr when it is missing or bad. The problems of
  // its file are added the first time it is asked for.
  std::shared_ptr<const Template> Get(const std::string& name, Problems& problems);
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
  std::map<std::string, std::shared_ptr<Template>, std::less<>> cache_;  // null: it failed
  std::vector<std::string> order_;  // names in the order their loading began
};

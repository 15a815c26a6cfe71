#pragma once
// Scene and template files (the format is described in docs/scene-format.md).
//
// Loading runs in three passes: every object and component of the file (includes and
// template copies too) is created; then fields are set, resolving references now that every
// object exists; then the result is validated. Every problem is collected; a load with any
// problem returns false, and the caller throws the half-built result away.
#include <string>
#include <string_view>

#include "platform/data/Problems.h"

class Scene;
class Template;
class TemplateLibrary;

namespace SceneLoader {
bool LoadScene(const std::string& path, Scene& into, TemplateLibrary& templates, Problems& problems);
// The same from text, labelled `file` in problems; includes are looked up beside `file`.
bool LoadSceneText(const std::string& text, const std::string& file, Scene& into,
                   TemplateLibrary& templates, Problems& problems);
// Fills an empty template with its prototype objects.
bool LoadTemplate(const std::string& path, Template& into, TemplateLibrary& templates, Problems& problems);
bool LoadTemplateText(const std::string& text, const std::string& file, Template& into,
                      TemplateLibrary& templates, Problems& problems);
// A name that can be looked up as a file: not empty, no '/' or '\', not starting with '.'.
bool IsPlainName(std::string_view name);
}  // namespace SceneLoader

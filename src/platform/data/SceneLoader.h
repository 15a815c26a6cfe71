#pragma once
// Scene and template files (the format is described in docs/scene-format.md).
//
// Loading runs in three passes: every object and component of the file (includes and
// template copies too) is created; then fields are set, resolving references now that every
// object exists; then the result is validated. Every problem is collected; a load with any
// problem returns false, and the caller throws the half-built result away.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/data/Problems.h"

class Scene;
class Template;
class TemplateLibrary;

namespace SceneLoader {
// Caps of one load (a scene with its includes and template copies, or one template): past
// them the load fails with one line naming the file. A few small files that include each
// other many times over could otherwise build millions of objects.
inline constexpr size_t kMaxObjects = 100000;
inline constexpr size_t kMaxIncludes = 1000;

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
// True when the resolved `path` lies below the resolved `folder`.
bool IsInside(const std::string& path, const std::string& folder);
}  // namespace SceneLoader

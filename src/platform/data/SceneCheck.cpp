/*
 * Builds the list of files to check, sorts the templates to the front, loads each file into the
 * shared template library or a throwaway object, and reports from one shared problem list. A bad
 * file does not stop the run. The exit code depends only on whether that list is empty at the end.
 */
#include "platform/data/SceneCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/data/SceneData.h"
#include "platform/data/SceneLoader.h"

namespace fs = std::filesystem;

namespace {
// A folder that is missing or cannot be read gives an empty list through the error code instead of
// an exception. Subfolders are not searched. Directory order is unspecified, so the sort keeps the
// report the same between runs.
std::vector<std::string> JsonFilesIn(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec) && e.path().extension() == ".json") out.push_back(e.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Only the direct parent counts: "templates/Orc.json" is a template, "templates/old/Orc.json" is
// not.
bool IsTemplateFile(const std::string& file) { return fs::path(file).parent_path().filename() == "templates"; }
}  // namespace

int CheckDataFiles(SceneData& data, const std::vector<std::string>& given) {
  std::vector<std::string> files = given;
  if (files.empty()) {
    files = JsonFilesIn(fs::path(data.assetsDir()) / "templates");
    for (auto& f : JsonFilesIn(fs::path(data.assetsDir()) / "scenes")) files.push_back(std::move(f));
  }
  if (files.empty()) {
    std::fprintf(stderr, "%s: no scene or template files to check (in scenes/ and templates/)\n", data.assetsDir().c_str());
    return 3;
  }
  // Templates first: a scene that refers to a bad one then says so in one line.
  std::stable_partition(files.begin(), files.end(), IsTemplateFile);
  Problems problems;
  std::error_code ec;
  // Resolved once, so that a library file is recognised however its path was spelled.
  const fs::path library = fs::weakly_canonical(fs::path(data.templates().dir()), ec);
  for (const std::string& file : files) {
    if (IsTemplateFile(file)) {
      fs::path p = fs::weakly_canonical(fs::path(file), ec);
      if (p.parent_path() == library && p.extension() == ".json") {
        data.templates().Get(p.stem().string(), problems);
      } else {
        Template t(fs::path(file).stem().string());
        SceneLoader::LoadTemplate(file, t, data.templates(), problems);
      }
    } else {
      // A fresh scene for each file, so equal object names in two files do not clash.
      Scene scratch("check");
      SceneLoader::LoadScene(file, scratch, data.templates(), problems);
    }
  }
  for (const Problem& p : problems) std::fprintf(stderr, "%s\n", p.Line().c_str());
  std::printf("checked %zu file%s: %s\n", files.size(), files.size() == 1 ? "" : "s",
              problems.empty() ? "no problems" : (std::to_string(problems.size()) + " problem" +
                                                  (problems.size() == 1 ? "" : "s")).c_str());
  return problems.empty() ? 0 : 3;
}

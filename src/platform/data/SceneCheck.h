#pragma once
// --check: loads scene and template files without running them and lists every problem.
#include <string>
#include <vector>

class SceneData;

// With no files: every scene in <assets>/scenes/*.json and template in <assets>/templates/*.json.
// A file in a folder called "templates" is checked as a template, any other as a scene.
// Prints one line per problem and a summary; returns 0 when all are good, else 3 (also when
// there is no file to check).
int CheckDataFiles(SceneData& data, const std::vector<std::string>& files);

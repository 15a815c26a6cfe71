#pragma once
// Problems found in a data file: each names the file, the JSON location and what is wrong,
// and is reported as one line.
#include <string>
#include <vector>

struct Problem {
  std::string file;
  std::string where;  // JSON pointer ("/objects/3/components/0"), or "" for the whole file
  std::string what;
  std::string Line() const;
};

using Problems = std::vector<Problem>;

// One log line per problem.
void LogProblems(const Problems& problems);

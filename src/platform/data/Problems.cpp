/*
 * Formats each problem as one line, an empty location shown as "/", and logs it as a warning.
 */
#include "platform/data/Problems.h"

#include "platform/core/Log.h"

std::string Problem::Line() const {
  return file + ": " + (where.empty() ? std::string("/") : where) + ": " + what;
}

void LogProblems(const Problems& problems) {
  for (const Problem& p : problems) Log::Warn(p.Line());
}

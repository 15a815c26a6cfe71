#pragma once
// rotorhawk --saved: writes the --put-* values, prints the whole saved data as one JSON object
// on stdout. Exit code 0, or 1 when given values could not be saved to disk.
#include "Options.h"

int RunSavedCommand(const Options& opt);

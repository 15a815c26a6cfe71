#pragma once
// The freedesktop base directories the game reads: the user's data home and the system's data
// dirs. Relative entries are invalid under those rules and are skipped.
#include <filesystem>
#include <vector>

// $XDG_DATA_HOME, else ~/.local/share; empty when no home can be found.
std::filesystem::path XdgDataHome();
// $XDG_DATA_DIRS, else /usr/local/share and /usr/share.
std::vector<std::filesystem::path> XdgDataDirs();

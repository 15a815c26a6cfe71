#pragma once
// The freedesktop base directories the game reads: the user's data, config and state homes and
// the system's data dirs. Relative entries are invalid under those rules and are skipped.
#include <filesystem>
#include <vector>

// $XDG_DATA_HOME, else ~/.local/share; empty when no home can be found. The config and state
// homes likewise ($XDG_CONFIG_HOME or ~/.config, $XDG_STATE_HOME or ~/.local/state).
std::filesystem::path XdgDataHome();
std::filesystem::path XdgConfigHome();
std::filesystem::path XdgStateHome();
// $XDG_DATA_DIRS, else /usr/local/share and /usr/share.
std::vector<std::filesystem::path> XdgDataDirs();

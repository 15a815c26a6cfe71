#pragma once
// Where the saved data lives: the given dir, else $XDG_DATA_HOME/rotorhawk, else
// ~/.local/share/rotorhawk. Empty when no home can be found (the store then stays in memory).
#include <filesystem>
#include <string>

std::filesystem::path ResolveDataDir(const std::string& given);
// Where state worth keeping but not saved data lives (the kept replays):
// $XDG_STATE_HOME/rotorhawk, else ~/.local/state/rotorhawk; empty without a home.
std::filesystem::path ResolveStateDir();

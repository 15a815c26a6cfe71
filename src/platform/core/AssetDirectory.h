#pragma once
// Where the game's data lives: scenes/, templates/, sounds/ and settings.json. Nothing of the
// build is compiled in, so an installed game, a build tree and a copied folder all work.
#include <string>
#include <vector>

namespace AssetDirectory {
// The folder in use: the one given to Set (the --assets option), else the first of Candidates
// that holds a scenes/ folder, else empty.
const std::string& Get();
void Set(std::string dir);
// Where the game looks, in order: beside the executable (../share/rotorhawk, as installed and
// as the build tree mirrors it), then $XDG_DATA_HOME/rotorhawk (default ~/.local/share), then
// <dir>/rotorhawk for each of $XDG_DATA_DIRS (default /usr/local/share:/usr/share).
std::vector<std::string> Candidates();
}  // namespace AssetDirectory

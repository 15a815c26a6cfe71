#pragma once
// The replays of the last window runs, kept without asking under
// $XDG_STATE_HOME/rotorhawk/replays (else ~/.local/state/rotorhawk/replays).
#include <filesystem>
#include <string>

inline constexpr int kKeptReplays = 10;

// Makes room for one more (the oldest beyond kKeptReplays - 1 go) and returns the path of the
// next; empty, with the reason, when the folder cannot be made. Names sort by the time made.
std::filesystem::path NextKeptReplay(std::string& error);
// The same in a given folder (tests).
std::filesystem::path NextKeptReplayIn(const std::filesystem::path& dir, std::string& error);

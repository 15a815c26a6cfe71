#pragma once
// A look at saved.db's write-ahead log before SQLite opens it. SQLite replays the log up to its
// first broken frame and silently drops the rest; a write cut short by a crash ends the log
// that way and loses nothing that was complete, but complete writes behind a broken frame (or a
// broken log header) are lost, and the player should hear of it.
#include <filesystem>
#include <string>

// Empty when nothing complete would be dropped; else what is damaged and what is lost.
std::string LostLogWrites(const std::filesystem::path& logFile);

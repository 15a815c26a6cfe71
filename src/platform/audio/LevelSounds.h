#pragma once
// Music and ambience of the five missions, generated like the built-in sounds: "music_valley",
// "music_islands", "music_pass", "music_plant", "music_base" and "amb_river", "amb_sea",
// "amb_wind", "amb_plant", "amb_base". All of them are loops that end where they begin.
#include <memory>
#include <string>
#include <vector>

class AudioClip;

// nullptr when `name` is not one of them.
std::shared_ptr<AudioClip> GenerateLevelSound(const std::string& name);
const std::vector<std::string>& LevelSoundNames();

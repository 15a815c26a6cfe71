#pragma once
// The game's built-in sounds, generated so that it has real sounds without recorded assets:
// "rotor", "engine", "gun", "missile", "explosion", "pickup", "warning", "checkpoint",
// "click" and "music". Loops ("rotor", "engine", "music") end where they begin.
#include <memory>
#include <string>
#include <vector>

class AudioClip;

// nullptr when `name` is not a built-in sound.
std::shared_ptr<AudioClip> GenerateSound(const std::string& name);
const std::vector<std::string>& BuiltInSoundNames();

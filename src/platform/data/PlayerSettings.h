#pragma once
// The player's options: display, flight assists, difficulty, accessibility, controls. They live in their
// own file, settings.json in the config dir (docs/settings.md lists every key), apart from
// the saved data; the game reads them here, and the options screen changes and saves them.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/World.h"
#include "platform/input/InputBindings.h"

enum class WindowMode { Windowed, Borderless, Fullscreen };
enum class QualityLevel { Low, Medium, High, Auto };  // auto: by the graphics driver
enum class DifficultyLevel { Easy, Normal, Hard };
enum class RadarPalette { Standard, ColourBlindSafe };

struct DisplaySettings {
  WindowMode windowMode = WindowMode::Windowed;
  bool vsync = true;
  int32_t frameCap = 60;  // frames per second: 30, 60, 120, or 0 for none
  float resolutionScale = 1;  // share of the window's width and height the 3D view is drawn at, times the preset's
  float fieldOfView = 60;  // the chase view's vertical angle, degrees
  bool fpsCounter = false;
  QualityLevel quality = QualityLevel::Auto;
  // The shortest time a frame may take under the cap; 0 without a cap.
  bool operator==(const DisplaySettings&) const = default;
};

// All off by default: the flight is then exactly the flight model's own.
struct AssistSettings {
  bool hoverHold = false;  // no rotor input: the helicopter keeps its height
  bool autoLevel = false;  // stick released: pitch and roll return to level quickly
  float aimAssist = 1;     // share of the view the automatic targeting picks from; 1 is full
  bool operator==(const AssistSettings&) const = default;
};

struct GameplaySettings {
  DifficultyLevel difficulty = DifficultyLevel::Normal;
  bool pauseOnFocusLoss = true;
  bool operator==(const GameplaySettings&) const = default;
};

// Values the radar, the overlay, the renderer and the cameras read.
struct AccessibilitySettings {
  RadarPalette radarPalette = RadarPalette::Standard;
  float hudScale = 1;
  bool largeText = false;
  float cameraShake = 1;  // share of the full shake
  float flashes = 1;      // share of the full flash brightness
  bool captions = false;
  bool operator==(const AccessibilitySettings&) const = default;
};

// What each action is bound to, and how the look and the sticks read; the input system uses
// them once applied (ApplyControls).
struct ControlSettings {
  InputTuning tuning;
  ActionTable bindings = InputBindings::Defaults();
  bool operator==(const ControlSettings&) const = default;
};

struct SettingsValues {
  DisplaySettings display;
  AssistSettings assists;
  GameplaySettings gameplay;
  AccessibilitySettings accessibility;
  ControlSettings controls;
  bool operator==(const SettingsValues&) const = default;
};

class PlayerSettings {
 public:
  // The values in force (defaults until a file is opened).
  static const SettingsValues& Current() { return S().current; }
  // Replaces the values in force; they are written by the next Save.
  static void Set(const SettingsValues& values);
  // Raised by every Set that changes a value, so a loop can apply the display once per change.
  static uint64_t revision() { return S().revision; }

  // Puts the controls in force into the input system's table and tuning.
  static void ApplyControls();

  // Reads dir/settings.json: every problem is one warning line and leaves that key at its
  // default; the file itself is not touched. An empty dir keeps the options in memory only.
  static void Open(const std::filesystem::path& dir);
  // Writes the values in force when they differ from the file's (temp file, sync, rename).
  // False, with one warning line, when the file cannot be written; it then stays as it was.
  static bool Save();
  static const std::filesystem::path& file() { return S().file; }

 private:
  struct State {
    SettingsValues current;
    SettingsValues saved;  // what the file holds, as read (bad keys at default)
    uint64_t revision = 0;
    std::filesystem::path file;
  };
  static State& S() { return World::Current().Part<State>(); }
};

// Where the options file lives: the given dir, else $XDG_CONFIG_HOME/rotorhawk, else
// ~/.config/rotorhawk. Empty when no home can be found.
std::filesystem::path ResolveConfigDir(const std::string& given);

#pragma once
// Every key of the saved data, spelled exactly as the store holds it; the identifier is the key.
// Nothing else in the game writes a key literal.
#include <string_view>

struct SavedKeys {
  static constexpr std::string_view volum = "volum";            // real: master volume
  static constexpr std::string_view BGM = "BGM";                // real: music volume
  static constexpr std::string_view Profile = "Profile";        // int: 1 once the profile closed
  static constexpr std::string_view Name = "Name";              // text: player name
  static constexpr std::string_view AGE = "AGE";                // text: player age as typed
  static constexpr std::string_view PIc = "PIc";                // int: avatar index
  static constexpr std::string_view Flag = "Flag";              // int: country flag index
  static constexpr std::string_view Coin = "Coin";              // int: main-menu coins
  static constexpr std::string_view TotalCoins = "TotalCoins";  // int: garage purse
  static constexpr std::string_view Levels = "Levels";          // int: level advert requested
  static constexpr std::string_view koivi = "koivi";            // int: last helicopter advert
  static constexpr std::string_view panel = "panel";            // int: garage back used
  static constexpr std::string_view RIM_iNDEX = "RIM_iNDEX";    // int: last rim index
  static constexpr std::string_view Music = "Music";            // int: caption click switch

  // "Level" + k: progress flag of level k. "Vehicle" + k: helicopter k owned. k in decimal,
  // no leading zeros (Level3, Vehicle12). Called every frame, so the text is made once per k
  // and kept for the whole run.
  static std::string_view Level(int k);
  static std::string_view Vehicle(int k);
};

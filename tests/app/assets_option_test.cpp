// rotorhawk --assets DIR: every kind of game data comes from DIR, none from where the game was
// built. Run as the program it is.
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/RunGame.h"
#include "platform/prefs/PrefsFixture.h"

namespace fs = std::filesystem;

namespace {
// A tiny 16-bit mono WAV file.
std::string Beep() {
  auto put = [](std::string& s, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  std::string fmt, data, riff = "RIFF";
  put(fmt, 1, 2), put(fmt, 1, 2), put(fmt, 8000, 4), put(fmt, 16000, 4), put(fmt, 2, 2), put(fmt, 16, 2);
  for (int i = 0; i < 80; ++i) put(data, i % 2 ? 0x3000 : 0xd000, 2);
  const std::string body = "WAVEfmt " + std::string("\x10\0\0\0", 4) + fmt + "data" +
                           std::string("\xa0\0\0\0", 4) + data;
  put(riff, static_cast<uint32_t>(body.size()), 4);
  return riff + body;
}

class AssetsOptionTest : public PrefsTest {
 protected:
  // A copy of the game's scenes and templates, a scene naming the sound "beep", and a settings file of
  // this folder's own.
  fs::path Assets(bool withBeep) {
    const fs::path real = ROTORHAWK_ASSETS, assets = dir.path() / "assets";
    // Copies: the loader refuses includes that leave the folder through a link.
    fs::create_directories(assets);
    fs::copy(real / "scenes", assets / "scenes", fs::copy_options::recursive);
    fs::copy(real / "templates", assets / "templates", fs::copy_options::recursive);
    std::ofstream(assets / "scenes/Beep.json")
        << R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "fields": {"clip": "beep"}}]}]})";
    nlohmann::json settings = nlohmann::json::parse(Slurp(real / "settings.json"));
    settings["links"]["rateUs"] = "https://example.org/rate-this-copy";
    std::ofstream(assets / "settings.json") << settings.dump();
    if (withBeep) {
      fs::create_directories(assets / "sounds");
      std::ofstream(assets / "sounds/beep.wav", std::ios::binary) << Beep();
    }
    return assets;
  }
  Outcome Game(const fs::path& assets, std::vector<std::string> args) {
    args.insert(args.begin(), {"--assets", assets.string(), "--data-dir", (dir.path() / "data").string()});
    return Rotorhawk(dir.path(), std::move(args));
  }
};

TEST_F(AssetsOptionTest, SoundsAndSettingsComeFromTheGivenFolder) {
  const fs::path assets = Assets(true);
  const Outcome check = Game(assets, {"--check"});
  EXPECT_EQ(check.code, 0) << check.out << check.err;

  std::ofstream(dir.path() / "rate.json") << R"([{"at": 0.1, "call": "MainMenuManager.Rate_us"}])";
  const Outcome run = Game(assets, {"--scene", "MainMenu", "--script", "rate.json", "--seconds", "0.3", "--dump", "d.json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto dump = nlohmann::json::parse(Slurp(dir.path() / "d.json"));
  int opened = 0;
  for (const auto& line : dump["log"]) opened += line.get<std::string>() == "open URL (headless): https://example.org/rate-this-copy";
  EXPECT_EQ(opened, 1) << dump["log"].dump();
}

TEST_F(AssetsOptionTest, ASoundMissingFromTheGivenFolderIsAProblemOfItsScene) {
  const Outcome check = Game(Assets(false), {"--check", (dir.path() / "assets/scenes/Beep.json").string()});
  EXPECT_EQ(check.code, 3);
  EXPECT_NE((check.out + check.err).find("no sound named \"beep\""), std::string::npos) << check.out << check.err;
}

TEST_F(AssetsOptionTest, VersionNeedsNoData) {
  const Outcome r = Rotorhawk(dir.path(), {"--version"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("rotorhawk ", 0), 0u) << r.out;
}
}  // namespace

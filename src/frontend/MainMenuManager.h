#pragma once
// The main menu: its panels, the sound settings, the coin read-outs and the outside links.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/WorldSlot.h"

class AudioSource;
class GameObject;
class Slider;
class Text;

class MainMenuManager : public Behaviour {
  COMPONENT(MainMenuManager)
 public:
  // 0 profile, 1 main, 2 garage, 3 mode, 4 level selection, 5 exit confirmation, 6 settings.
  std::vector<Ref<GameObject>> pnls;
  std::vector<Ref<Text>> coins;  // each shows "Coin"
  // Nothing fills this slot: no behaviour of the menu looks the manager up.
  static inline WorldSlot<MainMenuManager> instance;
  Ref<Slider> volumeslider;
  Ref<Slider> BGMlider;
  Ref<AudioSource> BGM;  // the menu music
  TemplateRef Env;       // background placed once at start

  void Start() override;
  void Update() override;

  void Play();
  void grage_Back();
  void grage_Select();
  void Mood_Back();
  void Mood_Next();
  void Level_Back();
  void Secting();
  void Secting_back();
  void Exit();
  void NO();
  void yes();
  void Profile();
  void Profile_Back();
  void changevalum();
  void save();
  void load();
  void changeBGM();
  void save_Bgm();
  void load_Bgm();
  void Rate_us();
  void More_game();
  void PPC();

 private:
  void Panel(int index, bool on);
};

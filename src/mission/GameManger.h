#pragma once
// Runs one level of the gameplay scene: switches on the level's objects, puts the chosen
// helicopter on its start marker, applies the saved sound levels and plays the level's intro;
// then serves the kill count, the failure, pause and completion panels, the progress flag and
// the three ways out (next level, restart, main menu).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/core/WorldSlot.h"

class GameManger final : public Behaviour {
  COMPONENT(GameManger)
 public:
  // The lists are read at fixed indices: panels 0 failure, 1 pause, 2 completion; levels,
  // start_pos, last_pos and mans by level index; Cut_Seen 0..7; Aassets 0..5; jupos 0..1;
  // Players by garage index.
  std::vector<Ref<GameObject>> panels;
  std::vector<Ref<GameObject>> Players;
  std::vector<Ref<GameObject>> levels;
  std::vector<Ref<GameObject>> start_pos;
  std::vector<Ref<GameObject>> last_pos;
  std::vector<Ref<GameObject>> Cut_Seen;
  std::vector<Ref<GameObject>> Aassets;
  std::vector<Ref<GameObject>> enimi;
  std::vector<Ref<GameObject>> jupos;
  Ref<GameObject> Vectory;
  Ref<GameObject> loding;
  Ref<GameObject> Hele;
  Ref<GameObject> Ju;
  Ref<GameObject> Hele_ui;
  Ref<GameObject> Hud;
  Ref<GameObject> juui;
  Ref<GameObject> juplayer;
  TemplateRef Env;
  // The manager that reached its first frame last; outlives its scene (and then reads absent).
  static inline WorldSlot<GameManger> instance;
  int32_t COUNT = 0;  // kills in the current on-foot fight
  // The on-foot fight is won: a kill counter saw the 4th kill and the ending is under way.
  bool fightWon() const { return fightWon_; }
  Ref<Slider> Ctrl_slider;
  Ref<AudioSource> BGM;
  Ref<AudioSource> Hele_arti;
  std::vector<int32_t> mans;
  Ref<Text> mans_text;
  Ref<Text> countss;
  Ref<GameObject> JUPARYI;

  void Start() override;   // level start
  void Update() override;  // kill display

  void Fail();
  // The on-foot player's death: Fail, unless the fight is already won. The enemies still
  // standing fight on until the victory sequence switches them off, and a shot of theirs then
  // must not turn the won level into a failure.
  void PlayerDown();
  void Pause();
  void Resume();
  void HAP();
  void Complete();
  void Next();
  void Restart();
  void Home();
  void Hud_on();
  void COMPLET_COUNT();

  Sequence help_complet();
  Sequence NDly();
  Sequence RDlay();
  Sequence HDly();
  // Level intros, one per level index 0..4.
  Sequence L_1();
  Sequence L_2();
  Sequence L_3();
  Sequence L_4();
  Sequence L_5();
  // Kill counter: one copy per death; the copy that sees the 4th kill ends the fight.
  Sequence Pnl();

  // The helicopter flown in this level, Players[VehicleSelection._index]; null (reported
  // once) when the index is outside the list.
  GameObject* ChosenHelicopter() const;

  // The manager of the level being played, or null (reported once for `caller`) before any
  // manager has started.
  static GameManger* Running(std::string_view caller);

  // Configured objects and lists as the sequences (also the checkpoint and landing ones) use
  // them: what the scene does not give is reported once and skipped.
  static void Switch(const Ref<GameObject>& obj, bool on, std::string_view field);
  static void Switch(const std::vector<Ref<GameObject>>& list, int64_t index, bool on,
                     std::string_view field);
  void SetMusicVolume(float volume);

 private:
  bool fightWon_ = false;
  struct IntroPlan;
  Sequence Intro(IntroPlan plan);

  // Every element still there; removed ones are passed over.
  static void SwitchAll(const std::vector<Ref<GameObject>>& list, bool on);
  void SetKinematicAll(bool on);
  void ShowLoading();
};

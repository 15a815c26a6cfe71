#pragma once
// Captions for important sounds: while the captions option is on, a sound whose clip is in
// the table shows its line in the text widget for a few seconds (real time, so a paused game
// still clears it). Scene data says which clips are important and how they read.
#include <string>
#include <vector>

#include "platform/audio/SoundWatcher.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

struct CaptionLine {
  std::string clip;  // the clip's name, as scene data names it ("warning")
  std::string text;  // what the caption says ("[Fuel empty warning]")
  template <typename F>
  void Fields(F&& f) {
    f("clip", clip);
    f("text", text);
  }
};

class CaptionText final : public Behaviour, public SoundWatcher {
  COMPONENT(CaptionText)
 public:
  Ref<Text> text;
  std::vector<CaptionLine> captions;
  float seconds = 2.5f;

  void Heard(const AudioClip& clip) override;
  void OnEnable() override { SoundWatcher::Set(this); }
  void OnDisable() override;
  void Update() override;

 private:
  double shownAt_ = 0;
  bool showing_ = false;
};

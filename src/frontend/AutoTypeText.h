#pragma once
// Types the caption of its text widget letter by letter each time its object comes on, with a
// click per letter unless "Music" says otherwise; the caption is cleared when it goes off.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

class AudioSource;
class Text;

class AutoTypeText : public Behaviour {
  COMPONENT(AutoTypeText)
 public:
  float delay = 0.05f;  // seconds between letters
  AssetRef<AudioClip> clickSound;
  Ref<AudioSource> source;  // plays the click

  void OnEnable() override;
  void OnDisable() override;

  Sequence TypeText();

 private:
  Ref<Text> text_;
  std::string caption_;
};

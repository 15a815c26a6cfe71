/*
 * Registers as the sound watcher while enabled; Heard puts up a matching line and Update takes it
 * down.
 */
#include "platform/ui/CaptionText.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/PlayerSettings.h"
#include "platform/ui/Text.h"

REFLECT(CaptionText, Behaviour) {
  c.Required("text", &CaptionText::text);
  c.Field("captions", &CaptionText::captions);
  c.Field("seconds", &CaptionText::seconds);
}

void CaptionText::Heard(const AudioClip& clip) {
  Text* t = text.Get();
  if (!t || !PlayerSettings::Current().accessibility.captions) return;
  for (const CaptionLine& line : captions) {
    // The first entry with the clip's name wins. A clip without one leaves the caption on screen
    // alone.
    if (line.clip != clip.name()) continue;
    t->text = line.text;
    shownAt_ = Time::realtimeSinceStartup();
    showing_ = true;
    return;
  }
}

void CaptionText::OnDisable() {
  // Another watcher may have been set since; that one must stay.
  if (SoundWatcher::current() == this) SoundWatcher::Set(nullptr);
}

void CaptionText::Update() {
  if (!showing_) return;
  const bool expired = Time::realtimeSinceStartup() - shownAt_ >= seconds;
  // Switching the option off clears the caption at once, before its time is up.
  if (!expired && PlayerSettings::Current().accessibility.captions) return;
  showing_ = false;
  if (Text* t = text.Get()) t->text.clear();
}

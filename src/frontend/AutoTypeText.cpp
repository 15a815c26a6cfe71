#include "frontend/AutoTypeText.h"

#include "frontend/SavedKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

REFLECT(AutoTypeText, Behaviour) {
  c.Field("delay", &AutoTypeText::delay);
  c.Field("clickSound", &AutoTypeText::clickSound);
  c.Field("source", &AutoTypeText::source);
  c.Sequence("TypeText", &AutoTypeText::TypeText);
}

void AutoTypeText::OnEnable() {
  text_ = GetComponent<Text>();
  if (!text_) {
    Log::WarnOnce("AutoTypeText " + gameObject()->name,
                  "AutoTypeText: \"" + gameObject()->name + "\" has no Text to type");
    return;
  }
  // The widget is empty after an earlier showing (it is cleared on switch-off); the caption
  // taken then is typed again rather than lost.
  if (!text_->text.empty()) caption_ = text_->text;
  text_->text.clear();
  text_->text.reserve(caption_.size());
  StartSequence(TypeText());
}

void AutoTypeText::OnDisable() {
  StopAllSequences();
  if (text_) text_->text.clear();
}

Sequence AutoTypeText::TypeText() {
  for (size_t i = 0; i < caption_.size();) {
    // One character: a lead byte and its UTF-8 continuation bytes.
    size_t n = 1;
    while (i + n < caption_.size() && (static_cast<unsigned char>(caption_[i + n]) & 0xC0) == 0x80) ++n;
    if (!text_) co_return;
    text_->text.append(caption_, i, n);
    i += n;
    if (PlayerPrefs::GetInt(SavedKeys::Music) == 0 && source && clickSound)
      source->PlayOneShot(clickSound);
    co_await WaitSeconds{delay};
  }
}

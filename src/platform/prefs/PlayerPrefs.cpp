/*
 * Creates a fallback store on first use and switches the current one.
 */
#include "platform/prefs/PlayerPrefs.h"

PrefsStore& PlayerPrefs::Fallback() {
  static PrefsStore store;
  return store;
}

void PlayerPrefs::Use(PrefsStore* store) { current_ = store; }

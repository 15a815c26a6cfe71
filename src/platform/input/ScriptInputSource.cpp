/*
 * Merges scripted input into the frame: held state at every poll, queued changes once.
 */
#include "platform/input/ScriptInputSource.h"

void ScriptInputSource::Poll(InputFrame& frame) {
  // OR keeps bits already set in the frame.
  frame.keys |= keys_;
  frame.pad |= pad_;
  for (int i = 0; i < kAxisCount; ++i) frame.MergeAxis(static_cast<Axis>(i), axes_[i]);
  frame.pointer.insert(frame.pointer.end(), pending_.begin(), pending_.end());
  pending_.clear();
  frame.text += text_;
  text_.clear();
}

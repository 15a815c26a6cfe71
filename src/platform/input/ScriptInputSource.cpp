#include "platform/input/ScriptInputSource.h"

void ScriptInputSource::Poll(InputFrame& frame) {
  frame.keys |= keys_;
  frame.pad |= pad_;
  frame.MergeAxis(Axis::Horizontal, axes_[0]);
  frame.MergeAxis(Axis::Vertical, axes_[1]);
  frame.pointer.insert(frame.pointer.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

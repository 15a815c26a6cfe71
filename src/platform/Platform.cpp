#include "platform/Platform.h"

Platform::Platform(const PlatformConfig& config)
    : input_(config.screenWidth, config.screenHeight) {
  runtime_.AddSystem(&input_);
  runtime_.AddSystem(&ui_);
}

Platform::~Platform() { runtime_.Shutdown(); }

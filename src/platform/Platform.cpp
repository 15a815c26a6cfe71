#include "platform/Platform.h"

Platform::Platform(const PlatformConfig&) {}

Platform::~Platform() { runtime_.Shutdown(); }

#include "platform/Platform.h"

Platform::Platform(const PlatformConfig& config) : data_(config.assetsDir) { data_.Install(runtime_); }

Platform::~Platform() { runtime_.Shutdown(); }

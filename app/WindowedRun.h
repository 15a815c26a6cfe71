#pragma once
// rotorhawk in a window: the frame loop on real time, paced by the frame limiter, until the
// window is closed or the game quits (or --frames have been drawn, --seconds have passed, or
// the script has played its last step); a replay runs the recorded frames at their pace.
// Scripts work as in a headless run, and their screenshot steps write the frame drawn then.
#include <string>

#include "platform/data/HeadlessRun.h"

class Platform;
class Window;

// The first scene is the splash scene unless --scene names another. Exit status: 0 done,
// 1 a screenshot, the dump or the replay could not be written, 2 a bad --set, 3 a bad first
// scene or script.
int RunWindowed(Platform& platform, Window& window, const RunSettings& settings, const std::string& screenshot);

#pragma once
// rotorhawk in a window: the frame loop on real time until the window is closed or the game
// quits (or --frames have been drawn); a replay runs the recorded frames at their pace.
#include <string>

#include "platform/data/HeadlessRun.h"

class Platform;
class Window;

// The first scene is the splash scene unless --scene names another. Exit status: 0 done,
// 1 the screenshot, dump or replay could not be written, 2 a bad --set, 3 a bad first scene.
int RunWindowed(Platform& platform, Window& window, const RunSettings& settings, const std::string& screenshot);

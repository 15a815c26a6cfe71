#pragma once
// Services of the device the game runs on: links in the browser, network reachability, the
// screen sleep time-out and quitting.
#include <string>
#include <string_view>

#include "platform/core/World.h"

class Device {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;

  // Opens an http or https link in the browser, as a process of its own (never through a
  // shell). Anything else is refused with one log line. Headless runs write the request to
  // the log instead. True when the link was handed on (or logged).
  static bool OpenURL(std::string_view url);
  // A network interface other than loopback is up and has an address. Headless runs answer
  // the simulated value (not reachable unless set), so that they stay repeatable.
  static bool IsNetworkReachable();
  // Seconds without input before the screen may sleep, or NeverSleep / SystemSetting.
  static int sleepTimeout() { return S().sleepTimeout; }
  static void SetSleepTimeout(int seconds);
  // Ends the frame loop after the current frame; shutting down saves what is pending.
  static void Quit();
  // The game's window has the keyboard focus (always true headless). Set by the device input.
  static bool focused() { return S().focused; }
  static void SetFocused(bool focused) { S().focused = focused; }

  // Set by the platform.
  static void SetHeadless(bool headless) { S().headless = headless; }
  static bool headless() { return S().headless; }
  static void SetSimulatedReachability(bool reachable) { S().simulatedReachable = reachable; }
  // The program that opens links, found on PATH; tests point it at a recorder.
  static void SetBrowserProgram(std::string program) { S().browser = std::move(program); }
  static const std::string& browserProgram() { return S().browser; }

 private:
  struct State {
    bool headless = true;
    bool focused = true;
    bool simulatedReachable = false;
    int sleepTimeout = SystemSetting;
    std::string browser = "xdg-open";
  };
  static State& S() { return World::Current().Part<State>(); }
};

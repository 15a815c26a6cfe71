#pragma once
// Services of the device the game runs on: links in the browser, network reachability, the
// screen sleep time-out and quitting.
#include <string>
#include <string_view>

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
  static int sleepTimeout() { return sleepTimeout_; }
  static void SetSleepTimeout(int seconds);
  // Ends the frame loop after the current frame; shutting down saves what is pending.
  static void Quit();
  // The game's window has the keyboard focus (always true headless). Set by the device input.
  static bool focused() { return focused_; }
  static void SetFocused(bool focused) { focused_ = focused; }

  // Set by the platform.
  static void SetHeadless(bool headless) { headless_ = headless; }
  static bool headless() { return headless_; }
  static void SetSimulatedReachability(bool reachable) { simulatedReachable_ = reachable; }
  // The program that opens links, found on PATH; tests point it at a recorder.
  static void SetBrowserProgram(std::string program) { browser_ = std::move(program); }
  static const std::string& browserProgram() { return browser_; }

 private:
  static inline bool headless_ = true;
  static inline bool focused_ = true;
  static inline bool simulatedReachable_ = false;
  static inline int sleepTimeout_ = SystemSetting;
  static inline std::string browser_ = "xdg-open";
};

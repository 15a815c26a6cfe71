/*
 * Gives each test a fresh Runtime to step by hand and one process-wide list of strings, so hooks
 * can append to it and a test can compare their exact order. SetUp empties that list and the log
 * and resets the time scale, because all three outlive a single test.
 */
#pragma once
// A runtime with in-code scenes, and a recorder of hook calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls().clear();
    Log::Clear();
    Log::SetEcho(false);
    Time::SetTimeScale(1);
  }
  void TearDown() override { Log::SetEcho(true); }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) rt.Frame(dt);
  }
  // Runs frames until game time has advanced by `seconds`.
  void RunFor(double seconds, double dt = 1.0 / 60.0) {
    // The 1e-9 slack keeps rounding in the summed steps from costing an extra frame.
    double end = Time::time() + seconds - 1e-9;
    while (Time::time() < end) rt.Frame(dt);
  }
  void Scene(const std::string& name, std::function<void(::Scene&)> build) {
    rt.RegisterScene(name, [build](const std::string&, ::Scene& s) {
      build(s);
      return true;
    });
  }
  Runtime rt;
};

#pragma once
// The best-run ghost: the fastest completed flight of each level's ring route is kept in the
// saved data ("Ghost" + level), and while the player flies that route a translucent helicopter
// flies the kept one beside them, on the same clock from take-off. Saved "GhostHidden" = 1
// hides it (the options' toggle, once there are options).
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Ref.h"

struct GhostSample {
  float t = 0;  // seconds since take-off
  Vector3 position;
  float yaw = 0;
};

class BestRunGhost final : public Behaviour {
  COMPONENT(BestRunGhost)
 public:
  static constexpr float kSampleSeconds = 0.1f;
  static constexpr size_t kMaxSamples = 20 * 60 * 10;  // a twenty-minute flight

  std::vector<Ref<GameObject>> Checkpoints;  // each level's ring chain, by level number
  Color tint{0.75f, 0.9f, 1.0f, 0.35f};

  void Awake() override;
  void Update() override;

  // The kept flight as saved text, and back; empty / false for text that is not one.
  static std::string Encode(const std::vector<GhostSample>& path);
  static bool Decode(const std::string& text, std::vector<GhostSample>& path);
  static std::string Key(int level) { return "Ghost" + std::to_string(level); }

 private:
  bool RingsLeft(int level) const;
  void Show(float since);

  Ref<GameObject> ghost_;       // the translucent helicopter, made here
  std::vector<GhostSample> best_, flight_;
  int level_ = -1;
  bool flying_ = false, done_ = false;
  float takeOff_ = 0, nextSample_ = 0, padHeight_ = 0;
  size_t cursor_ = 0;  // the kept sample at or before the ghost's time
};

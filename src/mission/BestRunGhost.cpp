/*
 * Records the player's flight and replays the best one from the same Update. A change of level
 * loads the kept flight; then the state goes from waiting on the pad, through flying, to done once
 * no ring is left. While flying, each frame may add a sample to flight_ and moves the ghost along
 * best_. Both use seconds since takeOff_, which is what keeps the two helicopters comparable.
 * Encode and Decode must agree on the text format, since one reads what the other saved.
 */
#include "mission/BestRunGhost.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "flight/HelicopterController.h"
#include "frontend/LevelSelection.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr const char* kHiddenKey = "GhostHidden";
constexpr float kOffThePad = 2;  // metres above the pad that count as taken off

GameObject* Part(GameObject& parent, const char* name, BuiltinMesh mesh, Vector3 at, Vector3 scale, Color tint) {
  GameObject* o = GameObject::Create(name, parent.transform());
  o->transform()->SetLocalPosition(at);
  o->transform()->SetLocalScale(scale);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->color = tint;
  return o;
}
}  // namespace

REFLECT(BestRunGhost, Behaviour) {
  c.Field("Checkpoints", &BestRunGhost::Checkpoints);
  c.Field("tint", &BestRunGhost::tint);
}

void BestRunGhost::Awake() {
  GameObject* g = GameObject::Create("GhostHelicopter", transform());
  // A capsule stands along y: laid along the nose it reads as a hull.
  Part(*g, "Body", BuiltinMesh::Capsule, {0, 0, 0}, {1.6f, 2.2f, 1.4f}, tint)->transform()->SetLocalEulerAngles({90, 0, 0});
  Part(*g, "Rotor", BuiltinMesh::Cylinder, {0, 1, 0}, {7, 0.05f, 7}, tint);
  // Stays hidden until Show finds a kept flight to replay.
  g->SetActive(false);
  ghost_ = g;
  // Room for the longest flight is taken now, so recording does not reallocate in mid-flight.
  flight_.reserve(kMaxSamples);
}

// A ring counts as left while its object is active. A level without a route gives false as well,
// so no flight ever starts there.
bool BestRunGhost::RingsLeft(int level) const {
  if (level < 0 || static_cast<size_t>(level) >= Checkpoints.size() || !Checkpoints[level]) return false;
  for (Transform* c : Checkpoints[level]->transform()->children())
    if (c->gameObject()->activeSelf()) return true;
  return false;
}

void BestRunGhost::Update() {
  const int level = LevelSelection::LevelNo;
  // level_ starts at -1, so the first Update normally loads the kept flight too.
  if (level != level_) {
    level_ = level;
    flying_ = done_ = false;
    padHeight_ = 0;
    best_.clear();
    // With nothing saved or malformed text best_ ends up empty: no ghost flies, and the next
    // completed flight with a sample is kept.
    Decode(PlayerPrefs::GetString(Key(level)), best_);
  }
  HelicopterController* heli = HelicopterController::Instance.Get();
  if (done_ || !heli || !heli->gameObject()->activeInHierarchy()) return;
  const Transform* body = heli->transform();
  const float now = Time::time();
  if (!flying_) {
    if (!RingsLeft(level)) return;
    // Measured once per level, when the helicopter is first seen active: from a height of 5,
    // take-off counts at 7.
    if (padHeight_ == 0) padHeight_ = body->position().y + kOffThePad;
    if (body->position().y < padHeight_) return;
    flying_ = true;
    takeOff_ = nextSample_ = now;
    flight_.clear();
    cursor_ = 0;
  }
  if (!RingsLeft(level)) {
    // The route is flown: keep it when it beats the kept one.
    done_ = true;
    if (ghost_) ghost_->SetActive(false);
    // The times of the last samples stand for the flight times: 83.4 replaces 85.1, while an equal
    // time keeps the older flight.
    if (!flight_.empty() && (best_.empty() || flight_.back().t < best_.back().t)) {
      best_ = flight_;
      PlayerPrefs::SetString(Key(level), Encode(best_));
    }
    return;
  }
  if (now >= nextSample_ && flight_.size() < kMaxSamples) {
    // Only the yaw is kept of the rotation, so the ghost flies level.
    flight_.push_back({now - takeOff_, body->position(), body->eulerAngles().y});
    // Steps from the planned time and not from now, so late frames do not stretch the spacing.
    nextSample_ += kSampleSeconds;
  }
  Show(now - takeOff_);
}

void BestRunGhost::Show(float since) {
  if (!ghost_) return;
  // The ghost vanishes once its own flight is over, even if the player is still flying.
  const bool shown = !best_.empty() && since <= best_.back().t && PlayerPrefs::GetInt(kHiddenKey) != 1;
  if (ghost_->activeSelf() != shown) ghost_->SetActive(shown);
  if (!shown) return;
  // The flight's clock only moves on, so the cursor does too.
  while (cursor_ + 1 < best_.size() && best_[cursor_ + 1].t < since) ++cursor_;
  const GhostSample& a = best_[cursor_];
  // At the last sample b is the same as a, so span is 0 and k stays 0, which avoids a division by
  // zero.
  const GhostSample& b = best_[std::min(cursor_ + 1, best_.size() - 1)];
  const float span = b.t - a.t;
  // At 0.25 seconds, between samples at 0.2 and 0.3, k is 0.5: halfway.
  const float k = span > 0 ? Mathf::Clamp01((since - a.t) / span) : 0;
  float turn = b.yaw - a.yaw;
  // Turns the short way round: from 350 to 10 the difference is -340, which becomes 20.
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  ghost_->transform()->SetPositionAndRotation(Vector3::Lerp(a.position, b.position, k),
                                              Quaternion::Euler({0, a.yaw + turn * k, 0}));
}

std::string BestRunGhost::Encode(const std::vector<GhostSample>& path) {
  std::string text;
  char item[96];
  for (const GhostSample& s : path) {
    // One sample reads like "0.10 1.50 2.00 3.00 90.0;".
    std::snprintf(item, sizeof item, "%.2f %.2f %.2f %.2f %.1f;", s.t, s.position.x, s.position.y, s.position.z, s.yaw);
    text += item;
  }
  return text;
}

bool BestRunGhost::Decode(const std::string& text, std::vector<GhostSample>& path) {
  path.clear();
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && path.size() < kMaxSamples) {
    GhostSample s;
    // The order must match the one Encode writes.
    float* into[] = {&s.t, &s.position.x, &s.position.y, &s.position.z, &s.yaw};
    for (float* f : into) {
      while (p < end && *p == ' ') ++p;
      auto [next, ec] = std::from_chars(p, end, *f);
      // from_chars also accepts "inf" and "nan", which must not reach the ghost's position.
      if (ec != std::errc() || !std::isfinite(*f)) {
        path.clear();
        return false;
      }
      p = next;
    }
    // Times may repeat but not run backwards, because the cursor in Show only moves forward.
    if (p >= end || *p != ';' || (!path.empty() && s.t < path.back().t)) {
      path.clear();
      return false;
    }
    ++p;
    path.push_back(s);
  }
  // Empty text gives false, and so does text that goes on after the sample limit.
  return !path.empty() && p == end;
}

/*
 * Plays a timed camera path and a list of timed switches from one clock that restarts in OnEnable.
 * Place does the work for both: it runs the cues that have come due, then puts the camera where
 * Sample says. Both lists must be sorted by time, since cues are consumed in order and Sample
 * walks the keys pair by pair.
 */
#include "platform/kits/CutsceneCamera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

REFLECT(CutsceneCamera, Behaviour) {
  c.Field("keys", &CutsceneCamera::keys);
  c.Field("cues", &CutsceneCamera::cues);
}

namespace {
float Eased(CutsceneEase ease, float u) {
  switch (ease) {
    case CutsceneEase::InOut: return u * u * (3 - 2 * u);
    case CutsceneEase::In: return u * u;
    case CutsceneEase::Out: return u * (2 - u);
    case CutsceneEase::Linear: break;
  }
  return u;
}
}  // namespace

void CutsceneCamera::OnEnable() {
  camera_ = GetComponent<Camera>();
  started_ = Time::time();
  nextCue_ = 0;
  // Every cue object starts the showing in the state before its first cue.
  for (size_t i = 0; i < cues.size(); ++i) {
    GameObject* o = cues[i].target.Get();
    const bool first = std::none_of(cues.begin(), cues.begin() + static_cast<std::ptrdiff_t>(i),
                                    [&](const CutsceneCue& c) { return c.target.Get() == o; });
    if (o && first) o->SetActive(!cues[i].active);
  }
  Place(0);
}

void CutsceneCamera::LateUpdate() { Place(Time::time() - started_); }

CutsceneKey CutsceneCamera::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front();
  for (size_t i = 1; i < keys.size(); ++i) {
    const CutsceneKey& a = keys[i - 1];
    const CutsceneKey& b = keys[i];
    // Two keys with the same time make a cut: at that time both are passed over and the next
    // stretch starts from the second. Otherwise, between keys at 2 and 4 seconds with InOut, t =
    // 2.5 gives 0.25, eased to about 0.16.
    if (t >= b.time) continue;
    const float span = b.time - a.time;
    const float u = Eased(b.ease, span > 0 ? (t - a.time) / span : 1);
    CutsceneKey k = b;
    k.time = t;
    k.position = Vector3::Lerp(a.position, b.position, u);
    k.lookAt = Vector3::Lerp(a.lookAt, b.lookAt, u);
    k.fieldOfView = Mathf::Lerp(a.fieldOfView, b.fieldOfView, u);
    return k;
  }
  return keys.back();
}

void CutsceneCamera::Place(float t) {
  // A long frame can pass several cues; all of them run, in order. This comes before the check for
  // keys, so cues work without a camera path.
  while (nextCue_ < cues.size() && cues[nextCue_].time <= t) {
    if (GameObject* o = cues[nextCue_].target.Get()) o->SetActive(cues[nextCue_].active);
    ++nextCue_;
  }
  if (keys.empty()) return;
  const CutsceneKey k = Sample(t);
  // The position is set first because LookAt turns the object from where it stands.
  transform()->SetPosition(k.position);
  // Looking at the point it stands on keeps the last rotation rather than a made-up one.
  if (k.lookAt != k.position) transform()->LookAt(k.lookAt);
  if (Camera* cam = camera_.Get()) cam->fieldOfView = k.fieldOfView;
}

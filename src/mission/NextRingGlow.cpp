/*
 * Makes the next ring of a level's chain pulse. Start walks the chain once and records each ring's
 * renderers with their own emission; LateUpdate then looks for the first active ring each frame,
 * restores the one that was lit before and lights the new one from the recorded values.
 */
#include "mission/NextRingGlow.h"

#include <cmath>

#include "mission/Cp.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

REFLECT(NextRingGlow, Behaviour) {
  c.Required("First", &NextRingGlow::First);
  c.Field("Burst", &NextRingGlow::Burst);
  c.Field("glow", &NextRingGlow::glow);
  c.Field("pulsesPerSecond", &NextRingGlow::pulsesPerSecond);
}

void NextRingGlow::Start() {
  chain_.clear();
  // A chain that comes back on itself stops where it would repeat.
  for (GameObject* ring = First.Get(); ring;) {
    bool seen = false;
    for (const Link& l : chain_) seen = seen || l.ring.Get() == ring;
    if (seen) break;
    Link link;
    link.ring = ring;
    // The true takes in inactive children as well, as the later rings are still switched off at
    // this point.
    for (MeshRenderer* r : ring->GetComponentsInChildren<MeshRenderer>(true))
      if (r->model) {
        link.looks.emplace_back(r);
        // Kept in step with looks: entry i of both lists belongs to the same renderer.
        link.emission.push_back(r->emission);
      }
    chain_.push_back(std::move(link));
    const Cp* cp = ring->GetComponent<Cp>();
    // A ring without a Cp ends the chain but is already in it, so it glows too.
    ring = cp ? cp->Next_Cp.Get() : nullptr;
  }
}

// Sets recorded emission plus extra, so repeated calls never add up and an extra of 0 gives the
// ring its own light back.
void NextRingGlow::Light(Link& link, float extra) {
  for (size_t i = 0; i < link.looks.size(); ++i)
    if (MeshRenderer* r = link.looks[i].Get()) r->emission = link.emission[i] + extra;
}

void NextRingGlow::LateUpdate() {
  int now = -1;
  for (size_t i = 0; i < chain_.size() && now < 0; ++i)
    if (GameObject* ring = chain_[i].ring.Get(); ring && ring->activeInHierarchy()) now = static_cast<int>(i);
  if (now != nextIndex_) {
    if (nextIndex_ >= 0) {
      Link& passed = chain_[static_cast<size_t>(nextIndex_)];
      Light(passed, 0);
      GameObject* ring = passed.ring.Get();
      // Tests the ring's own flag, so a ring hidden only because its parent went off gives no
      // burst.
      if (ParticleSystem* burst = Burst.Get(); burst && ring && !ring->activeSelf()) {
        burst->transform()->SetPosition(ring->transform()->position());
        burst->transform()->SetRotation(ring->transform()->rotation());
        burst->Play();
      }
    }
    nextIndex_ = now;
    next_ = now >= 0 ? chain_[static_cast<size_t>(now)].ring.Get() : nullptr;
  }
  if (now < 0) return;
  const double phase = std::fmod(Time::time() * static_cast<double>(pulsesPerSecond), 1.0);
  // Swings between 0.2 and 1.0, so the ring never stops glowing; with glow at 0.9 that adds 0.18
  // to 0.9.
  const float pulse = 0.6f + 0.4f * static_cast<float>(std::sin(phase * 2 * 3.14159265358979));
  Light(chain_[static_cast<size_t>(now)], glow * pulse);
}

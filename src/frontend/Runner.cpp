/*
 * Start registers the tile templates with the pool and lays the first tiles; Update then turns
 * input into speed, speed into sound and movement, and distance into new tiles. ChooseNext and
 * PlaceTile work as a pair: the first picks a num that differs from prevRand, the second places it
 * and makes it the new prevRand. zPos is the front of the track and moves on only when a tile is
 * placed.
 */
#include "frontend/Runner.h"

#include <algorithm>
#include <cmath>

#include "frontend/PoolManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

REFLECT(Runner, Behaviour) {
  c.Field("speed", &Runner::speed);
  c.Field("acceleration", &Runner::acceleration);
  c.State("cam", &Runner::cam);
  c.State("aud", &Runner::aud);
  c.Field("Tiles", &Runner::Tiles);
  c.State("zPos", &Runner::zPos);
  c.State("starTiles", &Runner::starTiles);
}

void Runner::Start() {
  GameObject* camObject = GameObject::FindWithTag("MainCamera");
  cam = camObject ? camObject->GetComponent<Camera>() : nullptr;
  aud = GetComponent<AudioSource>();
  PoolManager* pool = PoolManager::Instance.Get();
  for (const TemplateRef& t : Tiles) {
    if (!t) continue;
    choices_.push_back(t.tmpl->GetInstanceID());
    if (pool) pool->CreatePool(*t.tmpl, 2);
  }
  if (!pool) Log::Warn("Runner: no PoolManager in the scene; no tiles are laid");
  if (choices_.empty()) Log::Warn("Runner: Tiles hold no template; no tiles are laid");
  // all_of is also true for an empty list, so the warning below asks for a non-empty one as well.
  oneTemplate_ = std::all_of(choices_.begin(), choices_.end(),
                             [this](int64_t id) { return id == choices_.front(); });
  if (oneTemplate_ && !choices_.empty())
    Log::Warn("Runner: Tiles hold one template only; it follows itself");
  for (int i = 0; i < starTiles; ++i) {
    ChooseNext();
    PlaceTile();
  }
}

void Runner::ChooseNext() {
  if (choices_.empty()) return;
  // With a single template there is nothing else to draw: drawing until it differs from the
  // last one would never end.
  if (oneTemplate_) {
    num = choices_.front();
    return;
  }
  while (num == prevRand) num = choices_[static_cast<size_t>(Random::Range(0, static_cast<int>(choices_.size())))];
}

void Runner::PlaceTile() {
  PoolManager* pool = PoolManager::Instance.Get();
  if (choices_.empty() || !pool) return;
  pool->Reuse(num, {0, 0, zPos}, Quaternion::Identity());
  prevRand = num;
  zPos += 50;
}

void Runner::Update() {
  const float dt = Time::deltaTime();
  if (speed <= 1.2f) {
    // A negative start speed brakes as from rest instead of taking the root of a negative.
    acceleration = Input::GetMouseButton(0) ? 0.15f : -std::sqrt(std::max(speed, 0.0f));
    speed += acceleration * dt;
    // Holding adds 0.15 * 10 = 1.5 to the view each second; braking from speed 1 takes it back at
    // about 10 a second, slower as the speed falls.
    if (cam) cam->fieldOfView = Mathf::Clamp(cam->fieldOfView + acceleration * dt * 10, 60.0f, 80.0f);
  }
  speed = Mathf::Clamp(speed, 0.0f, 1.0f);
  if (aud) {
    aud->pitch = Mathf::Clamp(std::sqrt(speed * 10), 1.25f, 3.0f);
    aud->volume = Mathf::Clamp(speed * 0.3f, 0.5f, 0.7f);
  }
  // Keeps the track laid 100 units ahead: two start tiles at 0 and 50 leave zPos at 100, so the
  // third is laid as soon as z passes 0.
  if (transform()->position().z + 100 > zPos) {
    ChooseNext();
    PlaceTile();
  }
  transform()->Translate(Vector3::Forward() * speed);
}

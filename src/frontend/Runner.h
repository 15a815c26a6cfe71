#pragma once
// The endless run behind the menu: moves forward along z, faster while the screen is held,
// widens the camera's view with the acceleration, tunes its run sound to the speed, and lays
// a pooled tile every 50 units, never the same template twice in a row.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

class AudioSource;
class Camera;

class Runner : public Behaviour {
  COMPONENT(Runner)
 public:
  float speed = 0;         // distance per frame, kept in 0..1 from the first frame on
  float acceleration = 0;  // change of speed per second
  Ref<Camera> cam;         // tagged "MainCamera"
  Ref<AudioSource> aud;    // the run sound, on this object
  std::vector<TemplateRef> Tiles;
  float zPos = 0;  // where the next tile goes
  int32_t starTiles = 2;
  int64_t prevRand = 0;  // identity of the last placed tile's template
  int64_t num = 0;       // identity of the template chosen next

  void Start() override;
  void Update() override;

 private:
  void ChooseNext();
  void PlaceTile();

  std::vector<int64_t> choices_;  // identities of the Tiles entries, duplicates kept
  bool oneTemplate_ = false;      // fewer than two different templates to alternate
};

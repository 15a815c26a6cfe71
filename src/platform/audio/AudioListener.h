#pragma once
// The global listener: one volume over every sound of the app (the master sound level).
class AudioListener {
 public:
  static float volume() { return volume_; }
  // Kept within 0..1; anything else (NaN included) is brought into the range.
  static void SetVolume(float v);

 private:
  static inline float volume_ = 1;
};

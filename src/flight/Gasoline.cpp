/*
 * Keeps the fuel level within the tank's limits, shows it on the overlay and plays the refill and
 * empty sounds. Fuel is not burned here: UpdateGasolineIndicators expects CurrentFuel to have been
 * lowered already. The overlay is looked up at each write, so without one the fuel is still
 * tracked.
 */
#include "flight/Gasoline.h"

#include <charconv>
#include <cmath>

#include "flight/GameCanvas.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

REFLECT(Gasoline, Behaviour) {
  c.Field("FuelCapacity", &Gasoline::FuelCapacity);
  c.Field("CurrentFuel", &Gasoline::CurrentFuel);
  c.Field("FuelConsumptionRate", &Gasoline::FuelConsumptionRate);
  c.Required("audioSource_Gasoline", &Gasoline::audioSource_Gasoline);
  c.Handler("Warning_Gasoline_Empty", &Gasoline::Warning_Gasoline_Empty);
}

void Gasoline::UpdateGasolineIndicators() {
  // The last burn may overshoot below zero; an empty tank reads exactly 0 from here on.
  if (CurrentFuel <= 0) CurrentFuel = 0;
  SetGauge();
  WriteFuelText();
  // The exact comparison works because the clamp above stored 0 itself.
  if (CurrentFuel == 0) Warning_Gasoline_Empty();
}

void Gasoline::Add_Gassoline(float Amount, const std::shared_ptr<AudioClip>& clip) {
  CurrentFuel += Amount;
  // Fuel beyond the capacity is lost: 90 plus 25 in a tank of 100 leaves 100.
  if (CurrentFuel > FuelCapacity) CurrentFuel = FuelCapacity;
  if (AudioSource* speaker = audioSource_Gasoline.Get()) {
    // The empty warning plays on this same speaker, so a refill cuts it short.
    if (speaker->isPlaying()) speaker->Stop();
    speaker->PlayOneShot(clip);
  }
  WriteFuelText();
  SetGauge();
}

void Gasoline::Warning_Gasoline_Empty() {
  AudioSource* speaker = audioSource_Gasoline.Get();
  // Repeated calls with an empty tank let the running warning finish instead of restarting it.
  if (speaker && !speaker->isPlaying()) speaker->Play();
}

void Gasoline::WriteFuelText() const {
  GameCanvas* canvas = GameCanvas::Instance.Get();
  Text* label = canvas ? canvas->Text_CurrentFuel.Get() : nullptr;
  if (!label) return;
  // Whole units, halves away from zero; written in place so the per-step update allocates nothing.
  char buf[48];
  double whole = std::round(static_cast<double>(CurrentFuel));
  if (whole == 0) whole = 0;  // no "-0"
  // The largest finite float has 39 digits, 40 characters with a sign, so the buffer is long
  // enough.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed, 0);
  if (ec == std::errc()) label->text.assign(buf, end);
}

void Gasoline::SetGauge() const {
  GameCanvas* canvas = GameCanvas::Instance.Get();
  // The gauge is set in percent: 30 units in a tank of 120 give 25.
  if (Slider* gauge = canvas ? canvas->Slider_CurrentFuel.Get() : nullptr)
    gauge->SetValue(CurrentFuel * 100 / FuelCapacity);
}

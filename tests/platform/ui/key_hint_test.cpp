// The overlay's key hints follow the bindings: a rebind shows the new key.
#include <gtest/gtest.h>

#include <string>

#include "platform/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/KeyHint.h"
#include "platform/ui/Text.h"

namespace {
TEST(KeyHintTest, TheHintNamesTheKeyBoundNow) {
  Log::Clear();
  Log::SetEcho(false);
  Platform platform;
  platform.runtime().RegisterScene("empty", [](const std::string&, Scene&) { return true; });
  platform.runtime().LoadSceneNow("empty");
  GameObject* o = GameObject::Create("Gun");
  // Kept inactive until action and format are filled in, so the hint is first enabled with both
  // set.
  o->SetActive(false);
  Text* text = o->AddComponent<Text>();
  KeyHint* hint = o->AddComponent<KeyHint>();
  hint->action = "FireGun";
  hint->format = "GUN\n({})";
  o->SetActive(true);
  platform.runtime().Frame(1.0 / 60);
  EXPECT_EQ(text->text, "GUN\n(F)");
  ActionTable t = InputBindings::All();
  Rebinding::Rebind(t, InputAction::FireGun, 0, {BoundInput::Device::Key, static_cast<int>(Key::H)});
  InputBindings::SetAll(t);
  // Nothing re-enables the hint after the rebind: one frame alone has to bring in the new key.
  platform.runtime().Frame(1.0 / 60);
  EXPECT_EQ(text->text, "GUN\n(H)");
  // Places count from 0: the rebind changed place 0 only, so place 1 still shows the mouse button,
  // and the empty place 2 reads "none".
  hint->place = 1;
  hint->OnEnable();
  EXPECT_EQ(text->text, "GUN\n(Mouse left)");
  hint->place = 2;
  hint->OnEnable();
  EXPECT_EQ(text->text, "GUN\n(none)");
  hint->action = "Fly";
  hint->OnEnable();
  // An unknown action logs one warning and switches the hint off; the count also shows that no
  // earlier step warned.
  EXPECT_EQ(Log::Count("warning:"), 1);
  EXPECT_FALSE(hint->enabled());
  InputBindings::ResetToDefaults();
  Log::SetEcho(true);
}
}  // namespace

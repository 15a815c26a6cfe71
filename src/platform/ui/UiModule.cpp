/*
 * Adds the UI component types to the type registry of the world it is given, one Add call per
 * type. The registry is reached through that world, so a second world needs a call of its own.
 */
#include "platform/ui/UiModule.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/ActionEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeyHint.h"
#include "platform/ui/CaptionText.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/FpsCounter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSizeEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TimedMessage.h"

void RegisterUi(World& world) {
  TypeRegistry& types = world.types();
  // A new component type needs a line here besides its REFLECT block: Slider has both, and its
  // block lists just its properties and fields.
  types.Add<Button>();
  types.Add<Canvas>();
  types.Add<KeyHint>();
  types.Add<Graphic>();
  types.Add<Image>();
  types.Add<InputField>();
  types.Add<RectTransform>();
  types.Add<Selectable>();
  types.Add<Slider>();
  types.Add<Text>();
  types.Add<CaptionText>();
  types.Add<FpsCounter>();
  types.Add<ActionEvents>();
  types.Add<FocusPanel>();
  types.Add<ScreenSizeEvents>();
  types.Add<TimedMessage>();
}

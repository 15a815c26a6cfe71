#include <cmath>
#include <limits>

#include "UiFixture.h"

namespace {
class SliderTest : public UiTest {
 public:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* o = Widget("s", {}, {200, 20});
    slider = o->AddComponent<Slider>();
    o->AddComponent<UiProbe>()->label = "s";
    slider->onValueChanged.Add(o, TypeOf<UiProbe>(), "Changed");
    slider->SetMaxValue(10);
    UiCalls().clear();
  }
  int Changes() const { return static_cast<int>(UiCalls().size()); }
  Slider* slider = nullptr;
};

TEST_F(SliderTest, ValueIsKeptInsideTheRange) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float set;
    bool whole;
    float want;
  };
  const Case cases[] = {{5, false, 5},     {-1, false, 0},    {11, false, 10}, {2.4f, true, 2},
                        {2.6f, true, 3},   {inf, false, 10},  {-inf, false, 0}, {9.5f, false, 9.5f},
                        {NAN, false, 9.5f}};  // NaN is ignored: the previous value stays
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.want);
  }
}

TEST_F(SliderTest, EveryChangeFiresOnceAndTheSameValueFiresNothing) {
  slider->SetValue(4);
  EXPECT_EQ(Changes(), 1);
  EXPECT_EQ(slider->value(), 4);  // a handler reading the slider sees the new value
  slider->SetValue(4);
  slider->SetValue(NAN);
  slider->SetValue(12);  // clamped to 10: a change
  slider->SetValue(15);  // clamped to 10 again: none
  EXPECT_EQ(Changes(), 2);

  slider->SetMaxValue(6);  // the range shrinks under the value: re-clamped, fired
  EXPECT_EQ(slider->value(), 6);
  EXPECT_EQ(Changes(), 3);
  slider->SetMinValue(1);  // the value is still inside: nothing
  slider->SetMaxValue(20);
  EXPECT_EQ(Changes(), 3);
  slider->SetMinValue(8);
  EXPECT_EQ(slider->value(), 8);
  EXPECT_EQ(Changes(), 4);
  slider->SetValue(8.4f);
  slider->SetWholeNumbers(true);  // rounds the value: a change
  EXPECT_EQ(slider->value(), 8);
  EXPECT_EQ(Changes(), 6);
}

TEST_F(SliderTest, ReversedRangeAndNormalizedValue) {
  slider->SetMinValue(10);
  slider->SetMaxValue(0);
  slider->SetValue(-5);
  EXPECT_EQ(slider->value(), 0);
  slider->SetNormalizedValue(0.25f);  // a quarter from min toward max
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  slider->SetMaxValue(10);  // an empty range
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(slider->normalizedValue(), 0);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointerButNotCode) {
  slider->interactable = false;
  events().PointerDown(Centre(50));
  events().PointerUp(Centre(50));
  EXPECT_EQ(slider->value(), 0);
  slider->SetValue(3);
  EXPECT_EQ(slider->value(), 3);
}

// A key push along the slider moves it to the next tenth of its range that way (whole steps
// for whole numbers); across it, or while locked, the push is left for the focus to move.
TEST_F(SliderTest, AKeyPushAlongTheSliderStepsItAndOneAcrossIsPassedOn) {
  struct Case {
    const char* name;
    SliderDirection direction;
    bool whole;
    float from;
    Vector2 push;
    bool taken;
    float want;
  };
  const Case cases[] = {
      {"right: up a tenth", SliderDirection::LeftToRight, false, 5, {1, 0}, true, 6},
      {"left: down a tenth", SliderDirection::LeftToRight, false, 5, {-1, 0}, true, 4},
      {"between marks: to the next one that way", SliderDirection::LeftToRight, false, 5.5f, {1, 0}, true, 6},
      {"between marks, the other way", SliderDirection::LeftToRight, false, 5.5f, {-1, 0}, true, 5},
      {"at the top: stays", SliderDirection::LeftToRight, false, 10, {1, 0}, true, 10},
      {"at the bottom: stays", SliderDirection::LeftToRight, false, 0, {-1, 0}, true, 0},
      {"up across a horizontal slider", SliderDirection::LeftToRight, false, 5, {0, 1}, false, 5},
      {"right to left: left raises it", SliderDirection::RightToLeft, false, 5, {-1, 0}, true, 6},
      {"bottom to top: up raises it", SliderDirection::BottomToTop, false, 5, {0, 1}, true, 6},
      {"top to bottom: up lowers it", SliderDirection::TopToBottom, false, 5, {0, 1}, true, 4},
      {"left across a vertical slider", SliderDirection::BottomToTop, false, 5, {-1, 0}, false, 5},
      {"whole numbers: one at a time", SliderDirection::LeftToRight, true, 7, {1, 0}, true, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    slider->direction = c.direction;
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.from);
    EXPECT_EQ(slider->Step(c.push), c.taken);
    EXPECT_FLOAT_EQ(slider->value(), c.want);
  }
  slider->direction = SliderDirection::LeftToRight;
  slider->interactable = false;
  EXPECT_FALSE(slider->Step({1, 0})) << "a locked slider leaves the push to the focus";
  EXPECT_FLOAT_EQ(slider->value(), 8);
  // Ten pushes cross a 0..1 range exactly, whatever the float steps add up to.
  slider->interactable = true;
  slider->SetWholeNumbers(false);
  slider->SetMaxValue(1);
  slider->SetValue(0);
  for (int i = 0; i < 10; ++i) slider->Step({1, 0});
  EXPECT_FLOAT_EQ(slider->value(), 1);
  for (int i = 0; i < 10; ++i) slider->Step({-1, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0);
}
}  // namespace

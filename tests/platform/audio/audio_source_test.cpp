/*
 * Plays sources through the simulated sound service, where time moves only when a test runs
 * frames, so the end of a clip can be checked to the exact frame. The tests set up a source with
 * the fixture, call its methods, advance the runtime and then read the playing state, the position
 * and the number of voices in use. A source's own clip and its one-shots hold separate voices,
 * which is why the voice count and isPlaying can disagree.
 */
#include <cmath>

#include "AudioFixture.h"
#include "platform/audio/SimulatedAudio.h"
#include "TestTypes.h"

namespace {

// Frames (1/60 s) from Play until isPlaying turns false, with the pitch changed and the
// source paused and resumed at given frames.
struct PlayCase {
  const char* what;
  double clipSeconds;
  float pitch;
  int pitchChangeAt;  // frame, or -1
  float newPitch;
  int pauseAt;        // frame, or -1
  int pauseFrames;
  float timeScale;
  // The frame on which isPlaying turns false, or -1 if the clip must still be unfinished when the
  // loop gives up.
  int expectedEnd;
};

TEST_F(AudioTest, PlayingStateFollowsClipLengthPitchAndPauseExactly) {
  // Half a second of clip at pitch 0.5 takes a full second, so halving the pitch at frame 30 gives
  // 30 + 60 = 90. A pause of 100 frames at frame 30 gives 30 + 100 + 30 = 160. The time scale
  // changes neither sum, because sound runs on real time.
  const PlayCase cases[] = {
      {"one second at pitch 1", 1.0, 1, -1, 0, -1, 0, 1, 60},
      {"double pitch halves it", 1.0, 2, -1, 0, -1, 0, 1, 30},
      {"half pitch doubles it", 1.0, 0.5f, -1, 0, -1, 0, 1, 120},
      {"pitch halved midway", 1.0, 1, 30, 0.5f, -1, 0, 1, 90},
      {"paused 100 frames midway", 1.0, 1, -1, 0, 30, 100, 1, 160},
      {"time scale does not slow sound", 1.0, 1, -1, 0, -1, 0, 0.25f, 60},
      {"time scale zero does not stop it", 0.5, 1, -1, 0, -1, 0, 0, 30},
      {"pitch zero holds it", 0.5, 1, 10, 0, -1, 0, 1, -1},
  };
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.what);
    Time::SetTimeScale(c.timeScale);
    AudioSource* s = Source(Clip(c.clipSeconds));
    s->pitch = c.pitch;
    s->Play();
    int ended = -1;
    // The limit of 400 lies well beyond the longest expected end, 160, so reaching it means that
    // the clip is held.
    for (int f = 1; f <= 400 && ended < 0; ++f) {
      Frames(1);
      // The change is made after frame f has run, so it first counts in the next one.
      if (f == c.pitchChangeAt) s->pitch = c.newPitch;
      if (f == c.pauseAt) s->Pause();
      // The pause covers frames 30 to 129 in the paused case. A paused source also reports that it
      // is not playing, so these frames must not be taken for the end.
      const bool paused = c.pauseAt >= 0 && f >= c.pauseAt && f < c.pauseAt + c.pauseFrames;
      if (paused) {
        EXPECT_FALSE(s->isPlaying()) << "frame " << f;
      }
      // This has to come before the check below: on frame 130 the source is no longer counted as
      // paused and would be recorded as ended if it had not been resumed.
      if (f == c.pauseAt + c.pauseFrames) s->UnPause();
      if (!s->isPlaying() && !paused) ended = f;
    }
    EXPECT_EQ(ended, c.expectedEnd);
    GameObject::Destroy(s->gameObject());
    Frames(1);
  }
}

// The fuel warning's logic: play the source whenever it is not playing.
class Nagger : public Behaviour {
  COMPONENT(Nagger)
 public:
  AudioSource* source = nullptr;
  std::vector<long long> playFrames;
  // Asks once per physics step and notes the frame of each start, so the gaps between the notes
  // give the time the clip really took.
  void FixedUpdate() override {
    if (!source->isPlaying()) {
      source->Play();
      playFrames.push_back(Time::frameCount());
    }
  }
};
}  // namespace
// The unnamed namespace is closed around these two macros so that they expand at global scope;
// Nagger can still be named there within the same file.
REFLECT(Nagger, Behaviour) {}
TEST_TYPE(Nagger);

namespace {
TEST_F(AudioTest, PlayIfNotPlayingRestartsRightWhenTheClipEnds) {
  AudioSource* s = Source(Clip(0.5));
  auto* n = s->gameObject()->AddComponent<Nagger>();
  n->source = s;
  // 150 frames of 0.02 s are 3 s, room for six starts of a 0.5 s clip.
  Frames(150, 0.02);  // one physics step per frame
  // A 0.5 s clip is 25 frames: it restarts in the very frame it ends, never earlier.
  ASSERT_EQ(n->playFrames.size(), 6u);
  for (size_t i = 1; i < n->playFrames.size(); ++i)
    EXPECT_EQ(n->playFrames[i] - n->playFrames[i - 1], 25) << "play " << i;
}

TEST_F(AudioTest, OneShotsOverlapWithoutTouchingTheOwnClip) {
  AudioSource* s = Source(Clip(1.0));
  Frames(1);
  s->Play();
  auto shot = Clip(0.2);
  // The shots start one frame apart and last 12 frames each, so after three frames all of them
  // still sound beside the own clip: 3 + 1 = 4 voices.
  for (int i = 0; i < 3; ++i) {
    s->PlayOneShot(shot);
    Frames(1);
  }
  EXPECT_EQ(audio.voicesInUse(), 4) << "one-shots overlap instead of replacing each other";
  EXPECT_TRUE(s->isPlaying());
  RunFor(0.3);
  EXPECT_EQ(audio.voicesInUse(), 1) << "one-shots end on their own";
  EXPECT_TRUE(s->isPlaying()) << "the own clip goes on";
  // The position counts the three frames of the loop as well as the 0.3 s: 0.35 s in all,
  // untouched by the one-shots.
  EXPECT_NEAR(s->time(), 0.3 + 3.0 / 60, 1e-4);

  // A one-shot alone does not count as the source playing, and Stop ends it too.
  s->Stop();
  s->PlayOneShot(shot);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio.voicesInUse(), 1);
  s->Stop();
  EXPECT_EQ(audio.voicesInUse(), 0);
}

TEST_F(AudioTest, PauseHoldsOneShotsAndPlayRestartsTheClip) {
  AudioSource* s = Source(Clip(1.0));
  Frames(1);
  s->Play();
  s->PlayOneShot(Clip(0.1));
  s->Pause();
  // A full second is ten times the one-shot's length, so its voice survives only because the pause
  // holds it.
  RunFor(1.0);
  EXPECT_EQ(audio.voicesInUse(), 2) << "paused one-shots wait";
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0) << "Play starts over, also after a pause";
  // Play has already restarted the own clip, so this releases the waiting one-shot. Half a second
  // later the one-shot is over and the clip stands at 0.5.
  s->UnPause();
  RunFor(0.5);
  EXPECT_EQ(audio.voicesInUse(), 1);
  EXPECT_NEAR(s->time(), 0.5, 1e-4);
}

TEST_F(AudioTest, LoopingClipWrapsAndNeverEnds) {
  AudioSource* s = Source(Clip(0.4));
  s->loop = true;
  Frames(1);
  s->Play();
  // Five seconds are twelve and a half passes, so the clip is stopped halfway through one; less
  // than the 0.4 s run below is then needed to finish it.
  RunFor(5.0);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_LT(s->time(), 0.4);
  s->loop = false;  // this pass through the clip is the last
  RunFor(0.4);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, SwitchedOffSourceIsSilentAndPlayOnAwakeRestartsIt) {
  AudioSource* s = Source(Clip(1.0), /*playOnAwake=*/true);
  Frames(1);
  EXPECT_TRUE(s->isPlaying()) << "playOnAwake";
  RunFor(0.5);
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio.voicesInUse(), 0);
  // Two refused calls must leave a single log line, so a script that retries every frame does not
  // flood the log.
  s->Play();
  s->Play();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Log::Count("cannot play while switched off"), 1);
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0) << "switched on again, it starts from the beginning";

  // Removing a playing source frees its voice at once.
  s->PlayOneShot(Clip(1.0));
  // The own clip and the one-shot are both sounding here, and both voices have to be given back.
  GameObject::Destroy(s->gameObject());
  Frames(1);
  EXPECT_EQ(audio.voicesInUse(), 0);
}

TEST_F(AudioTest, ListenerVolumeStaysInRangeAndReachesTheVoices) {
  // The cast to a reference throws if the backend is another kind, so the test cannot go on with
  // the wrong one.
  const auto& sim = dynamic_cast<const SimulatedAudio&>(audio.backend());
  // Values are limited to the range 0 to 1. NaN is a case of its own because every comparison with
  // it is false, so a plain clamp would pass it on; it has to become silence.
  const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {0.0f, 0.0f}, {2.0f, 1.0f},
                                           {-1.0f, 0.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
  for (auto [set, expected] : cases) {
    AudioListener::SetVolume(set);
    EXPECT_EQ(AudioListener::volume(), expected) << set;
    Frames(1);
    EXPECT_EQ(sim.listenerGain(), expected) << set;
  }
}

TEST_F(AudioTest, WhenAllVoicesAreBusyTheOldestOneShotMakesWay) {
  AudioSource* gun = Source(nullptr);
  AudioSource* music = Source(Clip(10));
  Frames(1);
  auto shot = Clip(2.0);
  // Six more shots than there are voices: the count must stop at the limit, with later shots
  // taking over voices already in use.
  for (int i = 0; i < AudioSystem::kVoices + 6; ++i) gun->PlayOneShot(shot);
  EXPECT_EQ(audio.voicesInUse(), AudioSystem::kVoices);
  // The music finds no free voice and still has to start, so another one-shot gives way and the
  // total stays the same.
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(audio.voicesInUse(), AudioSystem::kVoices);
}

TEST_F(AudioTest, SourcesOutliveTheSoundServiceSafely) {
  // Made on the heap so that the test can delete it while the source is still playing on it.
  auto* sys = new AudioSystem(false);
  AudioSource* s = Source(Clip(1.0));
  Frames(1);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  delete sys;  // the fixture's service was replaced, now there is none
  EXPECT_FALSE(s->isPlaying());
  s->Play();  // nothing to play on: ignored
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}
}  // namespace

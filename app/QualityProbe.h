#pragma once
// The first start in a window: with no drawing quality chosen yet (the option is "auto" and
// none is asked for on the command line), a few frames of a typical flight view are drawn at
// the high preset and timed, the preset that fits the machine is picked and written to the
// player's options, so later starts skip this.
class Platform;
class Window;

// Returns whether it measured (and wrote the choice). Runs frames: give it a platform of its
// own, ended before the game's starts.
bool ChooseQualityByProbe(Platform& platform, Window& window);

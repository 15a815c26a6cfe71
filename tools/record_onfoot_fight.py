#!/usr/bin/env python3
"""Records an on-foot fight script that the headless game replays exactly.

The fight scripts in tests/mission/scripts/levelN_onfoot.json are played after the level's
route script and drive the walker through input only: the axes, the look axes and the F key.
Writing one by hand against enemies that move and hide is hopeless, so this plays the fight
as a simple player would, in closed loop: every fifth of a second it runs the game (headless,
deterministic) up to that moment, reads the dump and chooses the next inputs: turn toward the
nearest enemy that sees the walker (or the nearest within a few units), fire when the aim is
on it, and walk the movement plan (forward into the arena, then side to side). The inputs it
chose are the script. Run it again whenever the route script, the arena or the kit changes:

    tools/record_onfoot_fight.py 0 tests/mission/scripts/level0_onfoot.json
"""
import json
import math
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
GAME = ROOT / "build/default/app/rotorhawk"
STEP = 0.2           # seconds between decisions
LOOK_RATE = 120.0    # degrees a second for a look axis held at 1 (60 units x 2 degrees)
ARENAS = {0: "Arena1", 2: "Arena3"}


def plan(t):
    """The walker's (Horizontal, Vertical) at fight time t: in, then side to side."""
    if t < 5.0:
        return (0.0, 1.0)
    if t < 6.0:
        return (0.0, 0.0)
    return (1.0 if int((t - 6.0) / 1.5) % 2 == 0 else -1.0, 0.0)


def fields(obj, kind):
    for c in obj["components"]:
        if c["type"] == kind:
            return c["fields"]
    return {}


def run_to(level, t, steps, work):
    fight = work / "fight.json"
    now = work / "now.json"
    json.dump(steps + [{"at": t, "dump": str(now)}], open(fight, "w"))
    route = ROOT / f"tests/mission/scripts/level{level}.json"
    route_end = json.load(open(route))[-1]["at"]
    subprocess.run([str(GAME), "--headless", "--scene", "Gameplay", "--data-dir", str(work / "data"),
                    "--set", f"LevelSelection.LevelNo={level}", "--set", f"VehicleSelection._index={level % 2}",
                    "--script", str(route), "--script", str(fight), "--seconds", str(route_end + t + 0.02)],
                   capture_output=True, check=True)
    return {o["path"]: o for o in json.load(open(now))["objects"]}


def record(level, limit=120.0):
    arena = ARENAS[level]
    steps, held = [], {"Mouse X": 0.0, "Mouse Y": 0.0, "Horizontal": 0.0, "Vertical": 0.0}
    fire, t = False, 0.2
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        while t < limit:
            objs = run_to(level, t, steps, work)
            if not steps and not objs["/Ju"]["activeSelf"]:
                t = round(t + STEP, 2)  # still landing: the fight starts when the walker does
                continue
            if objs["/Canvas/CompletePanel"]["activeSelf"]:
                break
            if fields(objs["/Ju/Walker"], "CharacterHealth")["health"] <= 0:
                sys.exit(f"the walker died at {t:.1f} s: change the plan or the arena")
            view = fields(objs["/Ju/OnFootCamera"], "ThirdPersonCamera")
            eye = objs["/Ju/OnFootCamera"]["position"]
            target = None
            for i in range(1, 6):
                enemy = objs.get(f"/Ju/{arena}/Enemy{i}")
                if not enemy or fields(enemy, "CharacterHealth")["health"] <= 0:
                    continue
                p = enemy["position"]
                d = (p[0] - eye[0], p[1] + 1.2 - eye[1], p[2] - eye[2])
                flat = math.hypot(d[0], d[2])
                score = flat - (100 if fields(enemy, "EnemyCharacterAI")["seesPlayer"] else 0)
                if target is None or score < target[0]:
                    target = (score, d, flat)
            want = {"Mouse X": 0.0, "Mouse Y": 0.0}
            shoot = False
            if target and target[2] < 40:
                score, d, flat = target
                yaw_error = (math.degrees(math.atan2(d[0], d[2])) - view["yaw"] + 180) % 360 - 180
                pitch_error = -math.degrees(math.atan2(d[1], flat)) - view["pitch"]
                # Turned within a tenth of a second, as far as a full look allows.
                want["Mouse X"] = round(max(-1.0, min(1.0, yaw_error / (LOOK_RATE * 0.1))), 3)
                want["Mouse Y"] = round(max(-1.0, min(1.0, -pitch_error / (LOOK_RATE * 0.1))), 3)
                shoot = abs(yaw_error) < 2.5 and abs(pitch_error) < 3 and flat < 30 and (score < 0 or flat < 8)
            want["Horizontal"], want["Vertical"] = plan(t)
            at = round(t, 2)
            for axis, value in want.items():
                if value != held[axis]:
                    steps.append({"at": at, "axis": axis, "value": value})
                    held[axis] = value
                if axis.startswith("Mouse") and value != 0:
                    steps.append({"at": round(t + 0.1, 2), "axis": axis, "value": 0})
                    held[axis] = 0.0
            if shoot != fire:
                steps.append({"at": at, "key": "F", "down": shoot})
                fire = shoot
            steps.sort(key=lambda s: s["at"])
            t = round(t + STEP, 2)
        else:
            sys.exit(f"no win within {limit} s")
    at = round(t, 2)
    if fire:
        steps.append({"at": at, "key": "F", "down": False})
    steps += [{"at": at, "axis": "Horizontal", "value": 0}, {"at": at, "axis": "Vertical", "value": 0}]
    return steps


def main():
    if len(sys.argv) != 3 or int(sys.argv[1]) not in ARENAS:
        sys.exit("usage: record_onfoot_fight.py LEVEL(0 or 2) OUT.json")
    steps = record(int(sys.argv[1]))
    pathlib.Path(sys.argv[2]).write_text("[\n" + ",\n".join("  " + json.dumps(s) for s in steps) + "\n]\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Fights on foot in a running game window from what the screen shows, like a player would:
finds the red enemy markers, aims the mouse at the body under the nearest one, fires while on
target and strafes. It sends real X events (xdotool) and reads only screenshots (ImageMagick),
so it checks the fight as a window player meets it; the game knows nothing of it.

  DISPLAY=:5 python3 tools/screen_fighter.py SECONDS [SHOTS_DIR] [--keys]

With --keys it uses the keyboard alone, as a player without a mouse: the arrows look (tapped for
as long as the error needs at the look keys' 120 degrees a second), F fires, A and D strafe.

The screen is taken to be 1280x720. Start it once the walker is on foot: for example after a
`--window --script` run of a level's route script with one more step far ahead (a scripted run
ends at its last step), so that the run goes on with live input once the route is flown."""
import os, subprocess, sys, time
D = dict(os.environ)
W, H = 320, 180
S = 1280 / W

def grab():
    return subprocess.run(["import", "-window", "root", "-resize", f"{W}x{H}!", "-depth", "8", "rgb:-"],
                          capture_output=True, env=D).stdout

def xdo(*a):
    subprocess.run(["xdotool", *map(str, a)], env=D)

def px(raw, x, y):
    i = (y * W + x) * 3
    return raw[i], raw[i + 1], raw[i + 2]

def markers(raw):
    groups = []
    for y in range(20, H - 30):
        for x in range(0, W):
            r, g, b = px(raw, x, y)
            if r > 200 and g < 100 and b < 90:
                for gr in groups:
                    if abs(gr[0] / gr[2] - x) < 5 and abs(gr[1] / gr[2] - y) < 5:
                        gr[0] += x; gr[1] += y; gr[2] += 1
                        break
                else:
                    groups.append([x, y, 1])
    return [(gx / n, gy / n) for gx, gy, n in groups if n >= 2]

def body_under(raw, mx, my):
    """The enemy's torso (dark red) below its marker; None when it is behind cover."""
    xs, ys = [], []
    for y in range(int(my) + 5, min(H - 1, int(my) + 45)):
        for x in range(max(0, int(mx) - 4), min(W, int(mx) + 5)):
            r, g, b = px(raw, x, y)
            if 35 < r < 190 and g < 75 and b < 75 and r > g * 1.6 and r - g > 20:
                xs.append(x); ys.append(y)
    if len(xs) < 2:
        return None
    return sum(xs) / len(xs), sum(ys) / len(ys)

PX_PER_DEGREE = 14.0   # across a 1280 px view with the walker camera's field of view
KEY_LOOK_RATE = 120.0  # degrees a second while a look key is held

def look(dx, dy, keys):
    """Turns the view by a screen error of dx, dy pixels (right and down are positive)."""
    if not keys:
        xdo("mousemove_relative", "--", int(dx * 0.25), int(dy * 0.25))
        return
    for amount, less, more in ((dx, "Left", "Right"), (-dy, "Down", "Up")):
        if abs(amount) < 10:
            continue
        held = min(abs(amount) * 0.8 / PX_PER_DEGREE / KEY_LOOK_RATE, 0.25)
        key = more if amount > 0 else less
        xdo("keydown", key); time.sleep(held); xdo("keyup", key)

def trigger(down, keys):
    if keys:
        xdo("keydown" if down else "keyup", "f")
    else:
        xdo("mousedown" if down else "mouseup", 1)

def main(duration, shots=None, keys=False):
    start = time.time()
    side, switch_at, firing, lost, n = "a", time.time() + 1.0, False, 0, 0
    if not keys:
        xdo("mousedown", 3)  # aim: tighter spread
    while time.time() - start < duration:
        now = time.time()
        if now > switch_at:
            xdo("keyup", side); side = "d" if side == "a" else "a"; xdo("keydown", side); switch_at = now + 1.1
        raw = grab()
        if len(raw) < W * H * 3:
            continue
        ms = markers(raw)
        cx, cy = W / 2, H / 2
        targets = [(m, body_under(raw, *m)) for m in ms]
        seen = [(m, b) for m, b in targets if b]
        if not seen:
            if firing: trigger(False, keys); firing = False
            lost += 1
            if ms:  # markers but no body in view: face the nearest marker anyway
                m = min(ms, key=lambda m: abs(m[0] - cx))
                look((m[0] - cx) * S, 0, keys)
            elif lost > 3:
                look(320, 0, keys)  # look round
            continue
        lost = 0
        m, (bx, by) = min(seen, key=lambda t: (t[1][0] - cx) ** 2 + (t[1][1] - cy) ** 2)
        dx, dy = (bx - cx) * S, (by - cy) * S
        look(dx, dy, keys)
        on = abs(dx) < (24 if keys else 14) and abs(dy) < (28 if keys else 20)
        if on and not firing: trigger(True, keys); firing = True
        if not on and firing: trigger(False, keys); firing = False
        n += 1
        if shots and n % 15 == 0:
            subprocess.run(["import", "-window", "root", os.path.join(shots, f"fight{n:04d}.png")], env=D)
    trigger(False, keys)
    if not keys:
        xdo("mouseup", 3)
    xdo("keyup", side)

if __name__ == "__main__":
    args = [a for a in sys.argv[1:] if a != "--keys"]
    main(float(args[0]) if args else 60, args[1] if len(args) > 1 else None, "--keys" in sys.argv)

#!/usr/bin/env python3
"""The hands of desktop.sh: drives one lesson by what the HUD shows, with the keys that the lessons name.

    drive.py WIDTH MARKS_DIR SECONDS [TRACE]

It looks at the HUD twenty times a second (look.py's reading: the arrow to the next goal, the speed's digits, the
parking bar) and holds the arrow keys through xdotool. It steers in proportion to where the arrow points, pressing
the key for a share of each glance, and keeps under 10 km/h. At the bay (the parking bar shows, or the arrow points
behind once the last gate is passed, when the bay lies at the kerb behind) it stops and takes the view from above,
where park.py finds the bay's green floor: it backs into a bay behind, past it and round into it, then drives along
the bay forward and back, a little less each time and steering for its middle line, until the bar is green and the
lesson ends. It exits 0 when the arrow has gone (a window covers it: the lesson's end, a crash, the time) and 1 when
SECONDS have passed first. TRACE, when given, gets a line for each glance.
"""
import math
import subprocess
import sys
import time

import look
import park

TICK = 0.05  # Seconds between glances.
FULL_LOCK = 18  # Degrees of arrow that hold the wheel all the way.
DEAD = 2  # Degrees of arrow left alone.
DAMPING = 0.12  # Seconds of the arrow's turning added to it: the chase camera swings after the car.
BEHIND = 100  # Degrees off the nose past which a goal is reached backwards.
SETTLE = 0.7  # Seconds for the parking bar to show a move.
STUCK = (520, 218, 240, 50)  # The title of the offer to jump back out of a stuck spot, in a 1280 wide window,
STUCK_CLOSE = (882, 238)  # and its close button.
LOOK_BEHIND = 8  # Seconds of backing straight for a bay behind to come into sight from above.
SWING_IN = 24  # Degrees off the tail at which the gap behind is swung into,
SWING_BACK = 6  # and past the tail the other way at which the wheel is turned back.
STRAIGHT = 2.5  # Seconds straight on after a gate, the way it faces, before turning to the next: a gate round a
# ring of tyres stands so that the line from it to the next clears them only when the car leaves it straight.


class Hands:
    """The keys held down now, changed with one xdotool call."""

    def __init__(self):
        self.held = set()

    def hold(self, *keys):
        wanted = {k for k in keys if k}
        words = [w for k in self.held - wanted for w in ("keyup", k)]
        words += [w for k in wanted - self.held for w in ("keydown", k)]
        if words:
            subprocess.run(["xdotool", *words], check=False)
        self.held = wanted

    def tap(self, seconds, *keys):
        self.hold(*keys)
        time.sleep(seconds)
        self.hold()


class Driver:
    def __init__(self, seconds, trace):
        self.end = time.monotonic() + seconds
        self.trace = trace
        self.hands = Hands()
        self.steer_debt = 0.0  # The share of a glance that the wheel still owes, so that short pulses add up.
        self.last_arrow = None
        self.last_time = time.monotonic()
        self.rate = 0.0  # Degrees a second by which the arrow turns.
        self.backing = None  # While backing into a goal behind: "straight", "in" and "straighten".
        self.side = 1  # The side of the tail on which that goal first lay: 1 right, -1 left.
        self.going = "Up"  # The pedal that last drove the car.
        self.straight_until = 0.0
        self.camera = "chase"
        self.glances = 0
        self.most_fill = 0
        self.seen_bay = False  # The parking bar has shown on the way here.
        self.hud = {}
        self.eyes = park.Eyes()
        self.pressed = None  # The pedal pressed at the last glance.
        self.blind = False  # The bay did not show from above.

    def look(self):
        self.glances += 1
        if self.glances % 4 == 0 and look.shows("stuck", STUCK[0] + (look.width - 1280) // 2, *STUCK[1:]):
            # The offer to jump back covers the arrow: no thanks, close it and drive on.
            self.hands.hold()
            x = STUCK_CLOSE[0] + (look.width - 1280) // 2
            subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(STUCK_CLOSE[1]), "click", "1"], check=False)
            time.sleep(0.8)
        self.hud = look.read_hud()
        now = time.monotonic()
        arrow = self.hud["arrow"]
        if arrow is not None and self.last_arrow is not None:
            step = (arrow - self.last_arrow + 180) % 360 - 180
            if abs(step) < 12:
                self.rate = 0.6 * self.rate + 0.4 * step / max(now - self.last_time, 1e-3)
            else:  # A gate passed: the arrow jumps to the next goal.
                self.rate = 0.0
                self.straight_until = now + STRAIGHT
        self.last_arrow, self.last_time = arrow, now
        if self.trace:
            self.trace.write(f"{now:.2f} {self.hud} rate={self.rate:.0f} backing={self.backing}\n")
        return arrow is not None

    def wheel(self, error):
        """Left, Right or nothing for this glance, so that over many glances the wheel turns by the error's share."""
        if abs(error) <= DEAD:
            self.steer_debt = 0.0
            return None
        self.steer_debt += min(1.0, abs(error) / FULL_LOCK)
        if self.steer_debt < 0.5:
            return None
        self.steer_debt -= 1.0
        return "Right" if error > 0 else "Left"

    def pedal(self, forward, most=7):
        """The key that keeps the car going the way asked at about MOST km/h. At a walking pace, once the car rolls,
        it is pressed only every other glance: the car, in reverse above all, gathers speed faster than a glance can
        tell. (From a stand it is held: the gearbox takes a moment to change between forward and reverse.)"""
        go, stop = ("Up", "Down") if forward else ("Down", "Up")
        kmh = self.hud["kmh"]
        pressed, self.pressed = self.pressed, None
        if kmh is None or kmh >= most + 3:
            return stop if self.going == go else None
        if kmh >= most - 1 or (most <= 4 and pressed == go and kmh > 0):
            return None
        self.going = self.pressed = go
        return go

    def stand(self, wheel=None):
        """Brakes until the speed reads 0, with the wheel held as it is; a press that speeds the car up was the wrong
        way, and the other is tried."""
        brake = "Down" if self.going == "Up" else "Up"
        if not self.look():
            return False
        while self.hud["kmh"] != 0 and time.monotonic() < self.end:
            before = self.hud["kmh"]
            self.hands.hold(brake, wheel)
            time.sleep(0.1)
            self.hands.hold(wheel)
            time.sleep(0.1)
            if not self.look():
                return False
            if before is not None and self.hud["kmh"] is not None and self.hud["kmh"] > before:
                brake = "Down" if brake == "Up" else "Up"
        return True

    def run(self):
        # The first keys bring the keyboard's layout, and with it the speed meter that the figure is read from: hold
        # the pedal until the figure moves.
        first = None
        start = time.monotonic()
        while time.monotonic() < start + 8:
            self.hands.hold("Up")
            time.sleep(TICK)
            if not self.look():
                break
            if first is None:
                first = self.hud["kmh"]
            elif self.hud["kmh"] != first:
                break
        while time.monotonic() < self.end:
            if not self.look():
                self.hands.hold()
                return 0
            arrow = self.hud["arrow"]
            if (self.hud["parking"] or abs(arrow) > BEHIND) and not self.blind:
                if self.park_by_sight(backwards=not self.hud["parking"]):
                    continue
                # From above the bay does not show here (the car and the HUD can hide all of it): by the parking
                # bar and the arrow, then.
                self.blind = True
                continue
            if self.hud["parking"]:
                self.park()
                continue
            if abs(arrow) > BEHIND or self.backing:
                self.back(arrow)
            elif time.monotonic() < self.straight_until:
                self.hands.hold(self.pedal(True))
            else:
                self.hands.hold(self.pedal(True), self.wheel(arrow + DAMPING * self.rate))
            time.sleep(TICK)
        self.hands.hold()
        return 1

    def back(self, arrow):
        """Tail first into a gap behind, as at a kerb: back straight until the gap lies a little off the tail, then
        on full lock towards it until it lies as far off the other way, then on full lock back the other way, which
        straightens the car in the gap; the parking bar then takes over."""
        # From the tail: 0 dead astern, positive when the goal lies behind on the right.
        off = (180 - arrow) if arrow > 0 else -(180 + arrow)
        if self.backing is None:
            self.hands.hold()
            self.stand()
            # The chase camera swings round behind a car that backs, and the arrow with it: from the bonnet the
            # arrow reads from the car itself.
            self.view("bonnet")
            self.look()
            arrow = self.hud["arrow"]
            if arrow is None:
                return
            off = (180 - arrow) if arrow > 0 else -(180 + arrow)
            self.side = 1 if off > 0 else -1
            self.backing = "straight"
        if abs(arrow) < 60:
            # The goal has come ahead again: drive on to it.
            self.backing = None
            self.view("chase")
            return
        toward, away = ("Right", "Left") if self.side > 0 else ("Left", "Right")
        off *= self.side  # Positive on the side where the gap first lay.
        if self.backing == "straight" and off >= SWING_IN:
            self.backing = "in"
        elif self.backing == "in" and off <= -SWING_BACK:
            self.backing = "straighten"
        wheel = {"straight": None, "in": toward, "straighten": away}[self.backing]
        if self.seen_bay:
            # Past the bay rather than beside it: back the tail straight at it.
            wheel = self.wheel(off * self.side)
        self.hands.hold(self.pedal(False, 3 if self.hud["parking"] else 4), wheel)

    def park_by_sight(self, backwards=False):
        """Into the bay by the view from above: backwards first, past it and round into it, when it lies behind at
        the kerb; then forward and back along it, a little less each time, steering for its middle line, until the
        parking bar is green. False when no bay shows from above."""
        self.hands.hold()
        self.stand()
        self.view("above")
        eyes = self.eyes
        # Backing in: straight back until the bay lies a bay and a third behind, then back steering for its middle line
        # until the car is abreast of its middle; then along the bay, forward and back, steering the same way.
        legs = ([("line up", 1.35), ("back in", 0.0)] if backwards else []) + [
            ("pursue", d) for d in (0.18, 0.12, 0.08, 0.05, 0.05, 0.05, 0.05, 0.05)]
        seen = False
        for how, until in legs:
            if not self.leg(eyes, how, until):
                break
            seen = True
        else:
            # Every leg driven and no green yet: start over from where the car stands.
            return True
        if not seen and eyes.bay is None:
            self.view("chase")
            return False
        return True

    def leg(self, eyes, how, until):
        """Drives along the bay until the car's middle is UNTIL bay lengths ahead of the bay's middle, HOW:
        "line up": straight back; "back in": back, steering for the bay's middle line; "pursue":
        whichever way crosses the middle, to UNTIL behind it when the car stands ahead of it, else UNTIL ahead,
        steering for the middle line. False when the lesson has ended or the bay went out of sight."""
        lost = 0
        started = time.monotonic()
        way = "back" if how in ("line up", "back in") else None
        while time.monotonic() < self.end:
            bay = eyes.see()
            if not self.look():
                return False
            if self.hud["good"] > 300:
                # Green: stand still for the lesson to take it.
                self.hands.hold()
                self.stand()
                time.sleep(0.3)
                continue
            if bay is None or eyes.size is None:
                lost += 1
                if eyes.size is None and how == "line up" and time.monotonic() < started + LOOK_BEHIND:
                    # Not yet in sight as a whole: straight back until it is.
                    self.hands.hold(self.pedal(False, 3))
                    continue
                if lost > 8:
                    self.hands.hold()
                    return False
                continue
            lost = 0
            along, across, heading = bay.car(look.width)
            if way is None:
                way, until = ("back", -until) if along > 0 else ("ahead", until)
            if (way == "back" and along <= until) or (way == "ahead" and along >= until):
                break
            forward = way == "ahead"
            wheel = None if how == "line up" else self.pursue(along, across, heading, forward)
            self.hands.hold(self.pedal(forward, 3), wheel)
            if self.trace:
                self.trace.write(f"  {how} {way} to {until:.2f}: along={along:.2f} across={across:.2f} "
                                 f"heading={heading:.1f} wheel={wheel} kmh={self.hud['kmh']}\n")
        self.hands.hold()
        self.stand()
        return True

    def pursue(self, along, across, heading, forward, reach=0.9):
        """The key that steers the car for a point on the bay's middle line REACH bay lengths ahead of it, or behind
        it when backing: the car then closes on the line and comes to lie along it."""
        target = along + reach if forward else along - reach
        da, dc = target - along, -across
        h = math.radians(heading)
        ahead = da * math.cos(h) + dc * math.sin(h)
        right = -da * math.sin(h) + dc * math.cos(h)
        angle = math.atan2(right, ahead if forward else -ahead)
        # Pure pursuit: the turn the car needs, as a share of full lock (its tightest circle is about a bay long).
        share = max(-1.0, min(1.0, 2 * math.sin(angle) / reach))
        return self.wheel(share * FULL_LOCK)

    def view(self, wanted):
        """C steps through the views: chase, cabin, bonnet, above; each level starts in the chase view."""
        views = ["chase", "cabin", "bonnet", "above"]
        while self.camera != wanted:
            self.hands.tap(0.08, "c")
            time.sleep(0.25)
            self.camera = views[(views.index(self.camera) + 1) % len(views)]
        time.sleep(0.3)

    def glance_fill(self):
        time.sleep(SETTLE)
        self.look()
        return self.hud["bay"] + self.hud["good"]

    def park(self):
        """In the bay: stop, then creep whichever way fills the parking bar, until it turns green."""
        self.seen_bay = True
        self.hands.hold()
        self.backing = None
        if not self.stand() or not self.hud["parking"]:
            return
        ahead = "Up" if self.going == "Up" else "Down"
        behind = "Down" if ahead == "Up" else "Up"
        # On in the way it came first, then back, then with a turn of the wheel either way.
        moves = [(ahead,), (behind,), (ahead, "Left"), (behind, "Right"), (ahead, "Right"), (behind, "Left")]
        press = 0.3
        best = self.glance_fill()
        at = 0
        tries = 0
        while self.hud["arrow"] is not None and self.hud["parking"] and time.monotonic() < self.end:
            if self.hud["good"] > 300:
                time.sleep(0.3)
                self.look()
                continue
            self.hands.tap(press, *moves[at])
            self.going = moves[at][0]
            fill = self.glance_fill()
            if self.hud["arrow"] is None or not self.hud["parking"]:
                return
            if fill > best + 20:
                best = fill
                tries = 0
            elif fill > best - 20 and press < 0.6:
                press += 0.1  # Too short a press to move the car.
            else:
                # Undo it and try the next way, with shorter presses once every way has been tried.
                undo = ("Down" if moves[at][0] == "Up" else "Up",) + moves[at][1:]
                self.hands.tap(press, *undo)
                self.going = undo[0]
                best = self.glance_fill()
                at = (at + 1) % len(moves)
                tries += 1
                if tries >= len(moves):
                    press = 0.3
                    tries = 0


def main():
    look.width, look.marks_dir = int(sys.argv[1]), sys.argv[2]
    trace = open(sys.argv[4], "a") if len(sys.argv) > 4 else None
    driver = Driver(float(sys.argv[3]), trace)
    try:
        sys.exit(driver.run())
    finally:
        driver.hands.hold()


if __name__ == "__main__":
    main()

"""The last metres into a bay, by the view from above: where the bay lies and how it turns, read off the screen.

From above, the camera follows the car: the car stands in the middle of the screen with its nose up, and the bay
that the lesson asks for is the green-grey box with a white rim. `see` finds that box, even where the car covers
part of it or it runs off the screen, as a rectangle of the size it was first seen at; `Bay` gives where the car
stands in it. The drivers in drive.py steer with it.
"""
import ctypes
import math

import look

CAR = (640, 377)  # Where the car's middle stands on a 1280x720 screen, from above.
CAR_BOX = (590, 290, 690, 465)  # What the car itself covers.
TOP = 105  # The HUD's top bar, across the screen, hides the ground above this line;
LEGEND = (245, 470)  # so do the key legend, in the lower left corner, left of and below these,
METER = (320, 480)  # and the speed meter in the lower right, within these of the corner,
PARKING_BAR = (225, 210, 280)  # and the parking bar, within the first of the middle, between the other two.
STEP = 4  # Pixels between the samples of the screen.


def teal(b, g, r):
    """The bay's floor: a grey green, bluer than it is red; the gates' bright green is too light for it."""
    return g > b > r + 12 and 60 < g < 200 and g - r > 35


def road(b, g, r):
    """Bare asphalt, in sun or in shade."""
    return abs(r - g) < 18 and abs(g - b) < 18 and b >= r and 45 < g < 185


class Frame:
    """One grab of the whole screen, read at any point."""

    def __init__(self):
        w, h = look.width, 720
        image = look.x11.XGetImage(look.display, look.root, 0, 0, w, h, 0xFFFFFFFF, 2)
        if not image:
            raise RuntimeError("the screen could not be read")
        i = image.contents
        self.line = i.bytes_per_line
        self.raw = ctypes.string_at(i.data, self.line * h)
        look.x11.XDestroyImage(image)
        self.w, self.h = w, h
        self.shift = (w - 1280) // 2  # The car stays in the middle of a wider screen; the HUD keeps its corners.

    def pixel(self, x, y):
        i = y * self.line + 4 * x
        return self.raw[i], self.raw[i + 1], self.raw[i + 2]

    def hidden(self, x, y):
        """Under the HUD or the car, or off the screen: what lies there is not known."""
        if not (0 <= x < self.w and 0 <= y < self.h):
            return True
        cx = x - self.shift
        x0, y0, x1, y1 = CAR_BOX
        if x0 <= cx < x1 and y0 <= y < y1:
            return True
        return (y < TOP or (x < LEGEND[0] and y >= LEGEND[1]) or (x >= self.w - METER[0] and y >= METER[1])
                or (abs(x - self.w // 2) < PARKING_BAR[0] and PARKING_BAR[1] <= y < PARKING_BAR[2]))

    def teal_points(self):
        points = []
        for y in range(0, self.h, STEP):
            start = y * self.line
            row = self.raw[start:start + 4 * self.w]
            bs, gs, rs = row[0::4 * STEP], row[1::4 * STEP], row[2::4 * STEP]
            for n, (b, g, r) in enumerate(zip(bs, gs, rs)):
                if teal(b, g, r):
                    x = n * STEP
                    if not self.hidden(x, y):
                        points.append((x, y))
        return points


def clusters(points):
    """The green points in groups that touch, largest first: the bay, apart from a sign or a roof of the same hue."""
    left = set(points)
    groups = []
    while left:
        seed = left.pop()
        group, todo = [seed], [seed]
        while todo:
            x, y = todo.pop()
            for dx in (-2 * STEP, -STEP, 0, STEP, 2 * STEP):
                for dy in (-2 * STEP, -STEP, 0, STEP, 2 * STEP):
                    n = (x + dx, y + dy)
                    if n in left:
                        left.remove(n)
                        group.append(n)
                        todo.append(n)
        groups.append(group)
    return sorted(groups, key=len, reverse=True)


class Bay:
    """The bay as a rectangle on the screen: its middle, the turn of its length from straight up (clockwise positive,
    radians, the way the car must face in it), and its size in pixels."""

    def __init__(self, x, y, turn, width, length):
        self.x, self.y, self.turn, self.width, self.length = x, y, turn, width, length

    def corners_inside(self, px, py):
        ux, uy = math.sin(self.turn), -math.cos(self.turn)  # along the bay, its front
        dx, dy = px - self.x, py - self.y
        along = dx * ux + dy * uy
        across = dx * -uy + dy * ux
        return abs(along) <= self.length / 2 and abs(across) <= self.width / 2

    def car(self, width):
        """Where the car stands in the bay: (along, across, heading) with along positive when the car is ahead of the
        bay's middle, across positive when it is to the bay's right, both in bay lengths, and heading in degrees,
        positive when the nose points right of the bay's length."""
        cx, cy = CAR[0] + (width - 1280) // 2, CAR[1]
        ux, uy = math.sin(self.turn), -math.cos(self.turn)
        dx, dy = cx - self.x, cy - self.y
        along = (dx * ux + dy * uy) / self.length
        across = (dx * -uy + dy * ux) / self.length
        return along, across, -math.degrees(self.turn)

    def point(self, along):
        """The screen point on the bay's middle line, ALONG bay lengths ahead of its middle."""
        ux, uy = math.sin(self.turn), -math.cos(self.turn)
        return self.x + along * self.length * ux, self.y + along * self.length * uy


def score(frame, points, bay):
    """How well the rectangle explains the screen: green inside it counts for it, green outside against it, and so
    does bare road that shows where the rectangle says the bay is."""
    inside = sum(1 for p in points if bay.corners_inside(*p))
    total = 2 * inside - len(points)
    ux, uy = math.sin(bay.turn), -math.cos(bay.turn)
    rx, ry = -uy, ux
    for a in range(-5, 6):
        for c in range(-3, 4):
            x = int(bay.x + a * bay.length / 11 * ux + c * bay.width / 7 * rx)
            y = int(bay.y + a * bay.length / 11 * uy + c * bay.width / 7 * ry)
            if not frame.hidden(x, y) and road(*frame.pixel(x, y)):
                total -= 4
    return total


def first_sight(points):
    """The bay from its green alone, when it shows whole: its middle, the turn of its long side nearest straight up,
    and its size from the spread of the green (a uniform rectangle's side is the root of twelve variances)."""
    n = len(points)
    mx = sum(p[0] for p in points) / n
    my = sum(p[1] for p in points) / n
    sxx = sum((p[0] - mx) ** 2 for p in points) / n
    syy = sum((p[1] - my) ** 2 for p in points) / n
    sxy = sum((p[0] - mx) * (p[1] - my) for p in points) / n
    # The long axis of the spread, as a turn from straight up.
    angle = 0.5 * math.atan2(2 * sxy, syy - sxx)  # 0 when the spread is upright
    turn = -angle
    c, s = math.cos(angle), math.sin(angle)
    var_long = sxx * s * s + syy * c * c + 2 * sxy * s * c
    var_short = sxx * c * c + syy * s * s - 2 * sxy * s * c
    length, width = math.sqrt(12 * max(var_long, 1)), math.sqrt(12 * max(var_short, 1))
    return Bay(mx, my, turn, width, length)


def fit(frame, points, guess):
    """The rectangle of the guess's size, moved and turned until it explains the screen best."""
    best, best_score = guess, score(frame, points, guess)
    for step, turn_step in ((16, 0.12), (8, 0.06), (4, 0.03), (2, 0.015)):
        moved = True
        while moved:
            moved = False
            for dx, dy, dt in ((step, 0, 0), (-step, 0, 0), (0, step, 0), (0, -step, 0), (0, 0, turn_step),
                               (0, 0, -turn_step)):
                trial = Bay(best.x + dx, best.y + dy, best.turn + dt, best.width, best.length)
                s = score(frame, points, trial)
                if s > best_score:
                    best, best_score, moved = trial, s, True
    return best


class Eyes:
    """Follows the bay from glance to glance."""

    MIN_POINTS = 60
    SIZE = (87, 140)  # The bay's width and length from above, as first seen clear of the car.

    def __init__(self):
        self.bay = None
        self.size = None
        self.doubts = 0
        self.tracked = False  # The bay has been fitted to the screen at least once.

    def see(self):
        """The bay now, or None when no bay shows."""
        frame = Frame()
        # A bay is broad: a sign or a flag of the same green is a thin strip. Once found, what the car leaves of it
        # beside itself can be as thin.
        groups = [g for g in clusters(frame.teal_points()) if len(g) >= self.MIN_POINTS // 3 and (
            self.bay is not None or first_sight(g).width > self.SIZE[0] / 2)]
        if not groups:
            return None
        if self.bay is not None:
            # The group nearest where the bay was, and any close to it (the car can cut the bay in two).
            near = lambda g: min((x - self.bay.x) ** 2 + (y - self.bay.y) ** 2 for x, y in g)
            groups.sort(key=near)
            reach = (self.bay.length * 0.8) ** 2
            points = [p for g in groups if near(g) < reach for p in g]
        else:
            points = groups[0]
        if len(points) < self.MIN_POINTS:
            return None
        if self.size is None:
            whole = first_sight(points)
            # Only a bay clear of the car, the HUD and the edges tells its size: none of its green may border on
            # what is hidden.
            edge = 2 * STEP
            clear = not any(frame.hidden(x + dx, y + dy) for x, y in points for dx, dy in
                            ((edge, 0), (-edge, 0), (0, edge), (0, -edge)))
            if clear:
                self.size = (whole.width, whole.length)
                self.bay = whole
            elif max(y for _, y in points) >= 720 - edge:
                return None  # Coming up from the bottom of the screen: soon seen whole.
            else:
                # Under the car already: the size it has from above.
                self.size = self.SIZE
                self.bay = None
        if self.bay is None:
            # Half under the car, its green tells little of how it turns: start from a bay along the car, about
            # where the green is, and let the fit move it.
            x = sum(p[0] for p in points) / len(points)
            y = sum(p[1] for p in points) / len(points)
            self.bay = Bay(x, y, 0.0, *self.size)
        found = fit(frame, points, self.bay)
        # The bay's front is the way its long side points nearest the car's nose.
        while found.turn > math.pi / 2:
            found.turn -= math.pi
        while found.turn < -math.pi / 2:
            found.turn += math.pi
        # Between two glances the car moves a little: a bay that leaps is green seen wrongly, most likely where the
        # car covers the most of it. It is believed only when it stays there.
        leap = self.tracked and math.hypot(found.x - self.bay.x, found.y - self.bay.y) > 0.3 * found.length or abs(
            found.turn - self.bay.turn) > math.radians(15)
        self.doubts = self.doubts + 1 if leap else 0
        if 0 < self.doubts < 3:
            return self.bay
        self.bay, self.tracked = found, True
        return self.bay

#!/usr/bin/python3
"""Reference passages of the sun and the moon over a target, for the planner's test.

Independent of the program: the positions are PyEphem's (VSOP87 and ELP based), the distance and
azimuth GeographicLib's Python package, and the crossings found by a search of this script's own. The
conventions the program states are taken as they are: the target's apparent altitude on a sphere of the
ellipsoid's radius of curvature towards the target with terrestrial refraction k = 0.13; the body's
altitude topocentric, with the program's refraction for that altitude added above -4 degrees; the moon's
semi-diameter 0.272481 of its horizontal parallax, the sun's 0.2669944 degrees at one astronomical unit;
the observer's coordinates on the Tokyo datum for the sky (as every figure of the program) and on WGS 84
for the geodesic; JST = UT + 9 h.

Run: /usr/bin/python3 make_alignment_reference.py > ../../tests/fixtures/alignments_reference.txt
"""

import math

import ephem
from geographiclib.geodesic import Geodesic

K_TERRESTRIAL = 0.13
A = 6378137.0
F = 1.0 / 298.257223563
EARTH_RADIUS_KM = 6378.14
GRAZING = 1.0

# The targets as the program's built-in list gives them: latitude, longitude (WGS 84), height in metres.
TARGETS = {
    "富士山": (35 + 21 / 60 + 38 / 3600, 138 + 43 / 60 + 39 / 3600, 3776.0),
    "東京スカイツリー": (35 + 42 / 60 + 36.5 / 3600, 139 + 48 / 60 + 39 / 3600, 634.0),
}

# name, observer latitude, longitude, eye height, target, body, year
CASES = [
    ("tocho", 35.6895, 139.6917, 45.0, "富士山", "sun", 2024),
    ("yamanakako", 35.4167, 138.8750, 982.0, "富士山", "sun", 2024),
    ("tanukiko", 35.3450, 138.5600, 660.0, "富士山", "sun", 2024),
    ("fuji_summit", 35.3630, 138.7310, 3700.0, "東京スカイツリー", "sun", 2024),
    ("tocho", 35.6895, 139.6917, 45.0, "富士山", "moon", 2024),
    ("enoshima", 35.2999, 139.4800, 30.0, "富士山", "moon", 2025),
]


def to_tokyo_datum(lon, lat):
    """The program's conversion of world geodetic degrees to the Tokyo datum."""
    return (1.000083049 * lon + 0.000046047 * lat - 0.010041,
            1.00010696 * lat - 0.000017467 * lon - 0.0046024)


def sight_line(obs, target):
    g = Geodesic.WGS84.Inverse(obs[0], obs[1], target[0], target[1])
    d, az = g["s12"], g["azi1"] % 360.0
    e2 = F * (2 - F)
    s = math.sin(math.radians(obs[0]))
    w = 1 - e2 * s * s
    m = A * (1 - e2) / w ** 1.5
    n = A / math.sqrt(w)
    r = 1 / (math.cos(math.radians(az)) ** 2 / m + math.sin(math.radians(az)) ** 2 / n) / (1 - K_TERRESTRIAL)
    theta = d / r
    r0, r1 = r + obs[2], r + target[2]
    alt = math.degrees(math.atan2(r1 * math.cos(theta) - r0, r1 * math.sin(theta)))
    return d, az, alt


def refracted(h):
    if h <= -4.0:
        return h
    hp = h + 8.6 / (h + 4.4)
    return h + 0.0167 / math.tan(math.radians(hp))


class Sky:
    def __init__(self, lat, lon, height, body):
        lon_t, lat_t = to_tokyo_datum(lon, lat)
        self.obs = ephem.Observer()
        self.obs.lat = str(lat_t)
        self.obs.lon = str(lon_t)
        self.obs.elevation = height
        self.obs.pressure = 0
        self.body = ephem.Sun() if body == "sun" else ephem.Moon()
        self.is_sun = body == "sun"

    def at(self, jst_days):
        """azimuth, apparent altitude, semi-diameter (degrees) at an ephem date counted in JST."""
        self.obs.date = jst_days - 9 / 24
        self.body.compute(self.obs)
        az = math.degrees(float(self.body.az))
        alt = refracted(math.degrees(float(self.body.alt)))
        if self.is_sun:
            sd = 0.2669944 / self.body.earth_distance
        else:
            km = self.body.earth_distance * ephem.meters_per_au / 1000
            sd = 0.272481 * math.degrees(math.asin(EARTH_RADIUS_KM / km))
        return az, alt, sd


def wrap(x):
    return (x + 180.0) % 360.0 - 180.0


def passages(sky, target_az, target_alt, year):
    step = 10 / 1440
    start = ephem.Date("%d/1/1 00:00:00" % year)
    end = ephem.Date("%d/1/1 00:00:00" % (year + 1))
    t = float(start)
    az, alt, _ = sky.at(t)
    d0 = wrap(az - target_az)
    while t < end - 1e-9:
        t1 = t + step
        az1, alt1, _ = sky.at(t1)
        d1 = wrap(az1 - target_az)
        near = min(abs(alt - target_alt), abs(alt1 - target_alt)) < GRAZING + 3
        if near and (d0 < 0) != (d1 < 0) and abs(d1 - d0) < 180:
            lo, hi, dlo = t, t1, d0
            while hi - lo > 0.01 / 86400:
                mid = (lo + hi) / 2
                dm = wrap(sky.at(mid)[0] - target_az)
                if (dm < 0) == (dlo < 0):
                    lo, dlo = mid, dm
                else:
                    hi = mid
            when = (lo + hi) / 2
            a, h, sd = sky.at(when)
            later = sky.at(when + 30 / 86400)[1]
            offset = h - target_alt
            if abs(offset) <= GRAZING:
                yield when, "rise" if later > h else "set", a, h, sd, offset
        t, alt, d0 = t1, alt1, d1


def main():
    print("# passages of the sun and the moon over a target; see tools/alignments/README.md")
    print("# line CASE BODY TARGET OBSERVER_LAT OBSERVER_LON EYE_HEIGHT YEAR DISTANCE_M AZIMUTH ALTITUDE")
    print("# pass CASE BODY YYYY-MM-DD JST_SECONDS_OF_DAY SIDE AZIMUTH ALTITUDE SEMIDIAMETER OFFSET")
    for name, lat, lon, height, target_name, body, year in CASES:
        target = TARGETS[target_name]
        d, az, alt = sight_line((lat, lon, height), target)
        print("line %s %s %s %.6f %.6f %.1f %d %.3f %.6f %.6f" % (name, body, target_name, lat, lon, height, year,
                                                              d, az, alt))
        sky = Sky(lat, lon, height, body)
        for when, side, a, h, sd, offset in passages(sky, az, alt, year):
            date = ephem.Date(when).tuple()
            day_start = float(ephem.Date((date[0], date[1], date[2])))
            seconds = (when - day_start) * 86400
            print("pass %s %s %04d-%02d-%02d %.2f %s %.4f %.4f %.4f %+.4f" % (name, body, date[0], date[1], date[2],
                                                                            seconds, side, a, h, sd, offset))


if __name__ == "__main__":
    main()

// Reference tables of the planets from Astronomy Engine (VSOP87 and its own precession, nutation,
// aberration and ΔT), independent of the ERFA series the program uses. Writes
//   ../../tests/fixtures/planet_phenomena_2000-2100_tt.txt
//   ../../tests/fixtures/planets_of_day_reference.txt
// Run: npm install && node generate.js   (see README.md)
'use strict';
const fs = require('fs');
const path = require('path');
const A = require('astronomy-engine');

const FIXTURES = path.join(__dirname, '..', '..', 'tests', 'fixtures');
const J2000_JD = 2451545.0;
const PLANETS = ['Mercury', 'Venus', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune'];
const INNER = new Set(['Mercury', 'Venus']);

const wrap = (d) => d - 360 * Math.floor((d + 180) / 360);
const timeTT = (tt) => A.AstroTime.FromTerrestrialTime(tt);

// The apparent geocentric place on the true ecliptic of date.
function eclipticOf(body, t) {
  return A.Ecliptic(A.GeoVector(body, t, true));
}

// The Explanatory Supplement's Saturn with the rings' term, on this library's geometry (its own Saturn
// magnitude uses other constants): the earth's latitude above the ring plane from the IAU pole of Saturn.
function saturnMagnitude(t) {
  const ill = A.Illumination('Saturn', t);
  const gc = A.GeoVector('Saturn', t, true);
  const T = t.tt / 36525;
  const ra = (40.589 - 0.036 * T) * Math.PI / 180, dec = (83.537 - 0.004 * T) * Math.PI / 180;
  const pole = [Math.cos(dec) * Math.cos(ra), Math.cos(dec) * Math.sin(ra), Math.sin(dec)];
  const r = Math.hypot(gc.x, gc.y, gc.z);
  const s = Math.abs(-(pole[0] * gc.x + pole[1] * gc.y + pole[2] * gc.z) / r);
  return -8.88 + 0.044 * ill.phase_angle - 2.60 * s + 1.25 * s * s + 5 * Math.log10(ill.helio_dist * ill.geo_dist);
}

function magnitude(body, t) {
  return body === 'Saturn' ? saturnMagnitude(t) : A.Illumination(body, t).mag;
}

// Bisection on tt (days since J2000) between a and b, f(a) and f(b) of opposite signs, to 0.1 s.
function bisect(f, a, b) {
  let fa = f(a);
  for (let i = 0; i < 80 && b - a > 0.1 / 86400; i++) {
    const m = (a + b) / 2, fm = f(m);
    if ((fm < 0) === (fa < 0)) { a = m; fa = fm; } else { b = m; }
  }
  return (a + b) / 2;
}

const rate = (f, tt, h = 0.01) => wrap(f(tt + h) - f(tt - h)) / (2 * h);

function phenomena(from, to) {
  const rows = [];
  for (const body of PLANETS) {
    const fromSun = (tt) => { const t = timeTT(tt); return wrap(eclipticOf(body, t).elon - eclipticOf('Sun', t).elon); };
    const elong = (tt) => A.AngleFromSun(body, timeTT(tt));
    const lon = (tt) => eclipticOf(body, timeTT(tt)).elon;
    const mag = (tt) => magnitude(body, timeTT(tt));
    const samples = [];
    for (let tt = from - 2; tt < to + 2; tt += 1) {
      const t = timeTT(tt);
      const s = { tt, d: fromSun(tt), e: A.AngleFromSun(body, t), l: eclipticOf(body, t).elon };
      if (body === 'Venus') { const ill = A.Illumination(body, t); s.m = ill.mag; s.phase = ill.phase_angle; }
      samples.push(s);
    }
    const add = (tt, kind, angle) => { if (tt >= from && tt < to) rows.push([tt, body, kind, angle]); };
    for (let i = 1; i < samples.length; i++) {
      const a = samples[i - 1], b = samples[i];
      if ((a.d < 0) !== (b.d < 0) && Math.abs(a.d) < 90 && Math.abs(b.d) < 90) {
        const tt = bisect(fromSun, a.tt, b.tt);
        let kind = 'conjunction';
        if (INNER.has(body)) {
          const t = timeTT(tt);
          kind = A.GeoVector(body, t, true).Length() < A.GeoVector('Sun', t, true).Length() ? 'inferior' : 'superior';
        }
        add(tt, kind, -1);
      }
      const oa = wrap(a.d - 180), ob = wrap(b.d - 180);
      if (!INNER.has(body) && (oa < 0) !== (ob < 0) && Math.abs(oa) < 90 && Math.abs(ob) < 90) {
        add(bisect((tt) => wrap(fromSun(tt) - 180), a.tt, b.tt), 'opposition', -1);
      }
      if (i + 1 >= samples.length) continue;
      const c = samples[i + 1];
      const turning = (f) => { const g = (tt) => rate(f, tt); return (g(a.tt) < 0) !== (g(c.tt) < 0) ? bisect(g, a.tt, c.tt) : null; };
      if (INNER.has(body) && b.e > a.e && b.e >= c.e) {
        const tt = turning(elong);
        if (tt !== null) add(tt, fromSun(tt) > 0 ? 'east' : 'west', elong(tt));
      }
      if ((wrap(b.l - a.l) < 0) !== (wrap(c.l - b.l) < 0)) {
        const tt = turning(lon);
        if (tt !== null) add(tt, 'stationary', -1);
      }
      if (body === 'Venus' && b.phase > 90 && b.m < a.m && b.m <= c.m) {
        const tt = turning(mag);
        if (tt !== null) add(tt, 'brilliancy', -1);
      }
    }
  }
  rows.sort((x, y) => x[0] - y[0]);
  return rows;
}

// The places and dates of the rise and set table: longitude, latitude (degrees), elevation (m).
const PLACES = [
  ['tokyo', 139.7414, 35.6581, 0],
  ['sapporo', 141.3469, 43.0642, 30],
  ['naha', 127.6811, 26.2125, 0],
  ['fuji', 138.7274, 35.3606, 3776],
];
const DATES = ['2000-01-01', '2012-06-06', '2024-03-20', '2027-03-15', '2050-09-23', '2099-12-31'];
const REFRACTION = 0.5855555;
const dip = (h) => 0.0353333 * Math.sqrt(h);  // the program's dip of the horizon, degrees

function planetsOfDay() {
  const rows = [];
  for (const [name, lon, lat, elev] of PLACES) {
    const observer = new A.Observer(lat, lon, elev);
    const horizon = -(REFRACTION + dip(elev));
    for (const date of DATES) {
      const midnightUT = A.MakeTime(new Date(date + 'T00:00:00+09:00'));
      const hourOf = (t) => (t ? (t.ut - midnightUT.ut) * 24 : -1);
      const within = (t) => (t && t.ut < midnightUT.ut + 1 ? t : null);
      for (const body of PLANETS) {
        const rise = within(A.SearchAltitude(body, observer, +1, midnightUT, 1, horizon));
        const set = within(A.SearchAltitude(body, observer, -1, midnightUT, 1, horizon));
        const azimuthAt = (t) => { const eq = A.Equator(body, t, observer, true, true); return A.Horizon(t, observer, eq.ra, eq.dec).azimuth; };
        const transit = within(A.SearchHourAngle(body, observer, 0, midnightUT).time);
        let transitAltitude = -999;
        if (transit) {
          const eq = A.Equator(body, transit, observer, true, true);
          const h = A.Horizon(transit, observer, eq.ra, eq.dec).altitude;
          transitAltitude = h > -4 ? h + 0.0167 / Math.tan((h + 8.6 / (h + 4.4)) * Math.PI / 180) : h;
        }
        const at21 = midnightUT.AddDays(21 / 24);
        const j2000 = A.Equator(body, at21, observer, false, true);
        // The night from 12 h to 36 h sampled every minute: the planet above 10 degrees and the sun below -12.
        let best = [-1, -1], since = -1;
        for (let m = 0; m <= 24 * 60; m++) {
          const t = midnightUT.AddDays((12 * 60 + m) / 1440);
          const pe = A.Equator(body, t, observer, true, true), se = A.Equator('Sun', t, observer, true, true);
          const ok = A.Horizon(t, observer, pe.ra, pe.dec).altitude > 10 && A.Horizon(t, observer, se.ra, se.dec).altitude < -12;
          const hour = 12 + m / 60;
          if (ok && since < 0) since = hour;
          if ((!ok || m === 24 * 60) && since >= 0) {
            if (hour - since > best[1] - best[0]) best = [since, hour];
            since = -1;
          }
        }
        rows.push([name, lon, lat, elev, date, body.toLowerCase(),
          hourOf(rise).toFixed(6), rise ? azimuthAt(rise).toFixed(3) : '-1',
          hourOf(set).toFixed(6), set ? azimuthAt(set).toFixed(3) : '-1',
          hourOf(transit).toFixed(6), transitAltitude.toFixed(3),
          magnitude(body, at21).toFixed(3), A.AngleFromSun(body, at21).toFixed(4),
          A.Constellation(j2000.ra, j2000.dec).symbol,
          best[0].toFixed(4), best[1].toFixed(4)].join(' '));
      }
    }
  }
  return rows;
}

// Conjunctions in apparent ecliptic longitude of the moon with a bright planet and of two bright planets
// closer than 5 degrees, sampled every 6 hours (the moon) or every day.
const BRIGHT = ['Mercury', 'Venus', 'Mars', 'Jupiter', 'Saturn'];
function approaches(from, to) {
  const rows = [];
  const pairs = BRIGHT.map((p) => ['Moon', p]);
  for (let i = 0; i < BRIGHT.length; i++) for (let j = i + 1; j < BRIGHT.length; j++) pairs.push([BRIGHT[i], BRIGHT[j]]);
  for (const [first, second] of pairs) {
    const step = first === 'Moon' ? 0.25 : 1;
    const diff = (tt) => { const t = timeTT(tt); return wrap(eclipticOf(second, t).elon - eclipticOf(first, t).elon); };
    let a = from - step, fa = diff(a);
    for (let b = from; b < to + step; b += step) {
      const fb = diff(b);
      if ((fa < 0) !== (fb < 0) && Math.abs(fa) < 90 && Math.abs(fb) < 90) {
        const tt = bisect(diff, a, b);
        const t = timeTT(tt);
        const sep = A.AngleBetween(A.GeoVector(first, t, true), A.GeoVector(second, t, true));
        if (tt >= from && tt < to && sep < 5) rows.push(`${(tt + J2000_JD).toFixed(6)} ${first.toLowerCase()} ${second.toLowerCase()} ${sep.toFixed(4)}`);
      }
      a = b; fa = fb;
    }
  }
  return rows.sort();
}

// The maxima of the meteor showers (the sun's apparent longitude on the ecliptic and equinox of J2000.0),
// the moon's age and lit fraction then, and the radiant's rising and setting at Tokyo on the night.
const SHOWERS = [['QUA', 283.15, 230, 49], ['LYR', 32.32, 271, 34], ['ETA', 45.5, 338, -1], ['PER', 140.0, 48, 58],
  ['ORI', 208.0, 95, 16], ['LEO', 235.27, 152, 22], ['GEM', 262.2, 112, 33]];
function showers(from, to) {
  const rows = [];
  const tokyo = new A.Observer(35.6581, 139.7414, 0);
  const sunJ2000 = (tt) => {
    const t = timeTT(tt);
    const ecl = A.RotateVector(A.Rotation_EQJ_ECL(), A.GeoVector('Sun', t, true));
    return Math.atan2(ecl.y, ecl.x) * 180 / Math.PI;
  };
  for (let tt = from; tt < to; tt += 1) {
    for (const [key, lambda, ra, dec] of SHOWERS) {
      const fa = wrap(sunJ2000(tt) - lambda), fb = wrap(sunJ2000(tt + 1) - lambda);
      if (!((fa < 0) && !(fb < 0))) continue;
      const peak = bisect((x) => wrap(sunJ2000(x) - lambda), tt, tt + 1);
      const t = timeTT(peak);
      const newMoon = A.SearchMoonPhase(0, t.AddDays(-31), 31);
      let last = newMoon;
      for (let n = A.SearchMoonPhase(0, last.AddDays(1), 31); n && n.ut < t.ut; n = A.SearchMoonPhase(0, n.AddDays(1), 31)) last = n;
      const illum = A.Illumination('Moon', t).phase_fraction;
      // The night from 12:00 JST of the date of the peak (the day before for a peak before noon).
      const jst = new Date(t.date.getTime() + 9 * 3600e3);
      let day = Date.UTC(jst.getUTCFullYear(), jst.getUTCMonth(), jst.getUTCDate());
      if (jst.getUTCHours() < 12) day -= 86400e3;
      const midnight = A.MakeTime(new Date(day - 9 * 3600e3));
      A.DefineStar('Star1', ra / 15, dec, 1000);
      const noon = midnight.AddDays(0.5);
      const hourOf = (x) => (x && x.ut < noon.ut + 1 ? ((x.ut - midnight.ut) * 24).toFixed(5) : '-1');
      const rise = A.SearchAltitude('Star1', tokyo, +1, noon, 1, 0), set = A.SearchAltitude('Star1', tokyo, -1, noon, 1, 0);
      const date = new Date(day).toISOString().slice(0, 10);
      rows.push(`${(peak + J2000_JD).toFixed(6)} ${key} ${((t.ut - last.ut)).toFixed(4)} ${(100 * illum).toFixed(3)} ${date} ${hourOf(rise)} ${hourOf(set)}`);
    }
  }
  return rows;
}

// The moon hiding a bright planet's centre seen from Tokyo while the moon is above the horizon for some
// part: topocentric places every minute around each conjunction closer than 1.4 degrees.
function occultations(from, to) {
  const rows = [];
  const tokyo = new A.Observer(35.6581, 139.7414, 0);
  for (const line of approaches(from, to)) {
    const [jd, first, second, sep] = line.split(' ');
    if (first !== 'moon' || Number(sep) > 1.4) continue;
    const body = second[0].toUpperCase() + second.slice(1);
    const centre = Number(jd) - J2000_JD;
    let inside = false, begin = 0, up = false;
    for (let m = -432; m <= 432; m++) {
      const t = timeTT(centre + m / 1440);
      const moon = A.Equator('Moon', t, tokyo, true, true), planet = A.Equator(body, t, tokyo, true, true);
      const sepDeg = A.AngleBetween(moon.vec, planet.vec);
      const radius = Math.asin(1737.4 / A.KM_PER_AU / moon.dist) * 180 / Math.PI;
      const now = sepDeg < radius;
      if (now) up = up || A.Horizon(t, tokyo, moon.ra, moon.dec).altitude > -(REFRACTION);
      if (now && !inside) begin = t.tt;
      if (!now && inside && up) rows.push(`${(begin + J2000_JD).toFixed(6)} ${(t.tt + J2000_JD).toFixed(6)} ${second}`);
      if (!now && inside) up = false;
      inside = now;
    }
  }
  return rows;
}

const from = A.MakeTime(new Date('1999-12-31T15:00:00Z')).tt, to = A.MakeTime(new Date('2100-12-31T15:00:00Z')).tt;
const only = process.argv[2];
if (!only || only === 'phenomena') {
  const lines = phenomena(from, to).map(([tt, body, kind, angle]) =>
    `${(tt + J2000_JD).toFixed(6)} ${body.toLowerCase()} ${kind} ${angle < 0 ? '-1' : angle.toFixed(4)}`);
  fs.writeFileSync(path.join(FIXTURES, 'planet_phenomena_2000-2100_tt.txt'), lines.join('\n') + '\n');
}
if (!only || only === 'approaches') {
  const a = A.MakeTime(new Date('2019-12-31T15:00:00Z')).tt, b = A.MakeTime(new Date('2030-12-31T15:00:00Z')).tt;
  fs.writeFileSync(path.join(FIXTURES, 'close_approaches_2020-2030_tt.txt'), approaches(a, b).join('\n') + '\n');
  fs.writeFileSync(path.join(FIXTURES, 'occultations_tokyo_2020-2030_tt.txt'), occultations(a, b).join('\n') + '\n');
}
if (!only || only === 'showers') {
  fs.writeFileSync(path.join(FIXTURES, 'meteor_showers_2000-2100.txt'), showers(from, to).join('\n') + '\n');
}
if (!only || only === 'day') {
  fs.writeFileSync(path.join(FIXTURES, 'planets_of_day_reference.txt'), planetsOfDay().join('\n') + '\n');
}

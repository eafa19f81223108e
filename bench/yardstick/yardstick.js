// The peer library's time for the work nuvelo's benchmarks time beside it, 2000-2100:
//   eclipses  every lunar eclipse, every solar eclipse on the whole earth, and every solar eclipse seen
//             from 東京 (35.6581 N, 139.7414 E, 0 m) with its local circumstances;
//   almanac   every new moon, first quarter, full moon and last quarter, and the 24 solar terms.
// Usage: node yardstick.js eclipses|almanac [repeats]
// Prints one line of JSON: the part, the events found and the least time of the repeats in
// milliseconds, measured inside node (its start-up and the library's loading excluded).
'use strict';
const Astronomy = require('astronomy-engine');

const kFrom = new Date(Date.UTC(1999, 11, 31, 15, 0, 0));  // 2000-01-01 0:00 JST
const kTo = new Date(Date.UTC(2100, 11, 31, 15, 0, 0));    // 2101-01-01 0:00 JST
const kTokyo = new Astronomy.Observer(35.657694, 139.741464, 0);

function Eclipses() {
  let count = 0;
  for (let e = Astronomy.SearchLunarEclipse(kFrom); e.peak.date < kTo; e = Astronomy.NextLunarEclipse(e.peak)) ++count;
  for (let e = Astronomy.SearchGlobalSolarEclipse(kFrom); e.peak.date < kTo;
       e = Astronomy.NextGlobalSolarEclipse(e.peak)) {
    ++count;
  }
  for (let e = Astronomy.SearchLocalSolarEclipse(kFrom, kTokyo); e.peak.time.date < kTo;
       e = Astronomy.NextLocalSolarEclipse(e.peak.time, kTokyo)) {
    ++count;
  }
  return count;
}

function Almanac() {
  let count = 0;
  for (let q = Astronomy.SearchMoonQuarter(kFrom); q.time.date < kTo; q = Astronomy.NextMoonQuarter(q)) ++count;
  for (let year = 2000; year <= 2100; ++year) {
    const start = new Date(Date.UTC(year - 1, 11, 31, 15, 0, 0));
    for (let degree = 0; degree < 360; degree += 15) {
      // The sun reaches each multiple of 15 degrees once a year; the search starts where the sun's mean
      // longitude is 20 days short of it.
      const days = ((degree - 280.46 - 0.9856 * ((start - Date.UTC(2000, 0, 1, 12)) / 86400000)) % 360 + 360) % 360;
      const from = Astronomy.MakeTime(start).AddDays(Math.max(0, days / 0.9856 - 20));
      if (Astronomy.SearchSunLongitude(degree, from, 40)) ++count;
    }
  }
  return count;
}

const kParts = {eclipses: Eclipses, almanac: Almanac};
const part = process.argv[2];
const repeats = Number(process.argv[3] || 3);
if (!kParts[part]) {
  console.error('usage: node yardstick.js eclipses|almanac [repeats]');
  process.exit(2);
}
let best = Infinity, events = 0;
for (let i = 0; i < repeats; ++i) {
  const start = process.hrtime.bigint();
  events = kParts[part]();
  best = Math.min(best, Number(process.hrtime.bigint() - start) / 1e6);
}
console.log(JSON.stringify({part, events, milliseconds: best}));

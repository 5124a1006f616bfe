// taqvim's times of prayer against npm's adhan (an implementation of its
// own, with its own astronomy), every day of a year at places of Iran and
// Afghanistan, one above 55 degrees north and one by the date line: each
// time within a minute.
//   node adhan.js TAQVIM NODE_MODULES_PARENT
// adhan's middle of the night counts from Maghrib; taqvim's Midnight is
// halfway from sunset to the next Fajr (tehran, jafari) or to the next
// sunrise, and is compared so.
//
// Where the two differ by design, the margin is wider, and each such
// time is counted: times set by the middle of the night (taqvim's '*')
// are within 3 minutes, since adhan's Fajr takes the middle of the night
// after it, taqvim's the night it ends; Fajr and Isha within an hour of
// the night's middle, where the Sun hardly moves in altitude and a
// tenth of a degree of declination is a quarter of an hour, within 20; and Asr
// above 50 degrees within 2, where the Sun is low and slow, since adhan
// takes the noon shadow with the declination of 0h UT, taqvim with noon's.
"use strict";
const path = require("path");
const { execFileSync } = require("child_process");
const [taqvim, prefix] = process.argv.slice(2);
const adhan = require(path.join(prefix, "node_modules", "adhan"));

const places = [
    { name: "Tehran", lat: 35.6892, lon: 51.389, zone: "Asia/Tehran", method: "tehran" },
    { name: "Mashhad", lat: 36.2605, lon: 59.6168, zone: "Asia/Tehran", method: "jafari" },
    { name: "Kabul", lat: 34.5553, lon: 69.2075, zone: "Asia/Kabul", method: "mwl", asr: "hanafi" },
    { name: "Herat", lat: 34.3482, lon: 62.1997, zone: "Asia/Kabul", method: "karachi" },
    { name: "Moscow", lat: 55.7558, lon: 37.6173, zone: "Europe/Moscow", method: "isna" },
    { name: "Moscow", lat: 55.7558, lon: 37.6173, zone: "Europe/Moscow", method: "tehran" },
    // A zone a day ahead of its meridian's time: taqvim's day is the
    // zone's, adhan's the meridian's (its times of a date are those of the
    // zone's next day), so adhan is asked for the day before.
    { name: "Apia", lat: -13.8333, lon: -171.7667, zone: "Pacific/Apia", method: "egypt", shift: -1 },
];
const year = 2024;

function parameters(p) {
    let params;
    switch (p.method) {
    case "tehran": params = adhan.CalculationMethod.Tehran(); break;
    case "jafari":
        params = adhan.CalculationMethod.Other();
        params.fajrAngle = 16; params.ishaAngle = 14; params.maghribAngle = 4;
        break;
    case "mwl": params = adhan.CalculationMethod.MuslimWorldLeague(); break;
    case "isna": params = adhan.CalculationMethod.NorthAmerica(); break;
    case "karachi": params = adhan.CalculationMethod.Karachi(); break;
    case "egypt": params = adhan.CalculationMethod.Egyptian(); break;
    }
    // taqvim adds no minutes of caution to any time.
    for (const k of Object.keys(params.methodAdjustments)) params.methodAdjustments[k] = 0;
    params.madhab = p.asr === "hanafi" ? adhan.Madhab.Hanafi : adhan.Madhab.Shafi;
    params.highLatitudeRule = adhan.HighLatitudeRule.MiddleOfTheNight;
    params.rounding = adhan.Rounding.None;
    return params;
}

function minutes(date, zone) {
    if (!date || isNaN(date.getTime())) return null;
    const rounded = new Date(Math.round(date.getTime() / 60000) * 60000);
    const f = new Intl.DateTimeFormat("en-GB", { timeZone: zone, hour: "2-digit", minute: "2-digit", hourCycle: "h23" });
    const [h, m] = f.format(rounded).split(":").map(Number);
    return h * 60 + m;
}

// The middle of the night after the day, in minutes of local time.
function nightmiddle(p, params, y, m, d) {
    const c = new adhan.Coordinates(p.lat, p.lon);
    const t = new adhan.PrayerTimes(c, new Date(y, m - 1, d), params);
    const next = new adhan.PrayerTimes(c, new Date(y, m - 1, d + 1), params);
    return minutes(new Date((t.sunset.getTime() + next.sunrise.getTime()) / 2), p.zone);
}

function adhanday(p, params, y, m, d) {
    const c = new adhan.Coordinates(p.lat, p.lon);
    const t = new adhan.PrayerTimes(c, new Date(y, m - 1, d), params);
    const next = new adhan.PrayerTimes(c, new Date(y, m - 1, d + 1), params);
    const to = p.method === "tehran" || p.method === "jafari" ? next.fajr : next.sunrise;
    const midnight = new Date((t.sunset.getTime() + to.getTime()) / 2);
    return [t.fajr, t.sunrise, t.dhuhr, t.asr, t.sunset, t.maghrib, t.isha, midnight].map((x) => minutes(x, p.zone));
}

const names = ["Fajr", "Sunrise", "Dhuhr", "Asr", "Sunset", "Maghrib", "Isha", "Midnight"];
let failures = 0, compared = 0, marked = 0, wider = 0;
const circular = (a, b) => Math.min(Math.abs(a - b), 1440 - Math.abs(a - b));
for (const p of places) {
    const params = parameters(p);
    for (let m = 1; m <= 12; ++m) {
        const args = ["-G", "-t", "-m", String(m), String(year), `--at=${p.lat},${p.lon}`, `--method=${p.method}`,
                      `--asr=${p.asr || "standard"}`];
        const out = execFileSync(taqvim, args, { env: { ...process.env, TZ: p.zone, LC_ALL: "C" } }).toString();
        const rows = out.split("\n").filter((l) => /^\s*\d+\s/.test(l));
        for (const row of rows) {
            const cells = row.trim().split(/\s+/);
            const d = Number(cells[0]), a = d + (p.shift || 0);
            const theirs = adhanday(p, params, year, m, a);
            const middles = [nightmiddle(p, params, year, m, a - 1), nightmiddle(p, params, year, m, a)];
            cells.slice(1).forEach((cell, k) => {
                const ours = /^\d\d:\d\d/.test(cell) ? Number(cell.slice(0, 2)) * 60 + Number(cell.slice(3, 5)) : null;
                if (cell.endsWith("*")) ++marked;
                ++compared;
                let apart = ours === null || theirs[k] === null ? (ours === theirs[k] ? 0 : 99) : Math.abs(ours - theirs[k]);
                apart = Math.min(apart, 1440 - apart);
                let margin = 1;
                if (cell.endsWith("*")) margin = 3;
                const middle = k === 0 ? middles[0] : k === 6 ? middles[1] : null;
                if (ours !== null && middle !== null && circular(ours, middle) <= 60) margin = 20;
                if (k === 3 && Math.abs(p.lat) > 50) margin = 2;
                if (margin > 1) ++wider;
                if (apart > margin) {
                    ++failures;
                    if (failures <= 40)
                        console.log(`${p.name} ${p.method} ${year}-${m}-${d} ${names[k]}: taqvim ${cell}, adhan ${theirs[k] === null ? "none" : String(Math.floor(theirs[k] / 60)).padStart(2, "0") + ":" + String(theirs[k] % 60).padStart(2, "0")}`);
                }
            });
        }
    }
}
console.log(`${compared} times compared (${marked} set by the middle of the night, ${wider} with a wider margin), ${failures} too far apart`);
process.exit(failures === 0 && compared > 7 * 366 * 8 - 1 ? 0 : 1);

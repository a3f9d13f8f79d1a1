// The web build in a real browser: Debian's chromium, headless with software WebGL 2, plays the
// page of build/web (`make web`). Every wait is on a condition of the game's own state, with
// generous limits, never on how fast this machine is.
"use strict";
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const {test, before, after} = require("node:test");
const {serve, Browser, readPng, pictureStats, difference} = require("./browser.js");

const root = path.resolve(__dirname, "../..");
const page = path.join(root, "build/web");
const out = process.env.ABYSS_WEB_TEST_OUT || path.join(root, "build/web-test");
// The lobby is up once the splash has run its course in game time.
const kLobbySeconds = 4;

let server;
let browser;

before(async () => {
  for (const file of ["index.html", "abyss.js", "abyss.wasm", "abyss.data"])
    assert.ok(fs.existsSync(path.join(page, file)), `no ${file} in build/web: run make web`);
  fs.mkdirSync(out, {recursive: true});
  server = await serve(page);
  browser = await Browser.launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// A picture of the game, not a blank or one-colour canvas.
function assertPicture(png, what) {
  const stats = pictureStats(png);
  assert.ok(stats.colours >= 100, `${what}: only ${stats.colours} colours`);
  assert.ok(stats.topShare < 0.6, `${what}: one colour covers ${Math.round(stats.topShare * 100)}%`);
}

function save(name, buffer) {
  fs.writeFileSync(path.join(out, name), buffer);
}

// A finger (id 1) dragged from one point to another and held there; a second finger may tap at
// `tap` meanwhile.
async function touchDrag(tab, from, to, holdGameSeconds, tap) {
  await tab.touch("touchStart", [[from[0], from[1], 1]]);
  const steps = 8;
  for (let i = 1; i <= steps; ++i) {
    const x = from[0] + (to[0] - from[0]) * i / steps, y = from[1] + (to[1] - from[1]) * i / steps;
    await tab.touch("touchMove", [[x, y, 1]]);
  }
  const start = (await tab.state()).time;
  if (tap) {
    await tab.touch("touchStart", [[to[0], to[1], 1], [tap[0], tap[1], 2]]);
    await tab.waitFor("the second finger's tap", (s) => s.time >= start + 0.2, 60);
    await tab.touch("touchEnd", [[to[0], to[1], 1]]);
  }
  const held = await tab.waitFor("the held drag", (s) => s.time >= start + holdGameSeconds, 120);
  await tab.touch("touchEnd", []);
  return held;
}

let lobbyPicture;

test("the page loads with no console error and draws the lobby", async () => {
  const tab = await browser.newPage();
  await tab.goto(server.url);
  await tab.waitFor("the first frame", (s) => s.frame > 0, 120);
  assert.equal(await tab.eval(`getComputedStyle(document.getElementById("splash")).display`),
               "none", "the page's splash gives way to the game");
  const lobby = await tab.waitFor("the lobby", (s) => s.time >= kLobbySeconds, 120);
  assert.equal(lobby.playing, false);
  // Before any gesture the browser holds sound back, and the page says so.
  assert.equal(lobby.soundHeld, true);
  assert.equal(await tab.eval(`getComputedStyle(document.getElementById("tap")).display`), "block");
  assert.equal(await tab.eval(`document.getElementById("tap").textContent`), "Tap to start");
  assert.deepEqual(lobby.size, [540, 960], "the canvas fills the screen");
  const shot = await tab.screenshot();
  save("lobby.png", shot);
  lobbyPicture = readPng(shot);
  assertPicture(lobbyPicture, "the lobby");
  assert.equal(await tab.eval("document.scrollingElement.scrollHeight <= innerHeight"), true,
               "nothing to scroll");

  // Turned to landscape, the game fills the new screen.
  await tab.send("Emulation.setDeviceMetricsOverride",
                 {width: 960, height: 540, deviceScaleFactor: 1, mobile: true});
  const turned = await tab.waitFor("the landscape screen", (s) => s.size[0] === 960, 60);
  assert.deepEqual(turned.size, [960, 540]);
  await tab.waitFor("a frame drawn at the new size", (s) => s.frame > turned.frame + 2, 60);
  const wide = await tab.screenshot();
  save("lobby-landscape.png", wide);
  assertPicture(readPng(wide), "the lobby in landscape");
  assert.deepEqual(tab.problems, []);
  await tab.close();
});

test("a tap on the play area starts a level and lets the sound out; the first finger steers", async () => {
  const tab = await browser.newPage();
  await tab.goto(server.url);
  await tab.waitFor("the lobby", (s) => s.time >= kLobbySeconds, 120);
  await tab.touch("touchStart", [[270, 600, 1]]);
  await tab.touch("touchEnd", []);
  const playing = await tab.waitFor("a level", (s) => s.playing, 60);
  // The tap let the sound out: the level's clips play through Web Audio.
  await tab.waitFor("sound", (s) => !s.soundHeld, 60);
  assert.equal(await tab.eval(`getComputedStyle(document.getElementById("tap")).display`), "none");
  // Past the level's opening, when the kraken can move.
  await tab.waitFor("the level under way", (s) => s.time >= playing.time + 1, 60);

  const before = await tab.state();
  // A second finger's tap elsewhere leaves the steering to the first.
  const right = await touchDrag(tab, [270, 700], [420, 700], 1.5, [120, 300]);
  const dx = right.player[0] - before.player[0], dz = right.player[2] - before.player[2];
  assert.ok(dx > 1 && Math.abs(dx) > Math.abs(dz),
            `a drag to the right moves the kraken right: moved (${dx}, ${dz})`);

  const back = await tab.state();
  const up = await touchDrag(tab, [270, 700], [270, 550], 1.5);
  const ux = up.player[0] - back.player[0], uz = up.player[2] - back.player[2];
  assert.ok(uz > 1 && Math.abs(uz) > Math.abs(ux),
            `a drag up the screen moves the kraken away: moved (${ux}, ${uz})`);
  assert.deepEqual(tab.problems, []);
  await tab.close();
});

test("an autoplayed level is drawn, and its coins survive a reload", async () => {
  const tab = await browser.newPage();
  await tab.goto(server.url + "?autoplay&seed=1&steps=4");
  await tab.waitFor("20 s into the level", (s) => s.playing && s.levelTime >= 20, 300);
  const shot = await tab.screenshot();
  save("level-20s.png", shot);
  const level = readPng(shot);
  assertPicture(level, "the level");
  if (lobbyPicture) assert.ok(difference(level, lobbyPicture) > 0.2, "the level is not the lobby");

  const done = await tab.waitFor("the level's line", (s) => s.levels.length >= 1, 600);
  const line = done.levels[0];
  assert.equal(line.level, 1);
  assert.ok(line.coins > 0 && line.profileCoins === done.profileCoins, JSON.stringify(line));
  save("level-line.json", JSON.stringify(line) + "\n");
  const printed = tab.console.find((c) => c.type === "log" && c.text.startsWith('{"level":1,'));
  assert.ok(printed, "the level's line is on the console");

  // Leaving the page saves as an app sent away does; the next visit finds the coins.
  await tab.goto(server.url);
  const again = await tab.waitFor("the reloaded lobby", (s) => s.time >= kLobbySeconds, 120);
  assert.equal(again.profileCoins, done.profileCoins);
  assert.equal(again.coins, done.profileCoins);
  assert.equal(again.mission, done.mission);
  assert.deepEqual(tab.problems, []);
  await tab.close();
});

test("a damaged profile in the browser's storage is kept aside and said, and play goes on", async () => {
  const tab = await browser.newPage();
  // Written from another page of the site, before the game first runs.
  await tab.goto(server.url + "manifest.webmanifest");
  const damaged = '{"playerCoins": 12, "unfinished';
  await tab.eval(`localStorage.setItem("abyss-arena:_playerSave_template", ${JSON.stringify(damaged)})`);
  await tab.goto(server.url);
  const lobby = await tab.waitFor("the lobby", (s) => s.time >= kLobbySeconds, 120);
  assert.equal(lobby.coins, 0, "a new profile");
  assert.equal(await tab.eval(`localStorage.getItem("abyss-arena:_playerSave_template.unreadable")`),
               damaged, "the damaged record is kept as it was");
  const said = tab.console.find((c) => c.type === "warning" && c.text.includes("could not be read"));
  assert.ok(said && said.text.includes("_playerSave_template.unreadable"), "the console says where");
  assert.deepEqual(tab.problems, []);
  await tab.close();
});

test("a second tab of the same browser does not start a second game over the first one's coins", async () => {
  const first = await browser.newPage();
  await first.goto(server.url);
  await first.waitFor("the first tab's lobby", (s) => s.time >= kLobbySeconds, 120);
  const second = await browser.newPage(540, 960, first);
  await second.goto(server.url);
  const said = async () => second.eval(`document.getElementById("status")?.textContent ?? ""`);
  for (let i = 0; i < 100 && !(await said()).includes("already open"); ++i)
    await new Promise((r) => setTimeout(r, 100));
  assert.match(await said(), /already open in another tab/);
  assert.equal(await second.eval(`typeof Module._abyss_away`), "undefined", "no game runs there");
  // Once the first tab is gone (the browser lets its lock go a moment later), the second plays.
  await first.close();
  for (let i = 0; i < 20; ++i) {
    await second.reload();
    await new Promise((r) => setTimeout(r, 500));
    if (!(await said()).includes("already open")) break;
  }
  await second.waitFor("the second tab's lobby", (s) => s.time >= kLobbySeconds, 120);
  assert.deepEqual(second.problems, []);
  await second.close();
});

test("the page is an installable web app that plays offline once loaded", async () => {
  // A server of its own, to be shut down.
  const own = await serve(page);
  const tab = await browser.newPage();
  await tab.goto(own.url);
  await tab.waitFor("the first frame", (s) => s.frame > 0, 120);
  const manifest = await tab.send("Page.getAppManifest");
  assert.deepEqual(manifest.errors, []);
  const app = JSON.parse(manifest.data);
  assert.equal(app.orientation, "portrait");
  assert.deepEqual(app.icons.map((i) => i.sizes), ["192x192", "512x512"]);
  assert.equal(await tab.eval(`navigator.serviceWorker.ready.then((r) => r.active.state)`),
               "activated");
  // Every file in the kept copy before the network goes.
  await tab.eval(`(async () => {
    for (;;) {
      const keys = await caches.keys();
      const kept = keys.length ? (await (await caches.open(keys[0])).keys()).length : 0;
      if (kept >= 8) return;
      await new Promise((r) => setTimeout(r, 200));
    }
  })()`);
  await own.close();
  await tab.send("Network.enable");
  await tab.send("Network.emulateNetworkConditions",
                 {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await tab.goto(own.url);
  await tab.waitFor("the lobby, offline", (s) => s.time >= kLobbySeconds, 120);
  assert.deepEqual(tab.problems, []);
  await tab.close();
});

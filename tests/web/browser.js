// What the page tests need around the game: a static server for build/web, Debian's chromium in
// headless mode driven over its DevTools protocol (a WebSocket from Debian's node-ws), and a PNG
// reader for its screenshots. No browser is downloaded.
"use strict";
const {spawn, execFileSync} = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
// Debian's node-ws, wherever NODE_PATH points.
const WebSocket = (() => {
  try {
    return require("ws");
  } catch (e) {
    return require("/usr/share/nodejs/ws");
  }
})();

const TYPES = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
               ".data": "application/octet-stream", ".png": "image/png",
               ".webmanifest": "application/manifest+json"};

// Serves a folder on 127.0.0.1 at a free port; resolves to {url, close}.
function serve(folder) {
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    // Browsers ask every site for one; the game's icon serves, as a site would set it up.
    if (name === "/favicon.ico") name = "/icon-192.png";
    const file = path.join(folder, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {"Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                        "Cache-Control": "no-store"});
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => { server.closeAllConnections?.(); server.close(done); }),
  })));
}

// Chromium on PATH, or where ABYSS_CHROMIUM says.
function chromiumPath() {
  if (process.env.ABYSS_CHROMIUM) return process.env.ABYSS_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("which", [name], {encoding: "utf8"}).trim();
    } catch (e) { /* next */ }
  }
  throw new Error("no chromium on PATH (scripts/web-deps installs Debian's)");
}

class Browser {
  static async launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "abyss-chromium-"));
    const args = [
      "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--disable-quic",
      "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows", "--autoplay-policy=document-user-activation-required",
      "--remote-debugging-port=0", `--user-data-dir=${profile}`, "--window-size=540,960",
      "about:blank"];
    // Chromium's sandbox refuses root; users are not root, so only then is it turned off.
    if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
    const child = spawn(chromiumPath(), args, {stdio: ["ignore", "ignore", "pipe"]});
    const endpoint = await new Promise((resolve, reject) => {
      let text = "";
      const timer = setTimeout(() => reject(new Error("chromium did not start: " + text)), 60000);
      child.stderr.on("data", (d) => {
        text += d;
        const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
        if (m) { clearTimeout(timer); resolve(m[1]); }
      });
      child.on("exit", (code) => reject(new Error(`chromium quit (${code}): ${text}`)));
    });
    const b = new Browser(child, profile, new WebSocket(endpoint, {perMessageDeflate: false}));
    await new Promise((resolve, reject) => { b.ws.once("open", resolve); b.ws.once("error", reject); });
    return b;
  }

  constructor(child, profile, ws) {
    this.child = child;
    this.profile = profile;
    this.ws = ws;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    ws.on("message", (data) => {
      const m = JSON.parse(data);
      if (m.id && this.waiting.has(m.id)) {
        const {resolve, reject} = this.waiting.get(m.id);
        this.waiting.delete(m.id);
        if (m.error) reject(new Error(m.error.message)); else resolve(m.result);
      } else if (m.method) {
        for (const l of this.listeners) l(m);
      }
    });
  }

  send(method, params = {}, sessionId) {
    const id = this.next++;
    this.ws.send(JSON.stringify({id, method, params, sessionId}));
    return new Promise((resolve, reject) => this.waiting.set(id, {resolve, reject}));
  }

  // A new tab of width x height CSS pixels, driven as a phone's screen (touch on). Each tab is in
  // a context of its own, its own storage, as another person's browser; or, given `besides`, a
  // second tab of that tab's browser.
  async newPage(width = 540, height = 960, besides = null) {
    const {browserContextId} =
        besides ? {browserContextId: besides.contextId} : await this.send("Target.createBrowserContext");
    const {targetId} = await this.send("Target.createTarget", {url: "about:blank", browserContextId});
    const {sessionId} = await this.send("Target.attachToTarget", {targetId, flatten: true});
    // The context goes with the last tab made in it.
    if (besides) besides.ownsContext = false;
    const page = new Page(this, sessionId, targetId, browserContextId, true);
    const problems = page.problems;
    this.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.consoleAPICalled") {
        const text = m.params.args.map((a) => a.value ?? a.description ?? "").join(" ");
        page.console.push({type: m.params.type, text});
        if (m.params.type === "error" || m.params.type === "assert") problems.push(text);
      } else if (m.method === "Runtime.exceptionThrown") {
        problems.push(m.params.exceptionDetails.exception?.description ||
                      m.params.exceptionDetails.text);
      } else if (m.method === "Log.entryAdded" && m.params.entry.level === "error") {
        problems.push(`${m.params.entry.text} ${m.params.entry.url || ""}`);
      }
    });
    await page.send("Runtime.enable");
    await page.send("Log.enable");
    await page.send("Page.enable");
    await page.send("Emulation.setDeviceMetricsOverride",
                    {width, height, deviceScaleFactor: 1, mobile: true});
    await page.send("Emulation.setTouchEmulationEnabled", {enabled: true, maxTouchPoints: 5});
    return page;
  }

  async close() {
    try { await this.send("Browser.close"); } catch (e) { /* already gone */ }
    await new Promise((resolve) => {
      if (this.child.exitCode !== null) return resolve();
      const timer = setTimeout(() => { this.child.kill("SIGKILL"); resolve(); }, 10000);
      this.child.on("exit", () => { clearTimeout(timer); resolve(); });
    });
    this.ws.terminate();
    fs.rmSync(this.profile, {recursive: true, force: true});
  }
}

class Page {
  constructor(browser, sessionId, targetId, contextId, ownsContext) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.contextId = contextId;
    this.ownsContext = ownsContext;
    this.console = [];
    this.problems = [];
  }
  send(method, params) { return this.browser.send(method, params, this.sessionId); }

  async close() {
    await this.browser.send("Target.closeTarget", {targetId: this.targetId});
    if (this.ownsContext)
      await this.browser.send("Target.disposeBrowserContext", {browserContextId: this.contextId});
  }

  async goto(url) {
    await this.send("Page.navigate", {url});
  }
  async reload() {
    await this.send("Page.reload", {ignoreCache: true});
  }

  async eval(expression) {
    const r = await this.send("Runtime.evaluate",
                              {expression, returnByValue: true, awaitPromise: true});
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  }

  // The game's own account of itself (null before it runs).
  async state() {
    return this.eval(`(typeof Module !== "undefined" && Module._abyss_state)
        ? JSON.parse(UTF8ToString(Module._abyss_state())) : null`);
  }

  // Polls until test(state) holds; fails with the last state after `seconds`.
  async waitFor(what, test, seconds = 240) {
    const end = Date.now() + seconds * 1000;
    let last = null;
    for (;;) {
      last = await this.state().catch(() => null);
      if (last && test(last)) return last;
      if (this.problems.length) throw new Error(`while waiting for ${what}: ${this.problems.join("; ")}`);
      if (Date.now() > end) throw new Error(`no ${what} after ${seconds} s; last state ${JSON.stringify(last)}`);
      await new Promise((r) => setTimeout(r, 200));
    }
  }

  async screenshot() {
    const {data} = await this.send("Page.captureScreenshot", {format: "png"});
    return Buffer.from(data, "base64");
  }

  async touch(type, points) {
    await this.send("Input.dispatchTouchEvent", {
      type, touchPoints: points.map(([x, y, id]) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1}))});
  }
}

// 8-bit RGB or RGBA, non-interlaced, as chromium writes them: {width, height, channels, pixels}.
function readPng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString("ascii", at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error("unexpected PNG depth or interlace");
      channels = {2: 3, 6: 4}[body[9]];
      if (!channels) throw new Error("unexpected PNG colour type " + body[9]);
    } else if (type === "IDAT") {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return {width, height, channels, pixels};
}

// How much of a picture there is: distinct colours (to 4 bits a channel) and the share of the
// most common one.
function pictureStats(png) {
  const counts = new Map();
  const n = png.width * png.height;
  for (let i = 0; i < n; ++i) {
    const o = i * png.channels;
    const key = (png.pixels[o] >> 4) << 8 | (png.pixels[o + 1] >> 4) << 4 | png.pixels[o + 2] >> 4;
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  return {colours: counts.size, topShare: Math.max(...counts.values()) / n};
}

// Share of pixels that differ clearly between two pictures of one size.
function difference(a, b) {
  let differ = 0;
  const n = a.width * a.height;
  for (let i = 0; i < n; ++i) {
    let d = 0;
    for (let c = 0; c < 3; ++c) d += Math.abs(a.pixels[i * a.channels + c] - b.pixels[i * b.channels + c]);
    if (d > 48) ++differ;
  }
  return differ / n;
}

module.exports = {serve, Browser, readPng, pictureStats, difference};

// Pipfold's browser checks: the servable folder in Debian's headless Chromium, with real touches sent
// through the DevTools protocol. Each check runs in a browser of its own (its own profile, so its own
// storage and service worker) against the folder served on 127.0.0.1 by this script.
//
//   node web-check.mjs SITE_DIR [--screenshots DIR] [--figures FILE] [--only CHECK]
//
// Then every small broken fixture (a copy of the folder with one fault) is run through the check that
// must catch its fault, and that check has to fail there. Figures measured on the way (first frame,
// frame times, idle redraws, download sizes) are printed and, with --figures, written as JSON.
import { cp, mkdtemp, readFile, rm, readdir, writeFile, stat, mkdir } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";

import { serveFolder } from "./serve.mjs";
import { FIXTURES } from "./fixtures.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const DESIGN = resolve(HERE, "../../../assets/design");
const CHROMIUM = process.env.PIPFOLD_CHROMIUM || "/usr/bin/chromium";
// A phone: 390 × 844 CSS pixels at a device pixel ratio of 2, with touch.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const FIRST_FRAME_TIMEOUT = 30000;

// ---------------------------------------------------------------------------------------------------
// The browser and the page

/// A browser with a profile of its own, a page at phone size, and the folder served on a port of its own.
async function openBrowser(site, extraArgs = []) {
  const profile = await mkdtemp(join(tmpdir(), "pipfold-chromium-"));
  const args = ["--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check", "--mute-audio", ...extraArgs];
  // Chromium's sandbox cannot start as root (CI runs as root); anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM, headless: true, userDataDir: profile, args,
    defaultViewport: PHONE, protocolTimeout: 60000,
  });
  let server = await serveFolder(site, 0, { "/bare-webgl.html": join(HERE, "bare-webgl.html") });
  const origin = `http://127.0.0.1:${server.address().port}`;
  const page = (await browser.pages())[0] || (await browser.newPage());
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  const cdp = await page.createCDPSession();
  return {
    browser, page, cdp, origin, log,
    async stopServer() {
      if (!server) return;
      server.closeAllConnections();
      await new Promise((done) => server.close(done));
      server = null;
    },
    async close() {
      await browser.close().catch(() => {});
      if (server) await this.stopServer();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

/// Runs `body` with a fresh browser on `site`, closing everything afterwards.
async function withBrowser(site, body, extraArgs = []) {
  const b = await openBrowser(site, extraArgs);
  try {
    return await body(b);
  } finally {
    await b.close();
  }
}

/// Loads the game and waits for its first frame; resolves to the milliseconds from navigation to it.
async function loadGame(page, url) {
  await page.goto(url, { waitUntil: "load" });
  return firstFrame(page);
}

async function firstFrame(page) {
  await page.waitForFunction(() => window.pipfoldFirstFrameAt !== undefined, { timeout: FIRST_FRAME_TIMEOUT });
  return page.evaluate(() => window.pipfoldFirstFrameAt);
}

const nextFrames = (page, count = 2) =>
  page.evaluate((n) => new Promise((done) => {
    const step = () => (--n <= 0 ? done() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

/// The game's layout as the module reports it, in CSS pixels of the page.
async function probe(page) {
  return page.evaluate(() => {
    const text = Module.UTF8ToString(Module._pipfold_web_probe());
    const layout = JSON.parse(text);
    const box = document.getElementById("canvas").getBoundingClientRect();
    const move = (p) => (p ? [p[0] + box.left, p[1] + box.top] : p);
    layout.spawn = move(layout.spawn);
    layout.firstDie = move(layout.firstDie);
    layout.cells = layout.cells.map((row) => row.map(move));
    return layout;
  });
}

async function until(page, test, what, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

/// The game's items in the page's localStorage, decoded (`i:`, `b:`, `s:` as the store writes them).
async function storedItems(page) {
  return page.evaluate(() => {
    const out = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const name = localStorage.key(i);
      if (!name.startsWith("pipfold:")) continue;
      const text = localStorage.getItem(name);
      const body = decodeURIComponent(text.slice(2).replace(/%(?![0-9A-F]{2})/g, "%25"));
      out[name.slice(8)] = text[0] === "i" ? Number(body) : text[0] === "b" ? body === "true" : body;
    }
    return out;
  });
}

/// Puts a saved game into the store before the page's module starts: the game scene with `record`,
/// the tutorial done.
async function seedStore(b, record) {
  await b.page.goto(b.origin + "/manifest.webmanifest");
  await b.page.evaluate((data) => {
    localStorage.clear();
    localStorage.setItem("pipfold:FirstMode", "b:false");
    localStorage.setItem("pipfold:Scene", "i:2");
    localStorage.setItem("pipfold:Data1", "s:" + JSON.stringify(data).replace(/%/g, "%25"));
  }, record);
}

const EMPTY_BOARD = [[0, 0, 0, 0, 0], [0, 0, 0, 0, 0], [0, 0, 0, 0, 0], [0, 0, 0, 0, 0], [0, 0, 0, 0, 0]];
/// A game in progress with one die of value 4 as the current group (the record keeps a value less one);
/// a 4 has no centre pip, so the middle of the die shows its colour.
const RECORD = {
  gameState: 0, diceMatrix: EMPTY_BOARD, currentDiceList: [3], nextDiceList: [1, 0],
  scroolBarAmount: 360, score: 0, changeCount: 0, adsCount: 1,
};

// ---------------------------------------------------------------------------------------------------
// Pixels

/// Colours of the page as the screen shows it: a screenshot read back in the page, sampled in squares
/// of `half` CSS pixels around each point. Resolves to the average colour [r, g, b] of each square.
async function sampleScreen(page, points, half = 3) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (data, points, half, ratio) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    return points.map(([x, y]) => {
      const size = Math.max(1, Math.round(2 * half * ratio));
      const pixels = context.getImageData(Math.round((x - half) * ratio), Math.round((y - half) * ratio), size, size).data;
      const sum = [0, 0, 0];
      for (let i = 0; i < pixels.length; i += 4) for (let k = 0; k < 3; ++k) sum[k] += pixels[i + k];
      return sum.map((v) => Math.round(v / (pixels.length / 4)));
    });
  }, png, points, half, PHONE.deviceScaleFactor);
}

const hex = (text) => [1, 3, 5].map((i) => parseInt(text.slice(i, i + 2), 16));
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

async function designColours() {
  const board = JSON.parse(await readFile(join(DESIGN, "board.json"), "utf8")).board;
  const dice = JSON.parse(await readFile(join(DESIGN, "dice.json"), "utf8")).dice;
  return { cell: hex(board.inactiveHintColor), dice: dice.colors.map(hex) };
}

/// Whether `colour` is a die's face (some die colour, a little lighter or darker as the art shades it).
function isDieColour(colour, palette) {
  return palette.dice.some((die) => distance(colour, die) < 60);
}

// ---------------------------------------------------------------------------------------------------
// Touch

async function touch(b, type, point) {
  await b.cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x: point[0], y: point[1], id: 1, radiusX: 4, radiusY: 4, force: 1 }],
  });
}

/// The mouse's left button doing what `touch` does (for a desktop browser).
async function mouse(b, type, point) {
  const kind = { touchStart: "mousePressed", touchMove: "mouseMoved", touchEnd: "mouseReleased" }[type];
  await b.cdp.send("Input.dispatchMouseEvent", {
    type: kind, x: point[0], y: point[1], button: "left", buttons: type === "touchEnd" ? 0 : 1, clickCount: 1,
  });
}

/// Drags the current group from the spawn point until its first die is over cell (row, col), as a
/// finger would: down on the group, then moves, each followed by frames, aimed from where the die is
/// drawn; then lifts the finger. Resolves to the layout at the moment of lifting.
async function dragToCell(b, row, col, press = touch) {
  let layout = await probe(b.page);
  const target = layout.cells[row][col];
  let finger = layout.spawn;
  await press(b, "touchStart", finger);
  await nextFrames(b.page);
  for (let step = 0; step < 60; ++step) {
    layout = await probe(b.page);
    const die = layout.firstDie;
    if (layout.diceState === 3 && die && Math.hypot(die[0] - target[0], die[1] - target[1]) < 3) break;
    // The die follows the finger with a lead: move the finger by what is left of the way, at most 40 px.
    const left = die ? [target[0] - die[0], target[1] - die[1]] : [0, -40];
    const length = Math.max(1, Math.hypot(left[0], left[1]));
    const scale = Math.min(1, 40 / length);
    finger = [finger[0] + left[0] * scale, finger[1] + left[1] * scale];
    await press(b, "touchMove", finger);
    await nextFrames(b.page);
  }
  await press(b, "touchEnd", finger);
  await nextFrames(b.page, 3);
  return layout;
}

// ---------------------------------------------------------------------------------------------------
// The checks. Each takes the served folder and resolves to figures, or throws with the reason.

const figures = {};

/// The first frame is drawn: the board's cells and a die at the spawn point are on the screen; and a
/// turn of the phone lays it out again at once.
async function checkFirstFrame(site, options = {}) {
  return withBrowser(site, async (b) => {
    const palette = await designColours();
    // A bare WebGL page in the same browser: the context and one cleared frame, for comparison.
    const bare = [];
    const game = [];
    // Alternating, three of each, so that both meet the same state of the machine.
    for (let i = 0; i < 3; ++i) {
      bare.push(await loadGame(b.page, b.origin + "/bare-webgl.html"));
      await b.page.evaluate(() => localStorage.clear());
      game.push(await loadGame(b.page, b.origin + "/"));
    }
    const layout = await probe(b.page);
    if (layout.scene !== 2) throw new Error(`the first frame shows scene ${layout.scene}, not the game`);
    await until(b.page, async () => (await probe(b.page)).diceState === 1, "the first group to rest");
    const again = await probe(b.page);
    const cells = again.cells.flat();
    const [spawn, ...cellColours] = await sampleScreen(b.page, [again.spawn, ...cells], 2);
    const cellLike = cellColours.filter((c) => distance(c, palette.cell) < 70).length;
    if (cellLike < cells.length / 2)
      throw new Error(`only ${cellLike} of ${cells.length} cell centres look like cells: the board is not drawn`);
    const around = await sampleScreen(b.page, [-20, 0, 20].flatMap((dx) => [-20, 0, 20].map((dy) => [again.spawn[0] + dx, again.spawn[1] + dy])), 3);
    if (!around.some((c) => isDieColour(c, palette)))
      throw new Error(`no die is drawn at the spawn point (colours there: ${JSON.stringify([spawn, ...around])})`);
    if (options.screenshots) await b.page.screenshot({ path: join(options.screenshots, "web-first-visit.png") });

    // Turning the phone lays the game out again at once: the canvas follows the window and its pixel
    // ratio, and the board is drawn whole in the new shape (letterboxed at the sides).
    const turned = { ...PHONE, width: PHONE.height, height: PHONE.width };
    await b.page.setViewport(turned);
    await nextFrames(b.page, 3);
    const canvasSize = await b.page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    const wanted = [turned.width * turned.deviceScaleFactor, turned.height * turned.deviceScaleFactor];
    if (canvasSize[0] !== wanted[0] || canvasSize[1] !== wanted[1])
      throw new Error(`turned, the canvas has ${canvasSize.join("x")} pixels, not ${wanted.join("x")}`);
    const sideways = await probe(b.page);
    const sidewaysCells = sideways.cells.flat();
    const onScreen = sidewaysCells.every(([x, y]) => x > 0 && y > 0 && x < turned.width && y < turned.height);
    const sidewaysColours = await sampleScreen(b.page, sidewaysCells, 1);
    const sidewaysCellLike = sidewaysColours.filter((c) => distance(c, palette.cell) < 70).length;
    if (!onScreen || sidewaysCellLike < sidewaysCells.length / 2)
      throw new Error(`turned, the board is not drawn whole (${sidewaysCellLike} of ${sidewaysCells.length} cells seen)`);
    await b.page.setViewport(PHONE);
    const median = (list) => [...list].sort((x, y) => x - y)[Math.floor(list.length / 2)];
    return { firstFrameMs: game.map(Math.round), bareWebGlMs: bare.map(Math.round),
             firstFrameMedianMs: Math.round(median(game)), bareWebGlMedianMs: Math.round(median(bare)),
             ratio: +(median(game) / median(bare)).toFixed(2) };
  });
}

/// A touch drag places the group on the board (sound starting with it), and the stored record shows it
/// there. Hiding the page
/// saves; a reload restores the game; the browser's Back is the game's back key (the menu opens, the
/// page stays). Also measures the frame-time log over the drag (the first sounds included) and the
/// redraws of a page left alone.
async function checkTouchSaveRestoreBack(site, options = {}) {
  return withBrowser(site, async (b) => {
    const palette = await designColours();
    await seedStore(b, RECORD);
    await b.page.goto(b.origin + "/?frame-log", { waitUntil: "load" });
    await firstFrame(b.page);
    await until(b.page, async () => (await probe(b.page)).diceState === 1, "the group to rest at the spawn point");

    // An idle page draws nothing: count the frames drawn over two seconds once everything has settled.
    await sleep(1500);
    const drawsBefore = await b.page.evaluate(() => Module._pipfold_web_draws());
    const stepsBefore = await b.page.evaluate(() => Module._pipfold_web_frames());
    await sleep(2000);
    const idleDraws = (await b.page.evaluate(() => Module._pipfold_web_draws())) - drawsBefore;
    const idleSteps = (await b.page.evaluate(() => Module._pipfold_web_frames())) - stepsBefore;

    // Sound waits for the first touch, as browsers require, and starts with it.
    if ((await probe(b.page)).sound) throw new Error("sound started before the first touch");
    const logStart = b.log.length;
    await dragToCell(b, 2, 2);
    if (!(await probe(b.page)).sound) throw new Error("sound did not start with the first touch");
    await until(b.page, async () => (await probe(b.page)).diceState === 1, "the next group after the drop");
    await sleep(1000);
    // The frame-time log's lines (Render/FrameLog.h): the frame's work is its update, audio and draw.
    const field = (line, name) => Number(new RegExp(`\\b${name}=([0-9.]+)`).exec(line)?.[1] ?? NaN);
    const frameLines = b.log.slice(logStart).filter((line) => line.startsWith("frame="));
    const parts = frameLines.map((line) => ({ update: field(line, "update_ms"), audio: field(line, "audio_ms"), draw: field(line, "draw_ms") }));
    const work = parts.map((p) => p.update + p.audio + p.draw).filter(Number.isFinite);
    const worst = parts.reduce((a, p) => (p.update + p.audio + p.draw > a.update + a.audio + a.draw ? p : a), { update: 0, audio: 0, draw: 0 });

    // The game saves at the end of every turn.
    const placedRecord = async () => {
      const record = JSON.parse((await storedItems(b.page)).Data1 || "{}");
      return record.diceMatrix && record.diceMatrix[2][2] === 4 ? record : null;
    };
    await until(b.page, placedRecord, "the stored record to show the die placed at row 2, column 2", 5000).catch(async (e) => {
      throw new Error(`${e.message}; it holds ${(await storedItems(b.page)).Data1}`);
    });
    const [cellAfterDrop] = await sampleScreen(b.page, [(await probe(b.page)).cells[2][2]], 8);
    if (!isDieColour(cellAfterDrop, palette))
      throw new Error(`the placed die is not drawn at row 2, column 2 (colour ${cellAfterDrop})`);

    // Hiding the page (another tab in front) is the application's pause: the game saves. The saved
    // record is changed behind the game's back first, so that only a new save can mend it.
    await b.page.evaluate(() => localStorage.setItem("pipfold:Data1", "s:{}"));
    const other = await b.browser.newPage();
    await other.bringToFront();
    await until(b.page, () => b.page.evaluate(() => document.visibilityState === "hidden"), "the page to be hidden");
    const saved = JSON.parse((await until(b.page, async () => {
      const text = (await storedItems(b.page)).Data1;
      return text && text !== "{}" ? text : null;
    }, "the game to save on hiding")) || "{}");
    if (!saved.diceMatrix || saved.diceMatrix[2][2] !== 4) throw new Error(`hiding saved another game: ${JSON.stringify(saved)}`);
    await b.page.bringToFront();
    await other.close();

    // A reload restores the game: the die is drawn where it was placed.
    await b.page.reload({ waitUntil: "load" });
    await firstFrame(b.page);
    await until(b.page, async () => (await probe(b.page)).diceState === 1, "the restored game to rest");
    const restored = await probe(b.page);
    if (restored.scene !== 2) throw new Error(`a reload opened scene ${restored.scene}, not the game`);
    const [cellAfterReload] = await sampleScreen(b.page, [restored.cells[2][2]], 8);
    if (!isDieColour(cellAfterReload, palette))
      throw new Error(`after a reload no die is drawn at row 2, column 2 (colour ${cellAfterReload})`);
    if (options.screenshots) await b.page.screenshot({ path: join(options.screenshots, "web-game.png") });

    // The browser's Back is the back key: the game saves and opens the menu, and the page stays.
    const address = b.page.url();
    await b.page.evaluate(() => history.back());
    await until(b.page, async () => (await probe(b.page)).scene === 1, "the menu after Back");
    if (b.page.url() !== address) throw new Error(`Back left the page for ${b.page.url()}`);
    if ((await storedItems(b.page)).Scene !== 1) throw new Error("Back did not store the menu as the scene to return to");
    // A second Back stays on the page as well.
    await b.page.evaluate(() => history.back());
    await sleep(300);
    if (b.page.url() !== address) throw new Error(`a second Back left the page for ${b.page.url()}`);

    const sorted = [...work].sort((x, y) => x - y);
    return {
      idle: { seconds: 2, draws: idleDraws, steps: idleSteps },
      dragFrames: { count: work.length, maxWorkMs: +sorted.at(-1).toFixed(2), medianWorkMs: +sorted[Math.floor(sorted.length / 2)].toFixed(2),
                    over16_7ms: work.filter((w) => w > 16.7).length, worstFrame: worst },
    };
  });
}

/// The manifest has no installability errors (Chromium's own verdict, with the icons fetched).
async function checkManifest(site) {
  return withBrowser(site, async (b) => {
    await loadGame(b.page, b.origin + "/");
    const manifest = await b.cdp.send("Page.getAppManifest");
    if (manifest.errors && manifest.errors.length)
      throw new Error("the manifest has errors: " + manifest.errors.map((e) => e.message).join("; "));
    const { installabilityErrors } = await b.cdp.send("Page.getInstallabilityErrors");
    if (installabilityErrors.length)
      throw new Error("not installable: " + installabilityErrors.map((e) => e.errorId).join(", "));
    return { url: manifest.url.replace(b.origin, "") };
  });
}

/// A service worker controls the page, with the build's own cache holding every file of the build.
async function checkServiceWorker(site) {
  return withBrowser(site, async (b) => {
    await loadGame(b.page, b.origin + "/");
    const hash = (await readFile(join(site, "build-hash.txt"), "utf8")).trim();
    const state = await b.page.evaluate(async () => {
      if (!("serviceWorker" in navigator)) return { error: "no service worker support" };
      const ready = await Promise.race([navigator.serviceWorker.ready.then(() => true),
                                        new Promise((done) => setTimeout(() => done(false), 10000))]);
      if (!ready) return { error: "no service worker became active" };
      if (!navigator.serviceWorker.controller)
        await new Promise((done) => {
          navigator.serviceWorker.addEventListener("controllerchange", done, { once: true });
          setTimeout(done, 5000);
        });
      return { controlled: !!navigator.serviceWorker.controller, caches: await caches.keys() };
    });
    if (state.error) throw new Error(state.error);
    if (!state.controlled) throw new Error("the service worker does not control the page");
    if (!state.caches.includes("pipfold-" + hash))
      throw new Error(`no cache named for this build (pipfold-${hash}); caches: ${state.caches.join(", ")}`);
    return { cache: "pipfold-" + hash };
  });
}

/// With the server stopped, a reload still draws the game with its saved data.
async function checkOffline(site, options = {}) {
  return withBrowser(site, async (b) => {
    const palette = await designColours();
    const board = EMPTY_BOARD.map((row) => [...row]);
    // Values without a centre pip, so the middle of each die shows its colour.
    board[4][0] = 6;
    board[4][1] = 6;
    board[0][4] = 4;
    await seedStore(b, { ...RECORD, diceMatrix: board, score: 1234 });
    await loadGame(b.page, b.origin + "/");
    await b.page.evaluate(() => navigator.serviceWorker.ready);
    await until(b.page, () => b.page.evaluate(() => !!navigator.serviceWorker.controller), "the service worker to take the page");
    await b.stopServer();
    await b.page.reload({ waitUntil: "load" }).catch((e) => {
      throw new Error("the page did not load offline: " + e.message);
    });
    await firstFrame(b.page).catch(() => {
      throw new Error("offline, the game drew no first frame");
    });
    const layout = await until(b.page, async () => {
      const l = await probe(b.page);
      return l.diceState === 1 ? l : null;
    }, "the offline game to rest");
    const colours = await sampleScreen(b.page, [layout.cells[4][0], layout.cells[4][1], layout.cells[0][4]], 8);
    if (!colours.every((c) => isDieColour(c, palette)))
      throw new Error(`offline, the saved dice are not drawn (colours ${JSON.stringify(colours)})`);
    if (options.screenshots) await b.page.screenshot({ path: join(options.screenshots, "web-offline.png") });
    return {};
  });
}

/// In a desktop browser the mouse plays: a drag with the left button places the group.
async function checkMouse(site) {
  return withBrowser(site, async (b) => {
    await b.page.setViewport({ ...PHONE, isMobile: false, hasTouch: false });
    await seedStore(b, RECORD);
    await loadGame(b.page, b.origin + "/");
    await until(b.page, async () => (await probe(b.page)).diceState === 1, "the group to rest at the spawn point");
    await dragToCell(b, 1, 3, mouse);
    const record = await until(b.page, async () => {
      const r = JSON.parse((await storedItems(b.page)).Data1 || "{}");
      return r.diceMatrix && r.diceMatrix[1][3] === 4 ? r : null;
    }, "the stored record to show the die placed with the mouse at row 1, column 3", 5000);
    return { placed: record.diceMatrix[1][3] };
  });
}

/// A browser without WebGL gets a message in words where the game would be, and no loading mark.
async function checkWithoutWebGl(site) {
  return withBrowser(site, async (b) => {
    await b.page.goto(b.origin + "/", { waitUntil: "load" });
    const shown = await b.page.evaluate(() => {
      const status = document.getElementById("status");
      return { hidden: status.hidden, text: document.getElementById("message").textContent,
               spinner: getComputedStyle(document.getElementById("spinner")).display };
    });
    if (shown.hidden || !/WebGL/.test(shown.text) || shown.spinner !== "none")
      throw new Error(`without WebGL the page shows ${JSON.stringify(shown)}`);
    return { message: shown.text };
  }, ["--disable-webgl", "--disable-3d-apis"]);
}

const CHECKS = {
  "first frame": checkFirstFrame,
  "touch, save, restore and Back": checkTouchSaveRestoreBack,
  "manifest": checkManifest,
  "service worker": checkServiceWorker,
  "offline": checkOffline,
  "mouse": checkMouse,
  "without WebGL": checkWithoutWebGl,
};

// ---------------------------------------------------------------------------------------------------

/// What a first visit downloads, gzip-compressed: the page, and everything the service worker keeps
/// (its cache list, read from sw.js), and the worker itself; the other files of the folder apart.
async function downloadSizes(site) {
  const worker = await readFile(join(site, "sw.js"), "utf8");
  const cached = JSON.parse(/const FILES = (\[.*?\]);/s.exec(worker)[1]).map((f) => (f === "./" ? "index.html" : f));
  const firstVisit = [...new Set([...cached, "sw.js"])];
  const files = {};
  async function walk(folder, prefix) {
    for (const entry of await readdir(folder, { withFileTypes: true })) {
      const path = join(folder, entry.name);
      if (entry.isDirectory()) await walk(path, prefix + entry.name + "/");
      else files[prefix + entry.name] = { bytes: (await stat(path)).size, gzip: gzipSync(await readFile(path), { level: 9 }).length };
    }
  }
  await walk(site, "");
  const sum = (names) => names.reduce((total, name) => total + files[name].gzip, 0);
  return {
    files, firstVisitFiles: firstVisit,
    firstVisitGzip: sum(firstVisit),
    moduleGzip: sum(["pipfold.js", "pipfold.wasm"]),
    otherGzip: sum(Object.keys(files).filter((name) => !firstVisit.includes(name))),
  };
}

async function main() {
  const args = process.argv.slice(2);
  const site = args[0] && resolve(args[0]);
  const option = (name) => (args.indexOf(name) > 0 ? args[args.indexOf(name) + 1] : undefined);
  if (!site) {
    console.error("usage: node web-check.mjs SITE_DIR [--screenshots DIR] [--figures FILE] [--only CHECK]");
    process.exit(2);
  }
  const screenshots = option("--screenshots");
  if (screenshots) await mkdir(screenshots, { recursive: true });
  let passed = 0, failed = 0;
  const report = (ok, name, detail) => {
    ok ? ++passed : ++failed;
    console.log(`${ok ? "PASS" : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
  };

  // --only NAME runs that check alone, without the fixtures (while working on it).
  const only = option("--only");
  for (const [name, check] of Object.entries(CHECKS)) {
    if (only && name !== only) continue;
    const started = Date.now();
    try {
      figures[name] = await check(site, { screenshots });
      report(true, name, `${((Date.now() - started) / 1000).toFixed(1)} s ${JSON.stringify(figures[name])}`);
    } catch (e) {
      report(false, name, e.message);
    }
  }

  // Each broken fixture must make its check fail.
  for (const fixture of only ? [] : FIXTURES) {
    const copy = await mkdtemp(join(tmpdir(), "pipfold-fixture-"));
    try {
      await cp(site, copy, { recursive: true });
      await fixture.breakSite(copy);
      let caught = null;
      try {
        await CHECKS[fixture.check](copy, {});
      } catch (e) {
        caught = e.message;
      }
      report(caught !== null, `fixture "${fixture.name}" fails "${fixture.check}"`, caught ?? "the check passed on a broken build");
    } finally {
      await rm(copy, { recursive: true, force: true });
    }
  }

  figures.download = await downloadSizes(site);
  const kib = (bytes) => (bytes / 1024).toFixed(1) + " KiB";
  console.log(`download of a first visit: ${kib(figures.download.firstVisitGzip)} gzip, of it the module ` +
              `(pipfold.js and pipfold.wasm) ${kib(figures.download.moduleGzip)}; the installer's large icons ` +
              `and the font's licence ${kib(figures.download.otherGzip)} more`);
  const figuresFile = option("--figures");
  if (figuresFile) await writeFile(figuresFile, JSON.stringify(figures, null, 2) + "\n");
  console.log(`web-check: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

await main();

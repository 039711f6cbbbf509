// The game's page in a real browser: Debian's Chromium, headless, driven by playwright-core, against
// a localhost server of build/web/page that the test starts and stops itself.
//   BUNGEO_PAGE=build/web/page node --test tools/web/test/page_test.cjs
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {execFileSync} = require('node:child_process');
const {chromium, devices} = require('playwright-core');
const {serve} = require('../serve.cjs');

const pageDir = process.env.BUNGEO_PAGE || path.join(__dirname, '../../../build/web/page');
const chromiumPath = process.env.BUNGEO_CHROMIUM || '/usr/bin/chromium';
// The canvas is 480 x 850 units, letterboxed into the page as into a window.
const kUnitsW = 480, kUnitsH = 850;
// The stall as the play room draws it: the red cart and the wooden counter.
const kStallColours = {cart: [232, 70, 58], counter: [175, 111, 59]};

let server, url, browser;

test.before(async () => {
  ({server, url} = await serve(pageDir));
  // Software WebGL: the test machines have no GPU.
  browser = await chromium.launch({executablePath: chromiumPath,
                                   args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A fresh browser context (a desktop-sized page unless told otherwise), closed whatever the test does.
async function inContext(run, options = {viewport: {width: 480, height: 850}}) {
  const context = await browser.newContext(options);
  try {
    await run(context);
  } finally {
    await context.close();
  }
}

async function open(context, at = url) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(at);
  await untilPlaying(page);
  return page;
}

// The game runs and the play room's per-second tick has written the money to the save.
async function untilPlaying(page) {
  await page.waitForFunction(() => window.Module && Module.calledRun, null, {timeout: 60000});
  await page.waitForFunction(() => {
    try {
      return /\nm="/.test(Module.FS.readFile('/saves/bread.ini', {encoding: 'utf8'}));
    } catch (e) {
      return false;
    }
  }, null, {timeout: 60000, polling: 200});
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'none');
}

// One key of a save file, as the game wrote it ([sys] section); undefined when absent.
async function saved(page, file, key) {
  const text = await page.evaluate((f) => Module.FS.readFile('/saves/' + f, {encoding: 'utf8'}), file);
  const m = new RegExp('\\n' + key + '="([^"]*)"').exec(text);
  return m ? Number(m[1]) : undefined;
}

// Waits until a copy of the save folder to IndexedDB has finished after this call.
async function untilStored(page, before) {
  await page.waitForFunction((n) => Module.savesSynced > n, before, {timeout: 20000, polling: 100});
}

// A canvas point in page coordinates (CSS pixels), through the letterbox.
async function pagePoint(page, cx, cy) {
  const {l, t, w, h} = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {l: r.left, t: r.top, w: r.width, h: r.height};
  });
  const s = Math.min(w / kUnitsW, h / kUnitsH);
  return {x: l + (w - kUnitsW * s) / 2 + cx * s, y: t + (h - kUnitsH * s) / 2 + cy * s};
}

async function tenTaps(page, tap) {
  const p = await pagePoint(page, 240, 500);
  for (let i = 0; i < 10; i++) {
    await tap(p.x, p.y);
    await page.waitForTimeout(120);  // deliberate: taps at a player's pace, not ten in one frame
  }
  // The next per-second tick saves the money.
  await page.waitForFunction(() => /\nm="10"/.test(Module.FS.readFile('/saves/bread.ini', {encoding: 'utf8'})),
                             null, {timeout: 10000, polling: 100});
}

// Share of a screenshot's pixels near each colour, worked out in a blank page of the browser.
async function colourShares(context, png, colours) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async ({b64, colours}) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const bmp = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const c = new OffscreenCanvas(bmp.width, bmp.height);
      const g = c.getContext('2d');
      g.drawImage(bmp, 0, 0);
      const d = g.getImageData(0, 0, bmp.width, bmp.height).data;
      const out = {};
      for (const [name, [r, gr, b]] of Object.entries(colours)) {
        let n = 0;
        for (let i = 0; i < d.length; i += 4)
          if (Math.abs(d[i] - r) <= 12 && Math.abs(d[i + 1] - gr) <= 12 && Math.abs(d[i + 2] - b) <= 12) ++n;
        out[name] = n / (d.length / 4);
      }
      out.width = bmp.width;
      out.height = bmp.height;
      return out;
    }, {b64: png.toString('base64'), colours});
  } finally {
    await page.close();
  }
}

test('the page loads, shows the play room, and ten clicks give their income', async () => {
  await inContext(async (context) => {
    const page = await open(context);
    assert.equal(await saved(page, 'bread.ini', 'm'), 0);
    const shares = await colourShares(context, await page.screenshot(), kStallColours);
    assert.ok(shares.cart > 0.01 && shares.counter > 0.01, JSON.stringify(shares));
    await tenTaps(page, (x, y) => page.mouse.click(x, y));
    assert.deepEqual(page.errors, []);
  });
});

test("the home-screen manifest's icons and the tab's icon are pictures the page serves", async () => {
  await inContext(async (context) => {
    const page = await open(context);
    const found = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      const icons = manifest.icons.map((i) => ({src: new URL(i.src, document.baseURI).href, sizes: i.sizes,
                                                purpose: i.purpose}));
      icons.push({src: document.querySelector('link[rel=icon]').href, sizes: '32x32'});
      icons.push({src: document.querySelector('link[rel=apple-touch-icon]').href, sizes: '256x256'});
      const out = [];
      for (const i of icons) {
        const r = await fetch(i.src);
        const picture = await createImageBitmap(await r.blob());
        out.push({src: i.src, sizes: i.sizes, purpose: i.purpose, status: r.status,
                  got: picture.width + 'x' + picture.height});
      }
      return out;
    });
    assert.equal(found.length, 5);
    assert.ok(found.some((f) => f.purpose === 'maskable'), 'no maskable icon');
    for (const f of found) {
      assert.equal(f.status, 200, f.src);
      assert.equal(f.got, f.sizes, f.src);
    }
  });
});

test('once loaded, the page plays offline, from the copies its service worker kept', async () => {
  await inContext(async (context) => {
    const page = await open(context);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const kept = async () => page.evaluate(async () => !!(await caches.match('index.data')));
    await until(page, async () => !!(await caches.match('index.data')), undefined, 10000);
    assert.ok(await kept(), 'the game data was not kept');
    await tenTaps(page, (x, y) => page.mouse.click(x, y));
    await untilStored(page, await page.evaluate(() => Module.savesSynced));
    const money = await saved(page, 'bread.ini', 'm');
    await context.setOffline(true);
    await page.reload();
    await untilPlaying(page);
    assert.equal(await saved(page, 'bread.ini', 'm'), money);
    assert.deepEqual(page.errors, []);
  });
});

test('a reload keeps the money and the bread level', async () => {
  await inContext(async (context) => {
    const page = await open(context);
    await tenTaps(page, (x, y) => page.mouse.click(x, y));
    const before = await page.evaluate(() => Module.savesSynced);
    await untilStored(page, before);
    const bread = await saved(page, 'bread_backup.ini', 'bread');
    await page.reload();
    await untilPlaying(page);
    // Read back from IndexedDB, and still so after the game's own next saves.
    const after = await page.evaluate(() => Module.savesSynced);
    await untilStored(page, after);
    assert.equal(await saved(page, 'bread.ini', 'm'), 10);
    assert.equal(await saved(page, 'bread_backup.ini', 'bread'), bread);
    assert.deepEqual(page.errors, []);
  });
});

test('a phone plays the same with touch, and the page shows the stall at a phone size', async () => {
  await inContext(async (context) => {
    const page = await open(context);
    // The page fills the phone's screen and neither zooms nor scrolls.
    const view = await page.evaluate(() => ({
      w: innerWidth, h: innerHeight, sw: document.documentElement.scrollWidth, sh: document.documentElement.scrollHeight,
      canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(), zoom: visualViewport.scale,
      bar: document.getElementById('saves').getBoundingClientRect().height}));
    assert.equal(view.zoom, 1);
    assert.equal(view.canvas.width, view.w);
    // The canvas over the page's bar of save buttons.
    assert.equal(view.canvas.height + view.bar, view.h);
    assert.ok(view.sw <= view.w && view.sh <= view.h, JSON.stringify(view));
    await tenTaps(page, (x, y) => page.touchscreen.tap(x, y));
    // Taps in the play room leave the phone's keyboard down: only a text field of the game brings it up.
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'BODY');
    // The sound is open and playing. (Headless Chromium does not hold sound back until a touch, so
    // the page's resume on the first touch is not what this checks.)
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running');
    const png = await page.screenshot({path: process.env.BUNGEO_SHOT || undefined});
    const shares = await colourShares(context, png, kStallColours);
    assert.ok(shares.width >= 1000, JSON.stringify(shares));  // device pixels of a 412-point-wide phone
    assert.ok(shares.cart > 0.01 && shares.counter > 0.01, JSON.stringify(shares));
    assert.deepEqual(page.errors, []);
  }, {...devices['Pixel 7']});
});

test('late frames shrink the canvas only after the loading, and only when they stay late', async () => {
  await inContext(async (context) => {
    // When the game says it changes the canvas's size, by the page's clock.
    await context.addInitScript(() => {
      window.sizeChanges = [];
      const warn = console.warn;
      console.warn = function (...args) {
        if (/frames (keep coming late|come on time)/.test(String(args[0]))) window.sizeChanges.push(performance.now());
        return warn.apply(console, args);
      };
    });
    // A slow phone from the start, on any machine: every animation frame first spends 40 ms of the
    // main thread, so the loading screen's frames come late, and so do the play room's. (Slowing the
    // CPU by a factor is not enough: on a quiet machine the throttled page still holds its rate.)
    await context.addInitScript(() => {
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((time) => {
        const end = performance.now() + 40;
        while (performance.now() < end) { /* a slow phone's frame */ }
        callback(time);
      });
    });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.roomShownAt && Module.roomShownAt.play, null,
                               {timeout: 120000, polling: 100});
    await page.waitForFunction(() => window.sizeChanges.length > 0, null, {timeout: 60000, polling: 200});
    const {changes, play} = await page.evaluate(() => ({changes: window.sizeChanges, play: Module.roomShownAt.play}));
    // Two seconds of late frames after the loading screen, not before.
    assert.ok(changes[0] >= play + 2000, `shrank ${((changes[0] - play) / 1000).toFixed(2)} s after the play room`);
  }, {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
});

test('a hidden tab suspends the game (it saves, frames stop) and it goes on when shown', async () => {
  await inContext(async (context) => {
    // Counts the frames the game presents: the browser's animation frames in which something was
    // drawn into the page's own framebuffer (the game copies its canvas there; it does not clear
    // it when the canvas covers it all).
    await context.addInitScript(() => {
      window.presented = 0;
      let drew = false;
      const tick = () => {
        if (drew) window.presented++;
        drew = false;
        requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
      for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
        for (const name of ['clear', 'drawArrays', 'drawElements']) {
          const original = proto[name];
          proto[name] = function (...args) {
            if (this.getParameter(this.FRAMEBUFFER_BINDING) === null) drew = true;
            return original.apply(this, args);
          };
        }
      }
    });
    const page = await open(context);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const stored = await page.evaluate(() => Module.savesSynced);
    await setHidden(true);
    await untilStored(page, stored);  // the suspend saved, and the copy reached IndexedDB
    // deliberate: a frame already under way may still finish, then a second passes in which none may run
    await page.waitForTimeout(300);
    const a = await page.evaluate(() => window.presented);
    await page.waitForTimeout(1000);
    const b = await page.evaluate(() => window.presented);
    assert.ok(b - a <= 1, `frames ran while hidden: ${b - a}`);
    await setHidden(false);
    await page.waitForFunction((n) => window.presented - n > 10, b, {timeout: 10000});
    const c = await page.evaluate(() => window.presented);
    assert.ok(c - b > 10, `frames after showing: ${c - b}`);
    assert.deepEqual(page.errors, []);
  });
});

test('a second tab waits while the first plays, and starts by itself when the first closes', async () => {
  await inContext(async (context) => {
    const first = await open(context);
    const second = await context.newPage();
    second.errors = [];
    second.on('pageerror', (e) => second.errors.push(e.message));
    await second.goto(url);
    await second.waitForFunction(() => getComputedStyle(document.getElementById('busy')).display === 'flex', null,
                                 {timeout: 20000});
    assert.equal(await second.evaluate(() => !!Module.calledRun), false);
    // The first plays on and saves meanwhile.
    const stored = await first.evaluate(() => Module.savesSynced);
    await untilStored(first, stored);
    await tenTaps(first, (x, y) => first.mouse.click(x, y));
    await untilStored(first, await first.evaluate(() => Module.savesSynced));
    await first.close();
    // The second reads what the first stored.
    await untilPlaying(second);
    assert.equal(await second.evaluate(() => getComputedStyle(document.getElementById('busy')).display), 'none');
    assert.equal(await saved(second, 'bread.ini', 'm'), 10);
    assert.deepEqual(first.errors, []);
    assert.deepEqual(second.errors, []);
  });
});

test("the second tab's Korean message breaks between words, at a phone's width", async () => {
  await inContext(async (context) => {
    const page = await context.newPage();
    await page.goto(url + 'index.html?never');
    // At every width from a small phone's to a large one's, each line of the Korean sentence ends
    // at a space (the pairs of characters around each break).
    const broken = await page.evaluate(() => {
      const busy = document.getElementById('busy');
      busy.style.display = 'flex';
      const text = busy.querySelector('p').firstChild;
      const range = document.createRange();
      const ends = [];
      for (let width = 240; width <= 412; width += 4) {
        busy.style.width = width + 'px';
        let top = null;
        for (let i = 0; i < text.length; i++) {
          range.setStart(text, i);
          range.setEnd(text, i + 1);
          const r = range.getClientRects()[0];
          if (!r) continue;
          if (top !== null && r.top > top + 2) ends.push(text.data[i - 1] + text.data[i]);
          top = r.top;
        }
      }
      return ends;
    });
    assert.ok(broken.length >= 1, 'the message fits on one line: the test shows nothing');
    for (const pair of broken) assert.ok(/\s/.test(pair), `a line breaks inside a word: ${JSON.stringify(broken)}`);
  }, {...devices['Pixel 7']});
});

test("the browser's back button stays on the page and reaches the game", async () => {
  await inContext(async (context) => {
    const page = await open(context);
    const p = await pagePoint(page, 240, 500);
    await page.mouse.click(p.x, p.y);  // browsers keep history entries only after a touch
    const here = page.url();
    await page.goBack();
    await page.waitForFunction(() => Module.backPresses === 1, null, {timeout: 5000});
    assert.equal(page.url(), here);
    await page.goBack();
    await page.waitForFunction(() => Module.backPresses === 2, null, {timeout: 5000});
    assert.equal(await page.evaluate(() => Module.calledRun), true);
    assert.deepEqual(page.errors, []);
  });
});

// What the page itself writes outside the canvas: its HTML's lines and its script's Korean texts.
function pageTexts() {
  const script = fs.readFileSync(path.join(__dirname, '../../../src/platform/web/page.js'), 'utf8');
  return [...script.matchAll(/'([^']*[\uAC00-\uD7A3][^']*)'/g)].map((m) => m[1]);
}

test("the page's own lines are drawn in the game's font, every character of them", async () => {
  await inContext(async (context) => {
    const page = await open(context);
    const result = await page.evaluate(async (scriptTexts) => {
      const texts = [...document.querySelectorAll('#saves button, #busy p')].map((e) => e.textContent)
        .concat(scriptTexts);
      const faces = await document.fonts.load('20px "Bungeo Page"', texts.join(''));
      // A character the page's font lacks falls back to the next family: measured against two
      // different fallbacks, its line would differ in width.
      const c = document.createElement('canvas').getContext('2d');
      const width = (font, t) => ((c.font = font), c.measureText(t).width);
      const uncovered = texts.filter((t) => width('20px "Bungeo Page", monospace', t) !==
                                            width('20px "Bungeo Page", serif', t));
      const fonts = ['#saves button', '#busy', '#note'].map((q) => getComputedStyle(document.querySelector(q)).fontFamily);
      return {loaded: faces.map((f) => f.status), uncovered, fonts, count: texts.length};
    }, pageTexts());
    assert.deepEqual(result.loaded, ['loaded']);
    assert.ok(result.count >= 4, JSON.stringify(result));
    assert.deepEqual(result.uncovered, []);
    for (const f of result.fonts) assert.match(f, /^"Bungeo Page"/);
    assert.deepEqual(page.errors, []);
  });
});

test("on iOS the page shows the game's back button, and a tap on it is the back key", async () => {
  await inContext(async (context) => {
    await withPageDumps(context);
    const page = await open(context);
    assert.equal(await page.evaluate(() => Module.arguments.includes('--back-button')), true);
    const before = (await untilDumps(page, (d) => d.length > 0 && d[d.length - 1].room === 'play')).length;
    const p = await pagePoint(page, 46, 822);
    await page.touchscreen.tap(p.x, p.y);
    const last = (await untilDumps(page, (d) => d.length >= before + 2)).pop();
    assert.equal(last.room, 'play');
    assert.equal(last.kinds.o_end, 1, 'the exit dialog is up');
    assert.equal(last.global.ck, 0, 'the press on the button is no touch of the game');
    assert.deepEqual(page.errors, []);
  }, {...devices['iPhone 13']});
});

// A served copy of the page as another build would be: its page and script carry a mark, and its
// service worker names a new build with the right integrity for the changed files.
function anotherBuild(from, mark) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bungeo-build-'));
  fs.cpSync(from, dir, {recursive: true});
  const changed = {
    'index.html': (t) => t.replace('<head>', `<head><meta name="bungeo-build" content="${mark}">`),
    'index.js': (t) => `var bungeoBuildMark = '${mark}';\n` + t,
  };
  let worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  for (const [file, change] of Object.entries(changed)) {
    const text = change(fs.readFileSync(path.join(dir, file), 'utf8'));
    fs.writeFileSync(path.join(dir, file), text);
    for (const packed of ['.br', '.gz']) fs.rmSync(path.join(dir, file + packed), {force: true});
    const integrity = 'sha256-' + crypto.createHash('sha256').update(text).digest('base64');
    worker = worker.replace(new RegExp(`\\["${file.replace('.', '\\.')}", "[^"]*"\\]`), `["${file}", "${integrity}"]`);
  }
  worker = worker.replace(/const BUILD = '([^']*)'/, `const BUILD = '${mark}'`);
  fs.writeFileSync(path.join(dir, 'sw.js'), worker);
  for (const packed of ['.br', '.gz']) fs.rmSync(path.join(dir, 'sw.js' + packed), {force: true});
  return dir;
}

// Polls an async condition in the page (waitForFunction takes a returned promise as true).
async function until(page, condition, arg, timeout = 60000) {
  const end = Date.now() + timeout;
  while (!(await page.evaluate(condition, arg))) {
    if (Date.now() > end) throw new Error('timed out: ' + condition);
    await page.waitForTimeout(200);  // the poll's interval
  }
}

// The builds whose caches the page's origin holds, once the service worker controls the page.
async function cachedBuilds(page) {
  await until(page, async () => !!navigator.serviceWorker.controller && (await caches.keys()).length > 0);
  return page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('bungeo-')).sort());
}

test('a repeat visit comes from the cache first, and the first visit downloads each file once', async () => {
  const own = await serve(pageDir);
  try {
    await inContext(async (context) => {
      const page = await open(context, own.url);
      await until(page, async () => (await caches.keys()).length === 1 && !!navigator.serviceWorker.controller);
      await page.waitForTimeout(500);
      const first = own.bytes();
      // The page compressed as the server sends it (brotli where the build made a copy).
      let once = 0;
      for (const f of fs.readdirSync(pageDir, {recursive: true})) {
        const file = path.join(pageDir, f);
        if (/\.(br|gz)$/.test(f) || !fs.statSync(file).isFile()) continue;
        once += fs.existsSync(file + '.br') ? fs.statSync(file + '.br').size : fs.statSync(file).size;
      }
      assert.ok(first <= once * 1.02 + 30000, `first visit ${first} bytes, the page once ${once}`);
      await page.close();
      const again = await open(context, own.url);
      await again.waitForTimeout(1000);  // deliberate: a second of play in which nothing more may be downloaded
      const repeat = own.bytes() - first;
      assert.ok(repeat <= 100000, `a repeat visit downloaded ${repeat} bytes`);
      assert.deepEqual(again.errors, []);
    });
  } finally {
    own.server.close();
  }
});

test('a new build replaces the cached one whole: cached first, then the new page, script and data', async () => {
  const own = await serve(pageDir);
  const built = anotherBuild(pageDir, 'next');
  try {
    await inContext(async (context) => {
      const page = await open(context, own.url);
      const [old] = await cachedBuilds(page);
      own.setRoot(built);
      // Served from the cache first: still the old build, while the new one installs beside it.
      await page.reload();
      await untilPlaying(page);
      assert.equal(await page.evaluate(() => typeof bungeoBuildMark), 'undefined');
      // Once this page holds all its files the new build takes over, and the old cache goes.
      await until(page, async () => {
        const names = await caches.keys();
        return names.length === 1 && names[0] === 'bungeo-next';
      });
      await page.reload();
      await untilPlaying(page);
      assert.equal(await page.evaluate(() => bungeoBuildMark), 'next');
      assert.equal(await page.evaluate(() => document.querySelector('meta[name=bungeo-build]').content), 'next');
      // Everything the cache holds is the new build's, byte for byte.
      const kept = await page.evaluate(async () => {
        const cache = await caches.open('bungeo-next');
        const out = {};
        for (const req of await cache.keys()) {
          const bytes = new Uint8Array(await (await cache.match(req)).arrayBuffer());
          const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
          out[new URL(req.url).pathname.slice(1)] = btoa(String.fromCharCode(...digest));
        }
        return out;
      });
      assert.ok(Object.keys(kept).length >= 5, JSON.stringify(kept));
      for (const [file, digest] of Object.entries(kept))
        assert.equal(digest, crypto.createHash('sha256').update(fs.readFileSync(path.join(built, file))).digest('base64'), file);
      assert.notEqual(old, 'bungeo-next');
      assert.deepEqual(page.errors, []);
    });
  } finally {
    own.server.close();
    fs.rmSync(built, {recursive: true, force: true});
  }
});

test("a double tap that opens the game's text field brings up the phone's keyboard, with no third tap", async () => {
  await inContext(async (context) => {
    const page = await open(context);
    // The corner the game opens its typed-code field from, on a second press within half a second.
    const p = await pagePoint(page, 28, 28);
    await page.touchscreen.tap(p.x, p.y);
    await page.waitForTimeout(120);  // deliberate: a finger's gap between the two taps, within the half second
    await page.touchscreen.tap(p.x, p.y);
    await page.waitForFunction(() => Module._bungeo_web_text_wanted() === 1, null, {timeout: 5000});
    await page.waitForFunction(() => document.activeElement.tagName === 'INPUT', null, {timeout: 2000});
    assert.deepEqual(page.errors, []);
  }, {...devices['Pixel 7']});
});

test("the start's fonts hold the game's own texts; a typed character beyond them waits for the full font", async () => {
  await inContext(async (context) => {
    // The full fonts are held back, as on a slow network, until the game has asked for one.
    let release;
    const held = new Promise((r) => { release = r; });
    await context.route(/\/assets\/fonts\/full\//, async (route) => {
      await held;
      await route.continue();
    });
    const page = await open(context);
    const sizes = await page.evaluate(() => ['NanumSquareRoundB', 'NanumGothicBold'].map(
      (n) => Module.FS.stat('/assets/fonts/' + n + '.ttf').size));
    for (const [i, n] of ['NanumSquareRoundB', 'NanumGothicBold'].entries()) {
      const full = fs.statSync(path.join(pageDir, 'assets/fonts/full', n + '.ttf')).size;
      assert.ok(sizes[i] * 4 < full, `${n}: ${sizes[i]} bytes at the start, ${full} in full`);
    }
    const p = await pagePoint(page, 28, 28);  // the typed-code field opens on a double tap there
    await page.touchscreen.tap(p.x, p.y);
    await page.waitForTimeout(120);  // deliberate: a finger's gap between the two taps, within the half second
    await page.touchscreen.tap(p.x, p.y);
    await page.waitForFunction(() => document.activeElement.tagName === 'INPUT', null, {timeout: 5000});
    await page.keyboard.insertText('뷁');  // in none of the game's own texts
    await page.waitForFunction(() => Module.picturesWaited.some((f) => /\/fonts\/full\//.test(f)), null, {timeout: 10000});
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'block');
    release();
    await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).display === 'none', null,
                               {timeout: 20000});
    assert.equal(await page.evaluate(() => Module._bungeo_web_text_wanted()), 1);
    assert.deepEqual(page.errors, []);
  }, {...devices['Pixel 7']});
});

// The desktop's binary, for the round trip of a save between the desktop and the page.
const bungeo = process.env.BUNGEO_BINARY || path.join(__dirname, '../../../build/release/bungeo');
const kProgressKeys = ['m', 'bread', 'mp', 'alba', 'ch', 's0', 's1', 's2', 's3', 's4', 'skin', 'key', 'sound', 'url',
                       'pish', 'bestpish', 'besttouch', 'backh'];

function progressOf(dir) {
  const text = fs.readFileSync(path.join(dir, 'bread.ini'), 'utf8');
  const out = {};
  for (const k of kProgressKeys) {
    const m = new RegExp('\\n' + k + '="([^"]*)"').exec(text);
    out[k] = m ? m[1] : undefined;
  }
  return out;
}

// The game's global record after the start screen, as the desktop's headless game has it on a copy
// of a save folder (the copy: the game saves as it plays).
function desktopGlobalAfterStart(dir) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'bungeo-global-'));
  try {
    fs.cpSync(dir, copy, {recursive: true});
    const out = execFileSync(bungeo, ['--headless', '--save-dir', copy, '--script', '-'],
                             {input: 'frames 300\ndump\nquit\n', stdio: ['pipe', 'pipe', 'pipe']});
    const dump = JSON.parse(out.toString().split('\n').find((l) => l.startsWith('{')));
    assert.equal(dump.room, 'play');
    return dump.global;
  } finally {
    fs.rmSync(copy, {recursive: true, force: true});
  }
}

// The record's progress: all but the clock's and the pointer's fields, which move as time passes.
function progressFields(global) {
  const out = {...global};
  for (const k of ['time', 'last_ad_time', 'mouse']) delete out[k];
  return out;
}

// The page started with the window's dumps (--record-dumps, every 60 frames) written into its
// in-memory folder: the test's way to read the game's global record as the page's game has it.
async function withPageDumps(context) {
  await context.route(/\/index\.js(\?.*)?$/, async (route) => {
    const response = await route.fetch();
    const body = (await response.text()).replace(/Module\.arguments\s*=\s*\[\s*(['"])--save-dir\1\s*,\s*(['"])\/saves\2\s*\]/,
                                                 'Module.arguments=["--save-dir","/saves","--record-dumps","/dumps.jsonl"]');
    await route.fulfill({status: 200, contentType: 'text/javascript', body});
  });
}

// Polls the page's dumps until `done(dumps)`; the dumps then. (Writing them slows the page's frames.)
async function untilDumps(page, done, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const dumps = await pageDumps(page);
    if (done(dumps)) return dumps;
    if (Date.now() > end) throw new Error('timed out waiting for the dumps: ' + JSON.stringify(dumps.map((d) => d.room)));
    await page.waitForTimeout(250);  // the poll's interval
  }
}

async function pageDumps(page) {
  assert.ok(await page.evaluate(() => Module.arguments.includes('--record-dumps')),
            'the page script sets its arguments where the test looks for them');
  return page.evaluate(() => Module.FS.readFile('/dumps.jsonl', {encoding: 'utf8'}).split('\n').filter((l) => l)
                                  .map((l) => JSON.parse(l).dump));
}

test('a save goes from the desktop to the page and back with the same progress', {skip: !fs.existsSync(bungeo)},
     async () => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'bungeo-trip-'));
  try {
    const desk = path.join(tmp, 'desk'), back = path.join(tmp, 'back');
    fs.mkdirSync(desk);
    // Nothing that earns by itself: the money is what it was when it comes back.
    fs.writeFileSync(path.join(desk, 'bread.ini'),
                     '[sys]\nbread="12"\nmp="7"\nalba="0"\nch="0"\nsound="-1"\ntime="83.25"\nck="5012"\n' +
                     'url="1"\ns0="0"\ns1="1"\ns2="0"\ns3="4"\ns4="1"\nbesttouch="77"\nskin="5"\npish="30"\n' +
                     'bestpish="9"\nbackh="2"\nm="4321.75"\nkey="-1"\ncheck="0"\n');
    fs.writeFileSync(path.join(desk, 'bread_backup.ini'), '[sys]\nm="4000"\nbread="12"\n');
    const exported = path.join(tmp, 'desk.bungeo');
    execFileSync(bungeo, ['--save-dir', desk, '--export-save', exported], {stdio: 'pipe'});
    const onDesktop = progressFields(desktopGlobalAfterStart(desk));
    await inContext(async (context) => {
      await withPageDumps(context);
      const page = await open(context);
      const synced = await page.evaluate(() => Module.savesSynced);
      const dumpsBefore = (await pageDumps(page)).length;
      await page.setInputFiles('#save-picker', exported);
      await page.waitForTimeout(500);  // the game's question is up (the page has no signal for a question shown)
      const yes = await pagePoint(page, 330, 486);
      await page.mouse.click(yes.x, yes.y);
      await page.waitForFunction(() => /\nm="4321.75"/.test(Module.FS.readFile('/saves/bread.ini', {encoding: 'utf8'})),
                                 null, {timeout: 10000, polling: 100});
      await untilStored(page, synced);
      assert.equal(await saved(page, 'bread.ini', 'bread'), 12);
      assert.equal(await page.evaluate(() => Module.FS.analyzePath('/saves/bread.ini.before-import').exists), true);
      // Past the loading screen, in the play room again: the page's game has the desktop's record.
      const afterImport = (await untilDumps(page, (d) => {
        const after = d.slice(dumpsBefore);
        const start = after.findIndex((x) => x.room === 'start');
        // Two dumps into the play room: the second is 60 to 119 frames into it, past the first
        // 10-second tick (30 frames in), as the desktop's dump at frame 300 is; the first may fall
        // before it or after it, depending on when the import came in the dumps' 60 frames.
        return start >= 0 && after.slice(start).filter((x) => x.room === 'play').length >= 2;
      })).slice(dumpsBefore);
      const inPage = afterImport[afterImport.length - 1];
      assert.deepEqual(progressFields(inPage.global), onDesktop);
      // And back out through the page's button.
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-export')]);
      const fromPage = path.join(tmp, 'page.bungeo');
      await download.saveAs(fromPage);
      execFileSync(bungeo, ['--save-dir', back, '--import-save', fromPage], {stdio: 'pipe'});
      assert.deepEqual(progressOf(back), progressOf(desk));
      assert.deepEqual(progressFields(desktopGlobalAfterStart(back)), onDesktop);
      assert.deepEqual(page.errors, []);
    });
  } finally {
    fs.rmSync(tmp, {recursive: true, force: true});
  }
});

test('a damaged save export is refused in the page and changes nothing', async () => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'bungeo-bad-'));
  try {
    const bad = path.join(tmp, 'bad.bungeo');
    fs.writeFileSync(bad, '{"format": "bungeo-save", "version": 1, "files": {');
    await inContext(async (context) => {
      const page = await open(context);
      const before = await page.evaluate(() => Module.FS.readFile('/saves/bread.ini', {encoding: 'utf8'}));
      const refused = page.waitForEvent('console', {predicate: (m) => /not imported/.test(m.text()), timeout: 10000});
      await page.setInputFiles('#save-picker', bad);
      await refused;  // the game checked the file and said no
      const after = await page.evaluate(() => Module.FS.readFile('/saves/bread.ini', {encoding: 'utf8'}));
      assert.equal(after.replace(/\n(m|key|time|ck)="[^"]*"/g, ''), before.replace(/\n(m|key|time|ck)="[^"]*"/g, ''));
      assert.equal(await page.evaluate(() => Module.FS.analyzePath('/saves/bread.ini.before-import').exists), false);
      assert.deepEqual(page.errors, []);
    });
  } finally {
    fs.rmSync(tmp, {recursive: true, force: true});
  }
});

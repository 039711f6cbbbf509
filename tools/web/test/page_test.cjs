// The game's page in a real browser: Debian's Chromium, headless, driven by playwright-core, against
// a localhost server of build/web/page that the test starts and stops itself.
//   BUNGEO_PAGE=build/web/page node --test tools/web/test/page_test.cjs
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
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

async function open(context) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(url);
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
  const {w, h} = await page.evaluate(() => ({w: window.innerWidth, h: window.innerHeight}));
  const s = Math.min(w / kUnitsW, h / kUnitsH);
  return {x: (w - kUnitsW * s) / 2 + cx * s, y: (h - kUnitsH * s) / 2 + cy * s};
}

async function tenTaps(page, tap) {
  const p = await pagePoint(page, 240, 500);
  for (let i = 0; i < 10; i++) {
    await tap(p.x, p.y);
    await page.waitForTimeout(120);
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
      const icons = manifest.icons.map((i) => ({src: new URL(i.src, document.baseURI).href, sizes: i.sizes}));
      icons.push({src: document.querySelector('link[rel=icon]').href, sizes: '32x32'});
      icons.push({src: document.querySelector('link[rel=apple-touch-icon]').href, sizes: '256x256'});
      const out = [];
      for (const i of icons) {
        const r = await fetch(i.src);
        const picture = await createImageBitmap(await r.blob());
        out.push({src: i.src, sizes: i.sizes, status: r.status, got: picture.width + 'x' + picture.height});
      }
      return out;
    });
    assert.equal(found.length, 4);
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
    for (let i = 0; i < 100 && !(await kept()); ++i) await page.waitForTimeout(100);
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
      canvas: document.getElementById('canvas').getBoundingClientRect().toJSON(), zoom: visualViewport.scale}));
    assert.equal(view.zoom, 1);
    assert.equal(view.canvas.width, view.w);
    assert.equal(view.canvas.height, view.h);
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
    await page.waitForTimeout(300);
    const a = await page.evaluate(() => window.presented);
    await page.waitForTimeout(1000);
    const b = await page.evaluate(() => window.presented);
    assert.ok(b - a <= 1, `frames ran while hidden: ${b - a}`);
    await setHidden(false);
    await page.waitForTimeout(1000);
    const c = await page.evaluate(() => window.presented);
    assert.ok(c - b > 10, `frames after showing: ${c - b}`);
    assert.deepEqual(page.errors, []);
  });
});

test('a second tab on the same saves does not start while the first plays', async () => {
  await inContext(async (context) => {
    const first = await open(context);
    const second = await context.newPage();
    await second.goto(url);
    await second.waitForFunction(() => getComputedStyle(document.getElementById('busy')).display === 'flex', null,
                                 {timeout: 20000});
    assert.equal(await second.evaluate(() => !!Module.calledRun), false);
    await second.close();
    // The first plays on and saves.
    const stored = await first.evaluate(() => Module.savesSynced);
    await untilStored(first, stored);
    assert.deepEqual(first.errors, []);
  });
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

// Measures the page as a phone player meets it, in one run: headless Chromium as a 390 x 844
// phone at DPR 3 with touch, against our own server (serve.cjs), which counts the bytes it sends.
//   NODE_PATH=$(tools/web/node_deps.sh ~/.cache/bungeo-web) node tools/web/measure.cjs [PAGE_DIR]
// 1. First visit on a slow phone (CPU x4, 1.6 Mbps, 150 ms round trip, set through the DevTools
//    protocol): time to the play room's first frame, and the bytes of the visit (until the service
//    worker holds the build), beside the page's size once compressed.
// 2. A repeat visit, same throttling: its time and bytes.
// 3. The play room left alone, unthrottled: main-thread busy share (DevTools' TaskDuration), beside
//    an anchor page that draws one full-canvas picture a frame, and WebGL's blocking framebuffer
//    status checks per second.
// 4. Tapping, unthrottled: presented frames per second and the 95th percentile between frames.
// 5. Sharpness: the canvas's size 15 s into the play room (as the game reports its changes), over a
//    few loads.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {chromium} = require('playwright-core');
const {serve} = require('./serve.cjs');

const dir = process.argv[2] || path.join(__dirname, '../../build/web/page');
const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const slow = {cpu: 4, latency: 150, bitsPerSecond: 1.6e6};

// Counts, in the page, the presented frames (the first draw into the page's own framebuffer after
// drawing into a texture) and WebGL's framebuffer status checks.
function hooks() {
  window.frameTimes = [];
  window.statusChecks = 0;
  let onPage = false;
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    const check = proto.checkFramebufferStatus;
    proto.checkFramebufferStatus = function (...args) {
      window.statusChecks++;
      return check.apply(this, args);
    };
    const bind = proto.bindFramebuffer;
    proto.bindFramebuffer = function (target, fb) {
      const page = fb === null;
      if (page && !onPage) window.frameTimes.push(performance.now());
      onPage = page;
      return bind.call(this, target, fb);
    };
  }
}

async function throttle(page, on) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', on
    ? {offline: false, latency: slow.latency, downloadThroughput: slow.bitsPerSecond / 8,
       uploadThroughput: slow.bitsPerSecond / 8}
    : {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: on ? slow.cpu : 1});
  return cdp;
}

// Opens the page and waits for the play room; ms from the request to its first frame.
async function visit(context, url, throttled) {
  const page = await context.newPage();
  page.messages = [];
  page.on('console', (m) => page.messages.push(m.text()));
  await throttle(page, throttled);
  const t0 = Date.now();
  await page.goto(url, {timeout: 300000});
  await page.waitForFunction(() => window.Module && Module.roomShownAt && Module.roomShownAt.play, null,
                             {timeout: 300000, polling: 100});
  const shown = await page.evaluate(() => Module.roomShownAt.play);
  const navStart = await page.evaluate(() => performance.timeOrigin);
  return {page, ms: Math.round(shown + navStart - t0)};
}

async function untilCached(page) {
  const end = Date.now() + 300000;
  while (!(await page.evaluate(async () => !!navigator.serviceWorker.controller &&
                                           (await caches.keys()).some((n) => n.startsWith('bungeo-'))))) {
    if (Date.now() > end) throw new Error('the service worker kept nothing');
    await page.waitForTimeout(500);
  }
}

// Share of `seconds` the main thread spent in tasks.
async function busy(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const at = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const a = await at();
  const checks = await page.evaluate(() => window.statusChecks || 0);
  await page.waitForTimeout(seconds * 1000);
  const b = await at();
  const checks2 = await page.evaluate(() => window.statusChecks || 0);
  return {share: (b.TaskDuration - a.TaskDuration) / (b.Timestamp - a.Timestamp),
          checksPerSecond: (checks2 - checks) / (b.Timestamp - a.Timestamp)};
}

function frameStats(times) {
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const mean = (times[times.length - 1] - times[0]) / (times.length - 1);
  return {fps: 1000 / mean, p95: gaps[Math.min(gaps.length - 1, Math.floor(0.95 * gaps.length))]};
}

// The page's files as the server sends them to a browser that takes brotli.
function compressedSize() {
  let n = 0;
  for (const f of fs.readdirSync(dir, {recursive: true})) {
    const file = path.join(dir, f);
    if (/\.(br|gz)$/.test(f) || !fs.statSync(file).isFile()) continue;
    n += fs.statSync(fs.existsSync(file + '.br') ? file + '.br' : file).size;
  }
  return n;
}

const anchorPage = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;overflow:hidden;background:#000}canvas{width:100vw;height:100vh;display:block}</style>
<canvas id="c"></canvas><script>
  const c = document.getElementById('c');
  c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
  const g = c.getContext('2d');
  const picture = new OffscreenCanvas(c.width, c.height);
  const p = picture.getContext('2d');
  const grad = p.createLinearGradient(0, 0, c.width, c.height);
  grad.addColorStop(0, '#e8463a'); grad.addColorStop(1, '#af6f3b');
  p.fillStyle = grad; p.fillRect(0, 0, c.width, c.height);
  window.shown = 0;
  (function frame() { g.drawImage(picture, 0, 0); window.shown++; requestAnimationFrame(frame); })();
</script>`;

(async () => {
  const own = await serve(dir);
  const anchor = require('node:http').createServer((req, res) => res.writeHead(200, {'Content-Type': 'text/html'}).end(anchorPage));
  await new Promise((r) => anchor.listen(0, '127.0.0.1', r));
  const browser = await chromium.launch({executablePath: process.env.BUNGEO_CHROMIUM || '/usr/bin/chromium',
                                         args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
  const rows = [];
  const row = (what, value, goal) => {
    rows.push([what, value, goal]);
    console.log(`${what}: ${value}  (goal ${goal})`);
  };
  try {
    // 1, 2: first and repeat visit, throttled.
    const context = await browser.newContext(phone);
    await context.addInitScript(hooks);
    const first = await visit(context, own.url, true);
    row('first visit, CPU x4, 1.6 Mbps, 150 ms RTT: first play-room frame', `${(first.ms / 1000).toFixed(1)} s`, '<= 15 s');
    await untilCached(first.page);
    await first.page.waitForTimeout(2000);
    const firstBytes = own.bytes();
    row('bytes on the first visit', `${(firstBytes / 1e6).toFixed(2)} MB (the page once, compressed: ${(compressedSize() / 1e6).toFixed(2)} MB)`,
        '<= the page once, compressed');
    await first.page.close();
    const again = await visit(context, own.url, true);
    await again.page.waitForTimeout(2000);
    row('bytes on a repeat visit', `${((own.bytes() - firstBytes) / 1e3).toFixed(1)} KB (play room after ${(again.ms / 1000).toFixed(1)} s)`,
        '<= 100 KB');
    await throttle(again.page, false);

    // 3: idle, beside the anchor page.
    await again.page.waitForTimeout(3000);
    const idle = await busy(again.page, 5);
    const anchorContext = await browser.newContext(phone);
    const anchorTab = await anchorContext.newPage();
    await anchorTab.goto(`http://127.0.0.1:${anchor.address().port}/`);
    await anchorTab.waitForTimeout(1000);
    const shown0 = await anchorTab.evaluate(() => window.shown);
    const still = await busy(anchorTab, 5);
    const anchorFps = (await anchorTab.evaluate(() => window.shown) - shown0) / 5;
    await anchorContext.close();
    row('main-thread busy, idle play room', `${(100 * idle.share).toFixed(1)} % (anchor page: ${(100 * still.share).toFixed(1)} %; ` +
        `framebuffer status checks ${idle.checksPerSecond.toFixed(1)}/s)`, '<= 15 %');

    // 4: tapping the stall, ten taps a second.
    const p = again.page;
    const {w, h} = await p.evaluate(() => ({w: innerWidth, h: innerHeight}));
    const s = Math.min(w / 480, h / 850);
    const x = (w - 480 * s) / 2 + 240 * s, y = (h - 850 * s) / 2 + 500 * s;
    await p.evaluate(() => { window.frameTimes = []; });
    const until = Date.now() + 5000;
    while (Date.now() < until) {
      await p.touchscreen.tap(x, y);
      await p.waitForTimeout(100);
    }
    const tapping = frameStats(await p.evaluate(() => window.frameTimes));
    row('tapping, headless Chromium here', `${tapping.fps.toFixed(1)} fps, p95 ${tapping.p95.toFixed(1)} ms ` +
        `(the anchor page's animation frames at this size: ${anchorFps.toFixed(1)} fps)`, '>= 55 fps, p95 <= 25 ms');
    await context.close();

    // 5: sharpness over fresh loads (each its own context: a new player).
    const sizes = [];
    for (let i = 0; i < 3; i++) {
      const c = await browser.newContext(phone);
      await c.addInitScript(hooks);
      const v = await visit(c, own.url, false);
      await v.page.waitForTimeout(15000);
      // The game says on its error stream when it changes the canvas's size.
      const changes = v.page.messages.filter((m) => /frames (keep coming late|come on time)/.test(m));
      const low = changes.length > 0 && /late/.test(changes[changes.length - 1]);
      sizes.push(`${low ? 'low (480 x 850)' : 'full'} after ${changes.length} changes`);
      await c.close();
    }
    row('sharp at DPR 3 (canvas 15 s into the play room, 3 loads)', sizes.join(', '), 'full unless frames stay late');
  } finally {
    await browser.close();
    own.server.close();
    anchor.close();
  }
  console.log('\n| what | measured | goal |\n|---|---|---|');
  for (const [what, value, goal] of rows) console.log(`| ${what} | ${value} | ${goal} |`);
})();

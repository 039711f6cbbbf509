// Measures the page as a phone player meets it, in one run: headless Chromium as a 390 x 844
// phone at DPR 3 with touch, against our own server (serve.cjs), which counts the bytes it sends.
//   NODE_PATH=$(tools/web/node_deps.sh ~/.cache/bungeo-web) node tools/web/measure.cjs [PAGE_DIR]
// 1. First visit on a slow phone (CPU x4, 1.6 Mbps, 150 ms round trip, set through the DevTools
//    protocol): time to the play room's first frame, and the bytes of the visit (until the service
//    worker holds the build), beside the page's size once compressed.
// 2. A repeat visit, same throttling: its time and bytes.
// 3. The play room left alone, unthrottled: main-thread busy share (DevTools' TaskDuration), beside
//    an anchor page that draws one full-canvas picture a frame through WebGL (one textured quad, the
//    least a frame of the game can draw), and WebGL's blocking framebuffer status checks per second.
// 4. Tapping, unthrottled: presented frames per second and the 95th percentile between frames, and
//    the canvas's size meanwhile; the anchor page's frames in the same run, beside it.
// 5. Sharpness: the canvas's size 15 s into the play room (as the game reports its changes), over a
//    few loads: when it changed, counted from the play room's first frame (the loading screen is
//    over by then), and the presents a second at the full size before it changed.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const {chromium} = require('playwright-core');
const {serve} = require('./serve.cjs');

const dir = process.argv[2] || path.join(__dirname, '../../build/web/page');
const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const slow = {cpu: 4, latency: 150, bitsPerSecond: 1.6e6};

// Counts, in the page, the presented frames (the animation frames in which the page drew into its
// canvas), WebGL's framebuffer status checks, and when the game said it changed the canvas's size.
function hooks() {
  window.frameTimes = [];
  window.statusChecks = 0;
  window.sizeChanges = [];
  let drew = false;
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    const check = proto.checkFramebufferStatus;
    proto.checkFramebufferStatus = function (...args) {
      window.statusChecks++;
      return check.apply(this, args);
    };
    for (const name of ['drawArrays', 'drawElements', 'clear']) {
      const draw = proto[name];
      proto[name] = function (...args) {
        drew = true;
        return draw.apply(this, args);
      };
    }
  }
  const raf = window.requestAnimationFrame;
  window.requestAnimationFrame = function (f) {
    return raf.call(window, (t) => {
      if (drew) window.frameTimes.push(performance.now());
      drew = false;
      f(t);
    });
  };
  const warn = console.warn;
  console.warn = function (...args) {
    const m = /frames (keep coming late|come on time)/.exec(String(args[0]));
    if (m) window.sizeChanges.push({at: performance.now(), low: m[1] === 'keep coming late'});
    return warn.apply(console, args);
  };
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

// One full-canvas picture a frame through WebGL, as the game's page draws: the least a frame costs
// the browser at this size. Its animation frames go into window.frameTimes.
const anchorPage = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;overflow:hidden;background:#000}canvas{width:100vw;height:100vh;display:block}</style>
<canvas id="c"></canvas><script>
  const c = document.getElementById('c');
  c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
  const gl = c.getContext('webgl', {alpha: false, antialias: false, depth: false, stencil: false});
  const shader = (type, text) => { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; };
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER, 'attribute vec2 p; varying vec2 t; void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER, 'precision mediump float; varying vec2 t; uniform sampler2D s; void main() { gl_FragColor = texture2D(s, t); }'));
  gl.linkProgram(program); gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  const picture = new OffscreenCanvas(c.width, c.height), p = picture.getContext('2d');
  const grad = p.createLinearGradient(0, 0, c.width, c.height);
  grad.addColorStop(0, '#e8463a'); grad.addColorStop(1, '#af6f3b');
  p.fillStyle = grad; p.fillRect(0, 0, c.width, c.height);
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, p.getImageData(0, 0, c.width, c.height));
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  window.frameTimes = [];
  (function frame() {
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    window.frameTimes.push(performance.now());
    requestAnimationFrame(frame);
  })();
</script>`;

// The anchor page in a tab of its own: its main-thread share and its frames over `seconds`.
async function anchorRun(browser, port, seconds) {
  const context = await browser.newContext(phone);
  try {
    const tab = await context.newPage();
    await tab.goto(`http://127.0.0.1:${port}/`);
    await tab.waitForTimeout(1000);
    await tab.evaluate(() => { window.frameTimes = []; });
    const share = (await busy(tab, seconds)).share;
    return {share, ...frameStats(await tab.evaluate(() => window.frameTimes))};
  } finally {
    await context.close();
  }
}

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
    const still = await anchorRun(browser, anchor.address().port, 5);
    row('main-thread busy, idle play room', `${(100 * idle.share).toFixed(1)} % (anchor page: ${(100 * still.share).toFixed(1)} %; ` +
        `framebuffer status checks ${idle.checksPerSecond.toFixed(1)}/s)`, '<= 15 %');

    // 4: tapping the stall, ten taps a second; then the anchor page, for as long.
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
    const changes = await p.evaluate(() => window.sizeChanges);
    const size = changes.length && changes[changes.length - 1].low ? 'canvas at 480 x 850' : 'full canvas';
    const ref = await anchorRun(browser, anchor.address().port, 5);
    row('tapping, headless Chromium here', `${tapping.fps.toFixed(1)} fps, p95 ${tapping.p95.toFixed(1)} ms, ${size} ` +
        `(anchor page: ${ref.fps.toFixed(1)} fps, p95 ${ref.p95.toFixed(1)} ms)`, '>= 55 fps, p95 <= 25 ms');
    await context.close();

    // 5: sharpness over fresh loads (each its own context: a new player).
    const sizes = [];
    for (let i = 0; i < 3; i++) {
      const c = await browser.newContext(phone);
      await c.addInitScript(hooks);
      const v = await visit(c, own.url, false);
      await v.page.waitForTimeout(15000);
      const {changes, play, times} = await v.page.evaluate(() => ({changes: window.sizeChanges, play: Module.roomShownAt.play,
                                                                    times: window.frameTimes}));
      const low = changes.length > 0 && changes[changes.length - 1].low;
      const at = changes.map((ch) => `${ch.low ? 'low' : 'full'} at ${((ch.at - play) / 1000).toFixed(1)} s`);
      // The presents a second at full size, from the play room's first frame to the first change.
      const end = changes.length ? changes[0].at : play + 15000;
      const full = times.filter((t) => t >= play && t < end).length / Math.max(0.001, (end - play) / 1000);
      sizes.push(`${low ? 'low (480 x 850)' : 'full'} [${at.join(', ') || 'no change'}; full canvas ${full.toFixed(0)} presents/s]`);
      await c.close();
    }
    row('sharp at DPR 3 (canvas 15 s into the play room, 3 loads)', sizes.join('; '),
        'full unless most frames are late for 2 s after the loading; back after 5 s on time');
  } finally {
    await browser.close();
    own.server.close();
    anchor.close();
  }
  console.log('\n| what | measured | goal |\n|---|---|---|');
  for (const [what, value, goal] of rows) console.log(`| ${what} | ${value} | ${goal} |`);
})();

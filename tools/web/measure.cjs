// Measures the page: its download size (each file, raw and gzip) and, in headless Chromium, the
// time to the play room and the time between the frames the game presents there.
//   NODE_PATH=~/.cache/bungeo-web/node/node_modules node tools/web/measure.cjs [PAGE_DIR]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {chromium} = require('playwright-core');
const {serve} = require('./serve.cjs');

(async () => {
  const dir = process.argv[2] || path.join(__dirname, '../../build/web/page');
  let raw = 0, packed = 0;
  for (const f of fs.readdirSync(dir, {recursive: true}).sort()) {
    if (!fs.statSync(path.join(dir, f)).isFile()) continue;
    const bytes = fs.readFileSync(path.join(dir, f));
    const gz = zlib.gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    packed += gz;
    console.log(`${f.padEnd(20)} ${(bytes.length / 1e6).toFixed(2)} MB (gzip ${(gz / 1e6).toFixed(2)} MB)`);
  }
  console.log(`${'page'.padEnd(20)} ${(raw / 1e6).toFixed(2)} MB (gzip ${(packed / 1e6).toFixed(2)} MB)`);

  const {server, url} = await serve(dir);
  const browser = await chromium.launch({executablePath: process.env.BUNGEO_CHROMIUM || '/usr/bin/chromium',
                                         args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
  const context = await browser.newContext({viewport: {width: 480, height: 850}});
  // A presented frame: the first drawing into the page's own framebuffer after drawing into the
  // game's canvas texture (the game copies its canvas to the page once a frame).
  await context.addInitScript(() => {
    window.frameTimes = [];
    let onPage = false;
    for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
      for (const name of ['clear', 'drawArrays', 'drawElements']) {
        const original = proto[name];
        proto[name] = function (...args) {
          const page = this.getParameter(this.FRAMEBUFFER_BINDING) === null;
          if (page && !onPage) window.frameTimes.push(performance.now());
          onPage = page;
          return original.apply(this, args);
        };
      }
    }
  });
  const page = await context.newPage();
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.calledRun, null, {timeout: 60000});
  const started = Date.now() - t0;
  await page.waitForFunction(() => { try { return !!Module.FS.stat('/saves/bread.ini'); } catch (e) { return false; } },
                             null, {timeout: 60000, polling: 100});
  const saving = Date.now() - t0;
  await page.waitForTimeout(1000);
  await page.evaluate(() => { window.frameTimes = []; });
  await page.waitForTimeout(5000);
  const times = await page.evaluate(() => window.frameTimes);
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  const mean = (times[times.length - 1] - times[0]) / (times.length - 1);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
  console.log(`started ${started} ms, first save ${saving} ms after the page was asked for (localhost)`);
  console.log(`play room: ${times.length} frames in 5 s, frame time mean ${mean.toFixed(2)} ms ` +
              `(${(1000 / mean).toFixed(1)} fps), median ${at(0.5).toFixed(2)} ms, 95% ${at(0.95).toFixed(2)} ms`);
  await browser.close();
  server.close();
})();

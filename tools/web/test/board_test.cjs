// The page against the real online boards: a bungeo-board server on a fresh SQLite file that allows
// the page's origin, a contest played on the page with the mouse, and the score the game counted
// on the board, verified by the server's replay of the presses.
//   BUNGEO_PAGE=build/web/page BUNGEO_BOARD=build/release/server/bungeo-board node --test tools/web/test/board_test.cjs
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const {spawn} = require('node:child_process');
const {chromium} = require('playwright-core');
const {serve} = require('../serve.cjs');

const pageDir = process.env.BUNGEO_PAGE || path.join(__dirname, '../../../build/web/page');
const boardBinary = process.env.BUNGEO_BOARD || path.join(__dirname, '../../../build/release/server/bungeo-board');
const chromiumPath = process.env.BUNGEO_CHROMIUM || '/usr/bin/chromium';
const shotDir = process.env.BUNGEO_SHOTS || os.tmpdir();
const kUnitsW = 480, kUnitsH = 850;

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const {port} = s.address();
      s.close(() => resolve(port));
    });
  });
}

// The board's HTTP interface from here (no browser, no Origin).
async function board(port, method, at, body, token) {
  const headers = {'Content-Type': 'application/json'};
  if (token) headers.Authorization = 'Bearer ' + token;
  const res = await fetch(`http://127.0.0.1:${port}${at}`, {method, headers, body: body && JSON.stringify(body)});
  return {status: res.status, body: await res.json()};
}

async function startBoard(dir, origin) {
  const port = await freePort();
  const proc = spawn(boardBinary, ['--db', 'sqlite:' + path.join(dir, 'board.db'), '--port', String(port),
                                   '--allow-origin', origin], {stdio: ['ignore', 'ignore', 'pipe']});
  let log = '';
  proc.stderr.on('data', (d) => { log += d; });
  for (let i = 0; i < 300; i++) {
    try {
      if ((await fetch(`http://127.0.0.1:${port}/healthz`)).ok) return {port, proc, log: () => log};
    } catch (e) {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  proc.kill();
  throw new Error('bungeo-board did not start: ' + log);
}

async function pagePoint(page, cx, cy) {
  const {l, t, w, h} = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {l: r.left, t: r.top, w: r.width, h: r.height};
  });
  const s = Math.min(w / kUnitsW, h / kUnitsH);
  return {x: l + (w - kUnitsW * s) / 2 + cx * s, y: t + (h - kUnitsH * s) / 2 + cy * s};
}

// A tap: the press and the release in frames of their own, as a finger makes them.
async function click(page, cx, cy) {
  const p = await pagePoint(page, cx, cy);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await frames(page, 3);
  await page.mouse.up();
}

// Waits for n frames of the game (the number of the frame it showed last, Module.gameFrame).
async function frames(page, n) {
  const from = await page.evaluate(() => Module.gameFrame || 0);
  await page.waitForFunction((f) => (Module.gameFrame || 0) >= f, from + n, {timeout: 120000, polling: 'raf'});
}

// The play room shows (past the loading screen).
async function untilPlaying(page) {
  await page.waitForFunction(() => window.Module && Module.roomShownAt && Module.roomShownAt.play, null,
                             {timeout: 90000, polling: 200});
  await frames(page, 30);
}

// What IndexedDB holds for a file of the save folder (emscripten's IDBFS: database "/saves", store
// "FILE_DATA", one record per path), as text; null when absent.
function storedFile(page, file) {
  return page.evaluate((at) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(at);
      get.onsuccess = () => resolve(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents)
                                                                      : null);
      get.onerror = () => reject(get.error);
    };
  }), '/saves/' + file);
}

test('a contest played on the page reaches the online board verified, with the score the game counted',
     {skip: !fs.existsSync(boardBinary) && 'no bungeo-board built', timeout: 480000}, async (t) => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'bungeo-web-board-'));
  const {server, url} = await serve(pageDir);
  const origin = url.replace(/\/$/, '');
  const b = await startBoard(tmp, origin);
  const browser = await chromium.launch({executablePath: chromiumPath,
                                         args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader']});
  try {
    const context = await browser.newContext({viewport: {width: 480, height: 890}});
    const page = await context.newPage();
    const errors = [], consoleLines = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => consoleLines.push(m.text()));
    if (process.env.BUNGEO_DEBUG_SHOTS) {
      page.on('console', (m) => process.stderr.write('console: ' + m.text() + '\n'));
      page.on('pageerror', (e) => process.stderr.write('pageerror: ' + e.message + '\n' + e.stack + '\n'));
    }
    const boardUrl = `http://127.0.0.1:${b.port}`;
    // The player has signed in to the game's services (the settings panel's leaderboards entry):
    // the first visit keeps that in the saves, the next one plays against the board with the
    // account's name given in the page's address.
    await page.goto(url);
    await untilPlaying(page);
    await page.evaluate(() => new Promise((resolve, reject) => {
      Module.FS.writeFile('/saves/leaderboards.ini', '[account]\nsigned_in="1"\n');
      Module.FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
    }));
    await page.goto(url + '?board=' + encodeURIComponent(boardUrl) + '&name=' + encodeURIComponent('웹붕어'));
    await untilPlaying(page);
    // Menu, the special shop, three slow swipes along its carousel to the contest, and its start.
    await click(page, 240, 668);
    await frames(page, 30);
    if (process.env.BUNGEO_DEBUG_SHOTS) await page.screenshot({path: path.join(shotDir, 'web_board_menu.png')});
    await click(page, 368, 288);
    await frames(page, 60);
    if (process.env.BUNGEO_DEBUG_SHOTS) await page.screenshot({path: path.join(shotDir, 'web_board_shop0.png')});
    for (let i = 0; i < 3; i++) {
      const from = await pagePoint(page, 400, 300), mid = await pagePoint(page, 300, 300),
            to = await pagePoint(page, 190, 300);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await frames(page, 1);
      await page.mouse.move(mid.x, mid.y);
      await frames(page, 60);
      await page.mouse.move(to.x, to.y);
      await frames(page, 60);
      await page.mouse.up();
      await frames(page, 60);
    }
    await page.screenshot({path: path.join(shotDir, 'web_board_shop.png')});
    await click(page, 240, 640);
    // The contest asked the board for a ticket as it opened; the game did not wait for it.
    await page.waitForFunction(() => Module.boardLog.some((c) => c.path === '/v1/tickets' && c.status === 201),
                               null, {timeout: 30000, polling: 100});
    await frames(page, 100);
    // Taps at a human pace through the countdown, the run and past its end.
    let taps = 0;
    const deadline = Date.now() + 200000;
    while (!(await page.evaluate(() => Module.boardLog.some((c) => c.path === '/v1/scores'))) &&
           Date.now() < deadline) {
      await click(page, 300, 420);
      await frames(page, 12);
      if (++taps === 30) await page.screenshot({path: path.join(shotDir, 'web_board_contest.png')});
    }
    await frames(page, 60);
    await page.screenshot({path: path.join(shotDir, 'web_board_result.png')});
    const log = await page.evaluate(() => Module.boardLog.filter((c) => c.method === 'POST'));
    assert.deepEqual(log.map((c) => c.method + ' ' + c.path + ' ' + c.status),
                     ['POST /v1/accounts 201', 'POST /v1/tickets 201', 'POST /v1/scores 201'],
                     [...errors, ...consoleLines, b.log()].join('\n'));
    // The board holds the count the game kept as this machine's best, verified.
    const counted = await page.evaluate(() => {
      const m = /\nbesttouch="([^"]*)"/.exec(Module.FS.readFile('/saves/bread.ini', {encoding: 'utf8'}));
      return m ? Number(m[1]) : -1;
    });
    assert.ok(counted > 10, 'the contest counted ' + counted);
    t.diagnostic('the contest counted ' + counted);
    const top = await board(b.port, 'GET', '/v1/boards/contest?n=10');
    assert.equal(top.status, 200);
    assert.equal(top.body.entries.length, 1);
    assert.equal(top.body.entries[0].score, counted);
    assert.equal(top.body.entries[0].verified, true);
    // The token is kept in IndexedDB beside the saves, with the board it belongs to, and is not in
    // the save export.
    const kept = await storedFile(page, 'board_token');
    assert.ok(kept, 'no token in IndexedDB');
    const [token, owner] = kept.split('\n');
    assert.match(token, /^[0-9a-f]{64}$/);
    assert.equal(owner, boardUrl);
    assert.equal((await board(b.port, 'GET', '/v1/boards/contest/me', null, token)).body.score, counted);
    const exported = await page.evaluate(() => UTF8ToString(Module._bungeo_web_export()));
    assert.ok(exported.length > 0);
    assert.ok(!exported.includes(token), 'the save export carries the token');
    // The game's leaderboard screen (menu, settings, its leaderboards entry, the contest's tab) reads
    // the board: its top 10 and the player's own row.
    await click(page, 240, 668);
    await frames(page, 30);
    await click(page, 368, 608);
    await frames(page, 50);
    await click(page, 368, 128);
    await frames(page, 30);
    await click(page, 408, 168);
    await page.waitForFunction(() => Module.boardLog.some((c) => c.path === '/v1/boards/contest/me' && c.status === 200),
                               null, {timeout: 30000, polling: 100});
    await frames(page, 30);
    await page.screenshot({path: path.join(shotDir, 'web_board_screen.png')});
    // Nothing left waiting.
    assert.deepEqual(JSON.parse(await storedFile(page, 'board_queue.json')), []);
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    await browser.close();
    b.proc.kill('SIGTERM');
    server.close();
    fs.rmSync(tmp, {recursive: true, force: true});
  }
});

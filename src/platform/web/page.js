// Browser build, before the game starts (emcc --pre-js): the save folder in IndexedDB, the page's
// back button, visibility and the phone's keyboard handed to the game.
var Module = typeof Module !== 'undefined' ? Module : {};

// The game's saves live in /saves, an IndexedDB folder read back before main runs.
Module.arguments = ['--save-dir', '/saves'];

// A browser asked for less motion (prefers-reduced-motion) gets the game's softer flashes.
function bungeoReducedMotion() {
  if (window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches)
    Module.arguments.push('--reduced-motion');
}
bungeoReducedMotion();

// A page opened from the home screen (standalone: no browser back button) and iOS (no back key at
// all) get the game's on-screen back button.
function bungeoBackButton() {
  var standalone = window.matchMedia && window.matchMedia('(display-mode: standalone)').matches;
  var ios = /iPad|iPhone|iPod/.test(navigator.userAgent) || navigator.standalone !== undefined;
  if (standalone || ios) Module.arguments.push('--back-button');
}
bungeoBackButton();

// The online leaderboards (bungeo-board) at the address the page is given: Module.boardUrl set by
// the page that embeds the game, or ?board=https://board.example in the page's address; else the
// game's build setting, which is empty by default (this device's boards only); Module.boardName or
// ?name= names the account beforehand. An account's token
// belongs to the board that gave it: the game never sends it to another address.
function bungeoBoardAddress() {
  var wanted = Module.boardUrl || new URLSearchParams(location.search).get('board');
  if (!wanted) return;
  try {
    var url = new URL(wanted);
    if ((url.protocol !== 'https:' && url.protocol !== 'http:') || url.username || url.password || url.search ||
        url.hash)
      throw new Error('not an http(s) address');
    Module.arguments.push('--board', url.href.replace(/\/+$/, ''));
    // The account's name given beforehand (as --board-name): sign-in then asks nothing.
    var name = Module.boardName || new URLSearchParams(location.search).get('name');
    if (name) Module.arguments.push('--board-name', name);
  } catch (e) {
    console.warn('bungeo: no online boards: ' + wanted + ': ' + e.message);
  }
}
bungeoBoardAddress();
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  bungeoLaterPictures();
  // The saves are read only once this tab holds the lock: a tab that waited reads what the first
  // one stored last.
  addRunDependency('bungeo-saves');
  bungeoTabLock(function () {
    FS.mkdir('/saves');
    FS.mount(IDBFS, {}, '/saves');
    FS.syncfs(true, function (err) {
      if (err) console.warn('bungeo: the saves could not be read back', err);
      removeRunDependency('bungeo-saves');
    });
  });
});

// One game at a time on the saves, as on the desktop's folder lock: a second tab would write over
// what the first saved. The lock is held for the life of the page. A second tab says that the game
// is open elsewhere and waits: when the first tab closes, it starts by itself. (Pages served over
// plain http to another machine have no locks; they start without one.)
function bungeoTabLock(taken) {
  if (!navigator.locks) {
    taken();
    return;
  }
  function start() {
    if (Module.onLockTaken) Module.onLockTaken();
    taken();
    return new Promise(function () {});
  }
  navigator.locks.request('bungeo-saves', {ifAvailable: true}, function (lock) {
    if (lock) return start();
    if (Module.onBusy) Module.onBusy();
    navigator.locks.request('bungeo-saves', start);
  });
}

// Most pictures, the sounds and the fonts' fuller cuts are not in the package the game starts with
// (tools/web/trim_assets.py): they are downloaded here while the game runs, two at a time, in the
// order of assets/later.json (what the play room needs first), each written into the game's
// /assets folder when it has arrived (a sound not here yet is skipped, or started when it comes if
// it loops). A picture the game draws before it
// came (or a text with a character the start's fonts lack) is asked for by name
// (Module.bungeoNeed, from the game) and goes first; the game waits for it, with the loading bar
// over the last frame. When everything is here, the page registers its
// service worker (bungeoOffline), which then keeps the files the browser has just downloaded.
// Module.picturesWaited lists the pictures the game had to wait for.
Module.picturesWaited = [];
// The list is asked for at once, while the game's own files are still coming.
var bungeoLaterList = fetch('assets/later.json').then(function (res) { return res.ok ? res.json() : {files: []}; })
  .catch(function () { return {files: []}; });
function bungeoLaterPictures() {
  var queue = [], left = 0, running = 0, waiting = null, total = 0;
  function showWait() {
    var bar = document.getElementById('loading');
    if (!bar) return;
    bar.style.display = waiting ? 'block' : 'none';
    if (waiting) document.getElementById('bar').style.width = (100 * (1 - left / Math.max(1, total))) + '%';
  }
  function arrived(file, bytes) {
    var at = '/assets/' + file;
    FS.mkdirTree(at.slice(0, at.lastIndexOf('/')));
    FS.writeFile(at, bytes);
    if (waiting === at) {
      waiting = null;
      showWait();
    }
  }
  function next() {
    if (queue.length === 0 && running === 0) {
      bungeoOffline();
      return;
    }
    while (running < 2 && queue.length) {
      var item = queue.shift();
      running++;
      (function (file, size, tries) {
        function get() {
          fetch('assets/' + file.split('/').map(encodeURIComponent).join('/')).then(function (res) {
            if (!res.ok) throw new Error(file + ': ' + res.status);
            return res.arrayBuffer();
          }).then(function (buf) {
            arrived(file, new Uint8Array(buf));
            done();
          }, function (err) {
            if (--tries > 0) { setTimeout(get, 1000); return; }
            console.warn('bungeo: a file could not be downloaded', err);
            arrived(file, new Uint8Array(0));
            done();
          });
        }
        function done() {
          left -= size;
          running--;
          if (waiting) showWait();
          next();
        }
        get();
      })(item[0], item[1], 5);
    }
  }
  Module.bungeoNeed = function (path) {
    Module.picturesWaited.push(path);
    // The game names the file from its assets folder, given as "assets" or "/assets".
    var file = path.replace(/^\/?assets\//, '');
    waiting = '/assets/' + file;
    showWait();
    for (var i = 0; i < queue.length; i++) {
      if (queue[i][0] === file) queue.unshift(queue.splice(i, 1)[0]);
    }
  };
  addRunDependency('bungeo-later-list');
  bungeoLaterList.then(function (list) {
      queue = list.files.slice();
      queue.forEach(function (f) { left += f[1]; });
      total = left;
      removeRunDependency('bungeo-later-list');
    });
  // After the game's package (the run waits for the list too): the start's own files come first.
  Module.bungeoStartLater = next;
}

// Called by the game after each file it wrote (src/platform/sdl/web_page.cpp). One copy runs at a
// time; writes during a copy get one more copy after it. savesSynced counts finished copies.
Module.savesSynced = 0;
(function () {
  var running = false, again = false;
  Module.bungeoSyncSaves = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('bungeo: the saves could not be stored', err);
      if (again) { again = false; Module.bungeoSyncSaves(); return; }
      Module.savesSynced++;
    });
  };
})();

// The game's requests to the online boards (src/platform/sdl/web_board.cpp), one at a time: the
// answer goes back to the game with its status, 0 when the board could not be reached (offline, a
// page of an origin the board does not allow, no answer within 20 s). The token goes in a header,
// never with cookies. Module.boardLog lists each request's method, path and status, for the tests.
Module.boardLog = [];
Module.bungeoBoardFetch = function (call, method, url, body, token) {
  var headers = {};
  if (method !== 'GET') headers['Content-Type'] = 'application/json';
  if (token) headers['Authorization'] = 'Bearer ' + token;
  var abort = new AbortController();
  var timer = setTimeout(function () { abort.abort(); }, 20000);
  var status = 0;
  fetch(url, {method: method, headers: headers, body: method === 'GET' ? undefined : body, mode: 'cors',
              credentials: 'omit', cache: 'no-store', signal: abort.signal})
    .then(function (res) {
      status = res.status;
      return res.text();
    })
    .catch(function () { return ''; })
    .then(function (text) {
      clearTimeout(timer);
      if (text.length > (1 << 20)) text = '';  // no answer of the board is this long
      Module.boardLog.push({method: method, path: new URL(url).pathname, status: status});
      Module.ccall('bungeo_web_board_answer', null, ['number', 'number', 'string'], [call, status, text]);
    });
};
// Back online: what waits for its backoff goes now.
window.addEventListener('online', function () {
  if (Module._bungeo_web_board_retry) Module._bungeo_web_board_retry();
});

// Browsers start sound only from a touch that counts as the user's (a finger lifted, a click, a
// key): the audio is resumed on each, as emscripten's own resume listens to the finger going down.
function bungeoResumeAudio() {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state === 'suspended') audio.resume();
}
['touchend', 'pointerup', 'click', 'keydown'].forEach(function (name) {
  window.addEventListener(name, bungeoResumeAudio, true);
});

Module.onRuntimeInitialized = function () {
  bungeoKeepSaves();
  Module.bungeoStartLater();
  // A hidden tab is the phone app in the background.
  document.addEventListener('visibilitychange', function () {
    Module._bungeo_web_visible(document.hidden ? 0 : 1);
  });
  // The browser's (or the phone's) back button is the game's back key: a history entry of our own
  // is pushed at the first touch (browsers skip entries pushed without one) and put back each time.
  var armed = false;
  function arm() {
    if (armed) return;
    armed = true;
    history.pushState({bungeo: true}, '');
  }
  window.addEventListener('pointerdown', arm, true);
  window.addEventListener('keydown', arm, true);
  Module.backPresses = 0;
  window.addEventListener('popstate', function () {
    if (!armed) return;
    history.pushState({bungeo: true}, '');
    Module.backPresses++;
    Module._bungeo_web_back();
  });
  bungeoPhoneKeyboard();
  bungeoSaveButtons();
};

// Asks the browser to keep the page's storage (the saves in IndexedDB) when it runs short of space,
// instead of evicting it with the other sites' data. Browsers grant it for an installed page or
// one the player uses often; a private window keeps nothing once closed whatever the answer.
function bungeoKeepSaves() {
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (kept) { Module.storageKept = kept; }, function () {});
  }
}

// The service worker (sw.js) is registered once the page holds all its files, so that it fills its
// cache from what the page has just downloaded. A newer build's worker, installed in the background,
// is told to take over: this page runs on as it loaded, and the next load is the new build whole.
function bungeoOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).then(function (reg) {
    function takeOver(worker) {
      if (!worker) return;
      if (worker.state === 'installed') worker.postMessage('take-over');
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed') worker.postMessage('take-over');
      });
    }
    takeOver(reg.waiting || reg.installing);
    reg.addEventListener('updatefound', function () { takeOver(reg.installing); });
    if (navigator.serviceWorker.controller) reg.update().catch(function () {});
  }).catch(function (e) { console.warn('bungeo: no offline copy', e); });
}

// A phone shows its keyboard only for a focused text field of the page: while the game shows a
// text field, a touch focuses a hidden one, and what is typed there goes to the game as text
// events. The field keeps one space before the caret, so that a Backspace on an empty entry still
// changes it (phone keyboards send no key code for it).
function bungeoPhoneKeyboard() {
  var keys = document.createElement('input');
  keys.type = 'text';
  keys.setAttribute('autocomplete', 'off');
  keys.setAttribute('autocorrect', 'off');
  keys.setAttribute('autocapitalize', 'off');
  keys.setAttribute('spellcheck', 'false');
  keys.setAttribute('aria-hidden', 'true');
  // 16px: a smaller font makes a phone zoom into the field when it takes the focus.
  keys.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0;' +
                       'font-size:16px;pointer-events:none;';
  document.body.appendChild(keys);
  var composing = false;
  function reset() {
    keys.value = ' ';
    keys.setSelectionRange(1, 1);
  }
  function flush() {
    if (composing) return;
    var v = keys.value;
    if (v === ' ') return;
    if (v === '') Module._bungeo_web_key(0);
    else Module.ccall('bungeo_web_text', null, ['string'], [v.charAt(0) === ' ' ? v.slice(1) : v]);
    reset();
  }
  keys.addEventListener('input', function (e) { if (!e.isComposing) flush(); });
  keys.addEventListener('compositionstart', function () { composing = true; });
  keys.addEventListener('compositionupdate', function (e) {
    Module.ccall('bungeo_web_composing', null, ['string'], [e.data || '']);
  });
  keys.addEventListener('compositionend', function () {
    composing = false;
    flush();
  });
  // The game has these keys through the field only, not also through the window.
  ['keydown', 'keypress', 'keyup'].forEach(function (name) {
    keys.addEventListener(name, function (e) {
      e.stopPropagation();
      if (name === 'keydown' && e.key === 'Enter') {
        e.preventDefault();
        Module._bungeo_web_key(1);
      }
    });
  });
  // The game opens its text field on the frame after the touch that asks for it (the second press
  // of a double tap, say): after each touch the field is watched for a moment and focused as soon
  // as it is wanted, while the touch still counts as the player's (the browser shows the keyboard
  // only then).
  var watching = 0;
  function focusWhenWanted() {
    if (Module._bungeo_web_text_wanted() && document.activeElement !== keys) {
      keys.focus({preventScroll: true});
      reset();
      watching = 0;
      return;
    }
    if (--watching > 0) requestAnimationFrame(focusWhenWanted);
  }
  function touched(e) {
    if (e.type === 'pointerup' && e.pointerType !== 'touch') return;
    var idle = watching === 0;
    watching = 60;
    if (idle) focusWhenWanted();
  }
  window.addEventListener('touchend', touched, true);
  window.addEventListener('pointerup', touched, true);
  // The keyboard goes away with the game's text field.
  setInterval(function () {
    if (document.activeElement === keys && !Module._bungeo_web_text_wanted()) keys.blur();
  }, 250);
}

// A short word of the page's own, in the page's font (an alert would be drawn by the browser, with
// its fonts): shown over the bar of buttons for a few seconds, or until tapped.
function bungeoNote(text) {
  var note = document.getElementById('note');
  if (!note) return;
  note.textContent = text;
  note.style.display = 'block';
  clearTimeout(bungeoNote.timer);
  bungeoNote.timer = setTimeout(function () { note.style.display = 'none'; }, 5000);
  note.onclick = function () { note.style.display = 'none'; };
}

// The saves carried to another device and back: the page's two buttons under the canvas. The
// export is the game's own (both save files, a format version, a checksum); a file taken back goes
// to the game as a file dropped on its window, which checks it, asks and starts over. Only the
// first 64 KB and a byte are read: anything larger is not a save export, and the game says so.
function bungeoSaveButtons() {
  var exportButton = document.getElementById('save-export');
  var importButton = document.getElementById('save-import');
  if (!exportButton || !importButton) return;
  var picker = document.createElement('input');
  picker.type = 'file';
  picker.accept = '.bungeo,application/json';
  picker.id = 'save-picker';
  picker.style.display = 'none';
  document.body.appendChild(picker);
  Module.savesExported = 0;
  function download(text) {
    if (!text) {
      bungeoNote('내보낼 저장이 아직 없어요. (There is no saved game to export yet.)');
      return;
    }
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([text], {type: 'application/json'}));
    a.download = 'bungeo-' + new Date().toISOString().slice(0, 10) + '.bungeo';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
    Module.savesExported++;
  }
  exportButton.addEventListener('click', function () {
    // Called directly: ccall hands back a promise while the asyncify frame loop sleeps.
    download(UTF8ToString(Module._bungeo_web_export()));
  });
  importButton.addEventListener('click', function () { picker.click(); });
  picker.addEventListener('change', function () {
    var file = picker.files && picker.files[0];
    picker.value = '';
    if (!file) return;
    file.slice(0, 65537).arrayBuffer().then(function (bytes) {
      var path = '/tmp/import.bungeo';
      FS.writeFile(path, new Uint8Array(bytes));
      Module.ccall('bungeo_web_drop', null, ['string'], [path]);
    });
  });
}

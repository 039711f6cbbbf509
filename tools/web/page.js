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
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // One game at a time on the saves, as on the desktop's folder lock: a second tab would write
  // over what the first saved. The lock is held for the life of the page. (Pages served over
  // plain http to another machine have no locks; they start without one.)
  if (navigator.locks) {
    addRunDependency('bungeo-lock');
    navigator.locks.request('bungeo-saves', {ifAvailable: true}, function (lock) {
      if (!lock) {
        if (Module.onBusy) Module.onBusy();
        return;
      }
      removeRunDependency('bungeo-lock');
      return new Promise(function () {});
    });
  }
  FS.mkdir('/saves');
  FS.mount(IDBFS, {}, '/saves');
  addRunDependency('bungeo-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('bungeo: the saves could not be read back', err);
    removeRunDependency('bungeo-saves');
  });
});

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
};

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
  function touched(e) {
    if (e.type === 'pointerup' && e.pointerType !== 'touch') return;
    if (Module._bungeo_web_text_wanted() && document.activeElement !== keys) {
      keys.focus({preventScroll: true});
      reset();
    }
  }
  window.addEventListener('touchend', touched, true);
  window.addEventListener('pointerup', touched, true);
  // The keyboard goes away with the game's text field.
  setInterval(function () {
    if (document.activeElement === keys && !Module._bungeo_web_text_wanted()) keys.blur();
  }, 250);
}

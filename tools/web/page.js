// Browser build, before the game starts (emcc --pre-js): the save folder in IndexedDB, the page's
// back button and visibility handed to the game, and a progress callback for the loading bar.
var Module = typeof Module !== 'undefined' ? Module : {};

// The game's saves live in /saves, an IndexedDB folder read back before main runs.
Module.arguments = ['--save-dir', '/saves'];
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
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
};

// Runs inside the game's module before it starts (linked with --pre-js): the display is the
// page's canvas, and the saves folder is kept in the page's IndexedDB. It is read back before
// main() starts, and written back after every change the game makes (the game calls
// persist()); a change made while a copy is running is copied by one more run after it.
(function () {
  if (typeof ENVIRONMENT_IS_PTHREAD !== 'undefined' && ENVIRONMENT_IS_PTHREAD) return;
  var folder = '/saves';
  Module.arguments = (Module.arguments || []).concat(['--data-dir', folder]);
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    // The page's canvas is the game's display.
    ENV.SDL_VIDEODRIVER = 'emscripten';
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('saves');
    FS.syncfs(true, function (err) {
      if (err) console.warn('saves: cannot read the browser storage: ' + err);
      removeRunDependency('saves');
    });
  });

  var running = false;
  var again = false;
  var waiting = [];
  function copy() {
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.warn('saves: cannot write the browser storage: ' + err);
      if (again) return copy();
      running = false;
      var done = waiting;
      waiting = [];
      done.forEach(function (resolve) { resolve(); });
    });
  }
  Module.spellreelStorage = {
    persist: function () {
      if (running) again = true;
      else copy();
    },
    // Resolves when every change made so far is in IndexedDB.
    idle: function () {
      if (!running) return Promise.resolve();
      return new Promise(function (resolve) { waiting.push(resolve); });
    },
  };
})();

// The game's page: the module's settings (canvas, output, status), sound unlocked on the
// first touch, click or key as browsers require, and what the page's tests read
// (window.spellreelGame).
(function () {
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var game = (window.spellreelGame = {
    started: performance.now(),
    firstFrameMs: null, // from the page's start to the game's first frame
    ended: null, // the exit code, when the game ended
    lines: [], // what the game printed
  });

  function line(text) {
    game.lines.push(text);
    if (game.lines.length > 2000) game.lines.shift();
    if (game.firstFrameMs === null && /first frame after/.test(text)) {
      game.firstFrameMs = performance.now() - game.started;
      status.style.display = 'none';
    }
  }

  window.Module = {
    canvas: canvas,
    // ?crowd: the frame-rate measure's battle (five reels, sixty enemies; see --battle-crowd).
    arguments: /[?&]crowd(&|=|$)/.test(location.search) ? ['--battle-crowd'] : [],
    print: function (text) {
      line(text);
      console.log(text);
    },
    printErr: function (text) {
      line(text);
      console.warn(text);
    },
    setStatus: function (text) {
      if (game.firstFrameMs === null) status.textContent = text || 'Starting…';
    },
    onGameEnded: function (code) {
      game.ended = code;
    },
    onAbort: function (what) {
      status.style.display = '';
      status.textContent = 'The game stopped: ' + what;
    },
  };

  // Browsers start sound suspended until the player does something on the page.
  function unlockSound() {
    var sdl = window.Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state !== 'running') context.resume();
    if (context && context.state === 'running') {
      ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
        document.removeEventListener(type, unlockSound, true);
      });
    }
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    document.addEventListener(type, unlockSound, true);
  });

  // The page keeps the keyboard on the game.
  canvas.addEventListener('pointerdown', function () {
    canvas.focus();
  });
})();

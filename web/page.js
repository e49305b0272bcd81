// The page around the game's canvas: its size in device pixels, the loading indicator, focus,
// fullscreen (a button, F11 and Alt+Enter), the favicon the game draws from its hero, and the
// on-screen controls of a touch screen. A joypad needs nothing here: the Gamepad API's
// standard pad reaches the game as joypad 1 through SDL.
//
// The on-screen controls press the keys of the default key settings (arrows, Return, Escape,
// left Shift) as a keyboard would, so they drive exactly what those keys drive.
//
// Also loaded by node (tests/web/page_test.js), which takes the functions that need no page.
var VelkPage = (function () {
  'use strict';

  var kScreenWidth = 640;   // pixels of the game's frame
  var kScreenHeight = 480;
  var kControlsHeight = 190;  // CSS pixels under the canvas for the controls, upright screens
  var kMinHoldMs = 50;        // a tap holds its key at least this long: three frames
  var kDeadZone = 0.3;        // of the d-pad's radius: no direction near its centre
  var kButtonIdleMs = 2500;   // the fullscreen button goes after this long without the pointer

  // The actions of the on-screen controls and the keys they press.
  var kTouchKeys = {
    up: { key: 'ArrowUp', code: 'ArrowUp', keyCode: 38 },
    down: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
    left: { key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37 },
    right: { key: 'ArrowRight', code: 'ArrowRight', keyCode: 39 },
    decide: { key: 'Enter', code: 'Enter', keyCode: 13 },
    cancel: { key: 'Escape', code: 'Escape', keyCode: 27 },
    dash: { key: 'Shift', code: 'ShiftLeft', keyCode: 16 },
  };

  // The canvas's drawing buffer: its CSS size in device pixels. The canvas covers the whole
  // room; the game places its frame in it (whole steps where they fill most of the room, else
  // the largest sharp fit: platform/frame_fit.h) and tells where (Module.velkFramePlacement).
  function canvasPixels(cssWidth, cssHeight, pixelRatio) {
    var ratio = pixelRatio > 0 ? pixelRatio : 1;
    return { width: Math.max(0, Math.round(cssWidth * ratio)),
             height: Math.max(0, Math.round(cssHeight * ratio)) };
  }

  // The room the canvas gets: an upright touch screen keeps a band under it for the controls.
  function canvasRoom(viewWidth, viewHeight, touch) {
    if (touch && viewHeight > viewWidth) {
      return { width: viewWidth, height: Math.max(0, viewHeight - kControlsHeight) };
    }
    return { width: viewWidth, height: viewHeight };
  }

  // Emscripten's status texts ("Downloading data... (12/345)", "Running...", "") as a label
  // and a fraction (null when the text has no counts).
  function loadingProgress(text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    var fraction = null;
    if (m && Number(m[2]) > 0) fraction = Math.min(1, Number(m[1]) / Number(m[2]));
    var label = (text || '').replace(/\(.*\)/, '').replace(/\.\.\.|…/g, '').trim();
    if (/^Downloading/.test(label) || label === '') label = 'Loading';
    if (fraction !== null) label += ' ' + Math.floor(fraction * 100) + '%';
    return { label: label, fraction: fraction };
  }

  // The d-pad's direction for a touch at (dx, dy) from its centre, radius `radius`: the
  // larger axis wins; null near the centre.
  function dpadDirection(dx, dy, radius) {
    if (Math.sqrt(dx * dx + dy * dy) < radius * kDeadZone) return null;
    if (Math.abs(dx) > Math.abs(dy)) return dx < 0 ? 'left' : 'right';
    return dy < 0 ? 'up' : 'down';
  }

  // Presses and releases the actions' keys through send(type, action). A release that comes
  // sooner than kMinHoldMs after its press waits until then, so that a quick tap lasts long
  // enough for the game to see it; a new press of the action cancels the waiting release.
  function KeyHolder(send, now, later, cancelLater) {
    var held = {};     // action -> time pressed
    var pending = {};  // action -> handle of the waiting release
    function releaseNow(action) {
      delete pending[action];
      if (held[action] === undefined) return;
      delete held[action];
      send('keyup', action);
    }
    this.press = function (action) {
      if (pending[action] !== undefined) {
        cancelLater(pending[action]);
        delete pending[action];
        return;  // still held
      }
      if (held[action] !== undefined) return;
      held[action] = now();
      send('keydown', action);
    };
    this.release = function (action) {
      if (held[action] === undefined || pending[action] !== undefined) return;
      var left = held[action] + kMinHoldMs - now();
      if (left <= 0) releaseNow(action);
      else pending[action] = later(function () { releaseNow(action); }, left);
    };
    this.releaseAll = function () {
      Object.keys(pending).forEach(function (a) { cancelLater(pending[a]); });
      Object.keys(held).forEach(releaseNow);
    };
    this.held = function () { return Object.keys(held).sort(); };
  }

  // ARGB8888 rows (B, G, R, A bytes, `pitch` bytes apart) as RGBA pixels for ImageData.
  function argbToRgba(bytes, width, height, pitch) {
    var out = new Uint8ClampedArray(width * height * 4);
    for (var y = 0; y < height; ++y) {
      for (var x = 0; x < width; ++x) {
        var i = y * pitch + x * 4, o = (y * width + x) * 4;
        out[o] = bytes[i + 2];
        out[o + 1] = bytes[i + 1];
        out[o + 2] = bytes[i];
        out[o + 3] = bytes[i + 3];
      }
    }
    return out;
  }

  // Wires the page's elements and returns the Module emscripten's script starts from.
  function attach(window, document) {
    var canvas = document.getElementById('canvas');
    var stage = document.getElementById('stage');
    var statusBox = document.getElementById('status');
    var statusText = document.getElementById('status-text');
    var progress = document.getElementById('progress');
    var fullscreenButton = document.getElementById('fullscreen');
    var body = document.body;
    var touch = false;
    var firstFrameShown = false;
    var afterFirstFrame = [];  // what waits until the first frame has been shown

    // The canvas fills the room; the game sizes its drawing buffer to the device pixels the
    // page names here (the browser's exact figure where it gives one, else CSS size x ratio).
    var pixels = { width: 0, height: 0 };
    var module = {};  // emscripten's Module, filled in below
    function fitCanvas() {
      var room = canvasRoom(window.innerWidth, window.innerHeight, touch);
      stage.style.height = room.height + 'px';
      canvas.style.width = room.width + 'px';
      canvas.style.height = room.height + 'px';
      pixels = canvasPixels(room.width, room.height, window.devicePixelRatio || 1);
      module.velkCanvasPixels = pixels;
    }
    if (window.ResizeObserver) {
      try {
        new window.ResizeObserver(function (entries) {
          // The browser's own rounding of the canvas's edges to device pixels, where it is
          // the computed size give or take a pixel (an emulated screen may report the real
          // one's instead).
          var box = entries[0].devicePixelContentBoxSize;
          if (box && box[0] && Math.abs(box[0].inlineSize - pixels.width) <= 1 &&
              Math.abs(box[0].blockSize - pixels.height) <= 1) {
            pixels = { width: box[0].inlineSize, height: box[0].blockSize };
            module.velkCanvasPixels = pixels;
          }
        }).observe(canvas, { box: 'device-pixel-content-box' });
      } catch (error) {
        // A browser without device-pixel-content-box keeps the computed size.
      }
    }
    function showTouchControls() {
      if (touch) return;
      touch = true;
      body.classList.add('touch');
      fitCanvas();
    }
    window.addEventListener('resize', fitCanvas);
    // A change of the device pixel ratio alone (zoom, another screen) fires no resize.
    function watchRatio() {
      if (!window.matchMedia) return;
      var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      var changed = function () {
        query.removeEventListener('change', changed);
        fitCanvas();
        watchRatio();
      };
      if (query.addEventListener) query.addEventListener('change', changed);
    }
    watchRatio();
    if ((window.navigator.maxTouchPoints || 0) > 0 ||
        (window.matchMedia && window.matchMedia('(pointer: coarse)').matches)) {
      showTouchControls();
    }
    window.addEventListener('touchstart', showTouchControls, { passive: true });
    fitCanvas();

    // Keys reach the game from anywhere on the page; the canvas takes the focus back after a
    // click or touch elsewhere, so that the page itself never keeps it (an embedding page's
    // frame gets it with the first click).
    function focusGame() { canvas.focus({ preventScroll: true }); }
    stage.addEventListener('pointerdown', focusGame);

    // Fullscreen for the whole page (the controls stay on it), from the button, F11 or
    // Alt+Enter; the canvas is fitted again by the resize that follows.
    function toggleFullscreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(function () {});
      } else if (document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function (error) {
          console.warn('velkarune: fullscreen refused:', error && error.message);
        });
      }
      focusGame();
    }
    if (!document.documentElement.requestFullscreen) fullscreenButton.hidden = true;
    // The button lies over the picture: it shows while the pointer moves or a finger
    // touches, and goes after kButtonIdleMs of neither.
    var idleTimer = null;
    function showButton() {
      body.classList.remove('pointer-idle');
      window.clearTimeout(idleTimer);
      idleTimer = window.setTimeout(function () { body.classList.add('pointer-idle'); }, kButtonIdleMs);
    }
    window.addEventListener('pointermove', showButton);
    window.addEventListener('pointerdown', showButton);
    showButton();
    fullscreenButton.addEventListener('click', toggleFullscreen);
    // Before the game's own key handler (on the window, bubbling), which would take F11 too.
    window.addEventListener('keydown', function (event) {
      if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) {
        event.preventDefault();
        event.stopPropagation();
        if (!event.repeat) toggleFullscreen();
      }
    }, true);
    window.addEventListener('keyup', function (event) {
      if (event.key === 'F11' || (event.key === 'Enter' && event.altKey)) event.stopPropagation();
    }, true);

    // The on-screen controls.
    var keys = new KeyHolder(function (type, action) {
      var k = kTouchKeys[action];
      var event = new window.KeyboardEvent(type, { key: k.key, code: k.code, bubbles: true,
                                                    cancelable: true });
      // The game's keyboard handler reads keyCode too, which a made event leaves at 0.
      Object.defineProperty(event, 'keyCode', { value: k.keyCode });
      Object.defineProperty(event, 'which', { value: k.keyCode });
      window.dispatchEvent(event);
    }, function () { return window.performance.now(); },
    function (f, ms) { return window.setTimeout(f, ms); },
    function (handle) { window.clearTimeout(handle); });
    window.addEventListener('blur', function () { keys.releaseAll(); });

    var dpad = document.getElementById('dpad');
    var dpadPointer = null, dpadHeld = null;
    function dpadTo(event) {
      var box = dpad.getBoundingClientRect();
      var direction = dpadDirection(event.clientX - (box.left + box.width / 2),
                                    event.clientY - (box.top + box.height / 2), box.width / 2);
      if (direction === dpadHeld) return;
      if (dpadHeld) keys.release(dpadHeld);
      dpadHeld = direction;
      if (direction) keys.press(direction);
      dpad.setAttribute('data-held', direction || '');
    }
    dpad.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      dpadPointer = event.pointerId;
      if (dpad.setPointerCapture) dpad.setPointerCapture(event.pointerId);
      dpadTo(event);
    });
    dpad.addEventListener('pointermove', function (event) {
      if (event.pointerId === dpadPointer) dpadTo(event);
    });
    function dpadEnd(event) {
      if (event.pointerId !== dpadPointer) return;
      dpadPointer = null;
      if (dpadHeld) keys.release(dpadHeld);
      dpadHeld = null;
      dpad.setAttribute('data-held', '');
    }
    dpad.addEventListener('pointerup', dpadEnd);
    dpad.addEventListener('pointercancel', dpadEnd);

    Array.prototype.forEach.call(document.querySelectorAll('[data-action]'), function (button) {
      var action = button.getAttribute('data-action');
      button.addEventListener('pointerdown', function (event) {
        event.preventDefault();
        if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
        button.classList.add('held');
        keys.press(action);
      });
      function end() {
        button.classList.remove('held');
        keys.release(action);
      }
      button.addEventListener('pointerup', end);
      button.addEventListener('pointercancel', end);
    });
    // Long presses would open the browser's menus.
    document.getElementById('controls').addEventListener('contextmenu', function (event) {
      event.preventDefault();
    });

    return Object.assign(module, {
      canvas: canvas,
      velkCanvasPixels: pixels,
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      setStatus: function (text) {
        var shown = loadingProgress(text);
        if (shown.fraction !== null) progress.value = shown.fraction;
        if (text) statusText.textContent = shown.label;
        statusBox.hidden = !text;
      },
      velkNotice: function (text) {
        var notice = document.getElementById('notice');
        if (!notice.hidden) return;  // said once
        notice.textContent = text + ' (Click to close.)';
        notice.hidden = false;
        notice.onclick = function () { notice.hidden = true; focusGame(); };
      },
      // The favicon is made once the first frame has been shown: encoding it costs the
      // start-up time otherwise (the game hands over a copy of the pixels).
      velkSetFavicon: function (bytes, width, height, pitch) {
        function make() {
          var icon = document.createElement('canvas');
          icon.width = width;
          icon.height = height;
          var context = icon.getContext('2d');
          context.putImageData(new window.ImageData(argbToRgba(bytes, width, height, pitch), width, height), 0, 0);
          document.getElementById('favicon').href = icon.toDataURL('image/png');
        }
        if (firstFrameShown) window.setTimeout(make, 0);
        else afterFirstFrame.push(make);
      },
      // Called by the game when its first frame is drawn; it shows at the next refresh.
      velkFirstFrame: function () {
        window.requestAnimationFrame(function () {
          window.setTimeout(function () {
            firstFrameShown = true;
            afterFirstFrame.splice(0).forEach(function (f) { f(); });
          }, 0);
        });
      },
      onRuntimeInitialized: function () {
        // For the start-up's breakdown (bench/web_bench.js): the code compiled and the files
        // loaded, the game about to start.
        if (window.performance && window.performance.mark) window.performance.mark('velk-runtime-ready');
        focusGame();
      },
      onExit: function (status) {
        document.title = 'Velkarune (ended)';
        statusText.textContent = status === 0 ? 'The game has ended. Reload the page to play again.'
                                              : 'The game could not start (see the console).';
        progress.hidden = true;
        statusBox.hidden = false;
        keys.releaseAll();
        this.velkEnded = status;
      },
      onAbort: function (what) {
        statusText.textContent = 'The game stopped with an error: ' + what;
        progress.hidden = true;
        statusBox.hidden = false;
      },
    });
  }

  return { canvasPixels: canvasPixels, canvasRoom: canvasRoom, loadingProgress: loadingProgress,
           dpadDirection: dpadDirection, KeyHolder: KeyHolder, argbToRgba: argbToRgba,
           touchKeys: kTouchKeys, minHoldMs: kMinHoldMs, attach: attach };
})();
if (typeof module !== 'undefined') module.exports = VelkPage;

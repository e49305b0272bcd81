// The page around the game's canvas: its size in device pixels, the loading indicator, focus,
// fullscreen (a button, F11 and Alt+Enter), the favicon the game draws from its hero, the
// on-screen controls of a touch screen, how to play (the keys in force) with the save's
// download and upload, and what the page says when another tab plays the game. A joypad needs
// nothing here: the Gamepad API's standard pad reaches the game as joypad 1 through SDL.
//
// The on-screen controls press the keys the game's key configuration binds to their actions
// (the game reports its bindings through Module.velkBoundKeys), so they drive exactly what
// those keys drive, however the player has set them.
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

  // The actions of the on-screen controls: their places in the game's key bindings (the
  // order of ui/input.h's Action).
  var kTouchActions = { down: 0, left: 1, right: 2, up: 3, decide: 4, cancel: 5, dash: 6 };
  var kHelpBesideWidth = 240;  // CSS pixels of room beside the picture that the help needs
  var kHelpUnderHeight = 150;  // or under it

  // What the page says when opened as a file: a browser loads no wasm from file://.
  var kFileMessage = [
    'ファイルとして開いたページではゲームを読み込めません。フォルダをウェブサーバーで配信して開いてください' +
    '（例：このフォルダで python3 -m http.server を実行し、http://localhost:8000/ を開く）。',
    'Opened as a file, the page cannot load the game: serve its folder over HTTP and open it ' +
    'there (for example, run python3 -m http.server in this folder and open ' +
    'http://localhost:8000/).'];
  var kOtherTab = ['このゲームは別のタブで開かれています。', 'The game is open in another tab.',
                   'このタブで遊ぶ / Play in this tab'];
  var kTakingOver = ['別のタブの保存が終わるのを待っています…',
                     'Waiting for the other tab to finish storing…'];
  var kHandedOver = ['ゲームは別のタブに移りました。このタブはもう保存しません。',
                     'The game moved to another tab; this tab stores nothing more.',
                     'このタブで再開 / Play here again'];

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

  // The share of the page's files loaded: `sizes` their bytes ({name: bytes}, null when not
  // known), `loaded` the share (0..1) of each loaded so far. Null without sizes.
  function loadingShare(sizes, loaded) {
    if (!sizes) return null;
    var total = 0, done = 0;
    Object.keys(sizes).forEach(function (name) {
      var size = Number(sizes[name]) || 0;
      total += size;
      done += size * Math.max(0, Math.min(1, Number(loaded[name]) || 0));
    });
    return total > 0 ? done / total : null;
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
  // `fileSizes`: the bytes of the page's files (web/file_sizes.cmake), or null.
  function attach(window, document, fileSizes) {
    var canvas = document.getElementById('canvas');
    var stage = document.getElementById('stage');
    var statusBox = document.getElementById('status');
    var statusText = document.getElementById('status-text');
    var progress = document.getElementById('progress');
    var fullscreenButton = document.getElementById('fullscreen');
    var body = document.body;
    var touch = false;
    var Module = null;  // what attach returns, once made
    var boundKeys = null;  // the game's key codes per action, once it reports them
    var handedOver = false;  // another tab plays now
    var asFile = window.location.protocol === 'file:';
    var loaded = { 'velkarune.js': 0, 'velkarune.wasm': 0, 'velkarune.data': 0 };
    function showLoaded() {
      var share = loadingShare(fileSizes, loaded);
      if (share !== null) progress.value = share;
    }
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

    // The on-screen controls: each holds the key bound to its action, as the game reads keys.
    var keys = new KeyHolder(function (type, action) {
      if (!boundKeys || !Module || !Module._velk_page_key) return;
      Module._velk_page_key(boundKeys[kTouchActions[action]], type === 'keydown' ? 1 : 0);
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

    // How to play: beside the picture where the room allows, else under it (not over a touch
    // screen's controls), else behind the ? button.
    var help = document.getElementById('help');
    var helpButton = document.getElementById('helpbutton');
    var helpAsked = false;
    function placeHelp() {
      var box = canvas.getBoundingClientRect();
      var beside = window.innerWidth - box.right, under = window.innerHeight - box.bottom;
      var style = help.style;
      style.left = style.right = style.top = style.bottom = style.width = style.height = '';
      var place = 'none';
      if (helpAsked) {
        place = 'over';
      } else if (beside >= kHelpBesideWidth) {
        place = 'beside';
        style.left = box.right + 'px';
        style.right = '0';
        style.top = '0';
        style.bottom = '0';
      } else if (under >= kHelpUnderHeight && !touch) {
        place = 'under';
        style.left = '0';
        style.right = '0';
        style.top = box.bottom + 'px';
        style.bottom = '0';
      }
      help.setAttribute('data-place', place);
      helpButton.hidden = place === 'beside' || place === 'under';
    }
    window.addEventListener('resize', placeHelp);
    if (window.ResizeObserver) new window.ResizeObserver(placeHelp).observe(canvas);
    helpButton.addEventListener('click', function () {
      helpAsked = !helpAsked;
      placeHelp();
      focusGame();
    });
    placeHelp();
    // The keys in force, by the names the key configuration screen shows.
    function showBoundKeys(codes, names) {
      boundKeys = codes.slice();
      Array.prototype.forEach.call(help.querySelectorAll('[data-binding]'), function (kbd) {
        var action = Number(kbd.getAttribute('data-binding'));
        kbd.textContent = names[action] || '—';
      });
    }

    // The save file's download and upload: the very bytes the desktop game reads and writes.
    var kSavePath = '/save/savedata.wgd';
    function say(ja, en) {
      var notice = document.getElementById('notice');
      notice.hidden = true;  // a newer word replaces the old
      Module.velkNotice(ja + ' / ' + en);
    }
    document.getElementById('save-download').addEventListener('click', function () {
      var bytes = null;
      try {
        bytes = window.FS.readFile(kSavePath);
      } catch (error) {
        bytes = null;
      }
      if (!bytes) {
        say('セーブがまだありません。', 'There is no save yet.');
        return;
      }
      var link = document.createElement('a');
      link.href = window.URL.createObjectURL(new window.Blob([bytes], { type: 'application/octet-stream' }));
      link.download = 'savedata.wgd';
      body.appendChild(link);
      link.click();
      link.remove();
      window.setTimeout(function () { window.URL.revokeObjectURL(link.href); }, 10000);
      focusGame();
    });
    var saveFile = document.getElementById('save-file');
    document.getElementById('save-upload').addEventListener('click', function () {
      if (handedOver || !window.FS) return;
      saveFile.click();
    });
    saveFile.addEventListener('change', function () {
      var file = saveFile.files && saveFile.files[0];
      saveFile.value = '';
      if (!file || handedOver || !window.FS) return;
      var present = false;
      try {
        present = !!window.FS.analyzePath(kSavePath).exists;
      } catch (error) {
        present = false;
      }
      if (present && !window.confirm('今のセーブを選んだファイルで置き換えますか？\n' +
                                      'Replace the current save with the chosen file?')) return;
      file.arrayBuffer().then(function (buffer) {
        window.FS.writeFile(kSavePath, new Uint8Array(buffer));
        var storage = Module.velkStorage;
        if (!storage || !storage.available) {
          say('セーブを読み込みました。このタブを閉じると消えます。タイトルの「ロードゲーム」で始めてください。',
              'The save is loaded into this tab only (lost when it closes): choose ロードゲーム ' +
              '(load game) on the title.');
          return;
        }
        // Stored, then the page starts again so that the title offers the save.
        storage.store('savedata.wgd').then(function (result) {
          if (result === 'stored') window.location.reload();
        });
      });
    });

    // Another tab plays: say so, offer to take over; this tab gave the game away: say so and
    // keep the keys from the game.
    var tabs = document.getElementById('tabs');
    function showTabs(text, button, onClick) {
      document.getElementById('tabs-ja').textContent = text[0];
      document.getElementById('tabs-en').textContent = text[1];
      var tabsButton = document.getElementById('tabs-button');
      tabsButton.hidden = !button;
      tabsButton.textContent = button || '';
      tabsButton.onclick = onClick;
      tabs.hidden = false;
      statusBox.hidden = true;
    }
    function keepKeysFromGame(event) {
      if (handedOver) event.stopImmediatePropagation();
    }
    window.addEventListener('keydown', keepKeysFromGame, true);
    window.addEventListener('keyup', keepKeysFromGame, true);

    // The wasm fetched here, to count its bytes for the loading bar; compiled as it comes.
    function instantiateWasm(imports, receive) {
      loaded['velkarune.js'] = 1;  // it has run: it asks for the wasm
      showLoaded();
      var url = Module.locateFile ? Module.locateFile('velkarune.wasm', '') : 'velkarune.wasm';
      window.fetch(url, { credentials: 'same-origin' }).then(function (response) {
        if (!response.ok) throw new Error(url + ': ' + response.status);
        var size = fileSizes && fileSizes['velkarune.wasm'];
        if (!response.body || !size || !window.ReadableStream || !WebAssembly.instantiateStreaming) {
          return response.arrayBuffer().then(function (bytes) {
            loaded['velkarune.wasm'] = 1;
            showLoaded();
            return WebAssembly.instantiate(bytes, imports);
          });
        }
        var reader = response.body.getReader(), count = 0;
        var counted = new window.ReadableStream({
          pull: function (controller) {
            return reader.read().then(function (part) {
              if (part.done) {
                controller.close();
                return;
              }
              count += part.value.length;
              loaded['velkarune.wasm'] = count / size;
              showLoaded();
              controller.enqueue(part.value);
            });
          },
        });
        return WebAssembly.instantiateStreaming(
          new window.Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
      }).then(function (result) {
        receive(result.instance, result.module);
      }, function (error) {
        Module.onAbort('the wasm did not load: ' + error);
      });
      return {};
    }

    if (asFile) {
      statusText.textContent = kFileMessage[0] + ' ' + kFileMessage[1];
      statusText.lang = 'ja';
      progress.hidden = true;
    }

    Module = Object.assign(module, {
      canvas: canvas,
      velkCanvasPixels: pixels,
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      setStatus: function (text) {
        if (asFile) return;  // the message about files stays
        var shown = loadingProgress(text);
        if (shown.fraction !== null) {
          loaded['velkarune.data'] = shown.fraction;
          var share = loadingShare(fileSizes, loaded);
          progress.value = share !== null ? share : shown.fraction;
          if (share !== null) shown.label = shown.label.replace(/ \d+%$/, ' ' + Math.floor(share * 100) + '%');
        }
        if (text) statusText.textContent = shown.label;
        statusBox.hidden = !text || !tabs.hidden;
      },
      instantiateWasm: instantiateWasm,
      velkNotice: function (text) {
        var notice = document.getElementById('notice');
        if (!notice.hidden) return;  // said once
        notice.textContent = text + ' (クリックで閉じる / Click to close.)';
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
      velkBoundKeys: showBoundKeys,
      velkOtherTab: function (takeOver) {
        showTabs(kOtherTab, kOtherTab[2], function () {
          showTabs(kTakingOver, null, null);
          takeOver();
        });
      },
      velkStorageReady: function () {
        tabs.hidden = true;
      },
      velkHandedOver: function () {
        handedOver = true;
        keys.releaseAll();
        showTabs(kHandedOver, kHandedOver[2], function () { window.location.reload(); });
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
        if (asFile) return;  // the message about files says why
        statusText.textContent = 'The game stopped with an error: ' + what;
        progress.hidden = true;
        statusBox.hidden = false;
      },
    });
    return Module;
  }

  return { canvasPixels: canvasPixels, canvasRoom: canvasRoom, loadingProgress: loadingProgress,
           loadingShare: loadingShare, dpadDirection: dpadDirection, KeyHolder: KeyHolder,
           argbToRgba: argbToRgba, touchActions: kTouchActions, minHoldMs: kMinHoldMs,
           fileMessage: kFileMessage, attach: attach };
})();
if (typeof module !== 'undefined') module.exports = VelkPage;

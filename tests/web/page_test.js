// The page's own logic in node, without a browser: web/page.js (scaling, loading text and
// share, the d-pad, the on-screen keys' holding and actions, the favicon's pixels). The
// storage's is in storage_test.js.
//   node page_test.js SOURCE_DIR
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');

const src = path.resolve(process.argv[2] || path.join(__dirname, '..', '..'));
const page = require(path.join(src, 'web', 'page.js'));
let failures = 0;
function check(name, f) {
  try {
    f();
    console.log('ok: ' + name);
  } catch (error) {
    failures++;
    console.log('FAIL: ' + name + '\n  ' + error.message);
  }
}

check('the drawing buffer is the room in device pixels', () => {
  const cases = [
    // room width, height (CSS pixels), device pixel ratio -> buffer width, height
    [640, 480, 1, 640, 480],
    [390, 654, 3, 1170, 1962],
    [1536, 730, 1.25, 1920, 913],     // 912.5 rounds up, as the browser's layout does
    [390, 844, 2.625, 1024, 2216],    // 1023.75 x 2215.5
    [0, 0, 2, 0, 0],
    [100, 100, 0, 100, 100],          // no ratio known: 1
  ];
  for (const [w, h, r, bw, bh] of cases) {
    assert.deepStrictEqual(page.canvasPixels(w, h, r), { width: bw, height: bh },
                           `room ${w}x${h} at ${r}`);
  }
});

check('an upright touch screen keeps a band for the controls; others keep all', () => {
  assert.deepStrictEqual(page.canvasRoom(400, 800, true), { width: 400, height: 610 });
  assert.deepStrictEqual(page.canvasRoom(800, 400, true), { width: 800, height: 400 });
  assert.deepStrictEqual(page.canvasRoom(400, 800, false), { width: 400, height: 800 });
  assert.deepStrictEqual(page.canvasRoom(400, 100, true), { width: 400, height: 100 });
});

check('the loading text shows the share downloaded', () => {
  const cases = [
    ['Downloading data... (0/2000)', 'Loading 0%', 0],
    ['Downloading data... (1000/2000)', 'Loading 50%', 0.5],
    ['Downloading data... (2000/2000)', 'Loading 100%', 1],
    ['Downloading data... (10/0)', 'Loading', null],
    ['Running...', 'Running', null],
    ['Preparing... (3/4)', 'Preparing 75%', 0.75],
    ['', 'Loading', null],
    [undefined, 'Loading', null],
  ];
  for (const [text, label, fraction] of cases) {
    assert.deepStrictEqual(page.loadingProgress(text), { label, fraction }, String(text));
  }
});

check('the d-pad: the larger axis wins, nothing near the centre', () => {
  const cases = [
    [0, -50, 'up'], [0, 50, 'down'], [-50, 0, 'left'], [50, 0, 'right'],
    [40, -30, 'right'], [30, -40, 'up'], [-30, 40, 'down'],
    [10, 10, null], [0, 0, null], [0, 23, null], [0, 24, 'down'],
  ];
  for (const [dx, dy, want] of cases) {
    assert.strictEqual(page.dpadDirection(dx, dy, 80), want, `${dx},${dy}`);
  }
});

// A KeyHolder on a hand-driven clock.
function holder() {
  const t = { now: 0, sent: [], timers: new Map(), next: 1 };
  t.keys = new page.KeyHolder((type, action) => t.sent.push(`${type} ${action}`), () => t.now,
                              (f, ms) => { t.timers.set(t.next, { f, at: t.now + ms }); return t.next++; },
                              (h) => t.timers.delete(h));
  t.advance = (ms) => {
    t.now += ms;
    for (const [h, timer] of [...t.timers]) {
      if (timer.at <= t.now) { t.timers.delete(h); timer.f(); }
    }
  };
  return t;
}

check('a quick tap holds its key for the least hold, then lets go', () => {
  const t = holder();
  t.keys.press('decide');
  t.advance(5);
  t.keys.release('decide');
  assert.deepStrictEqual(t.sent, ['keydown decide']);
  assert.deepStrictEqual(t.keys.held(), ['decide']);
  t.advance(page.minHoldMs - 6);
  assert.deepStrictEqual(t.sent, ['keydown decide']);
  t.advance(1);
  assert.deepStrictEqual(t.sent, ['keydown decide', 'keyup decide']);
  assert.deepStrictEqual(t.keys.held(), []);
});

check('a long press lets go at once; presses of held keys repeat nothing', () => {
  const t = holder();
  t.keys.press('left');
  t.keys.press('left');
  t.keys.press('dash');
  t.advance(200);
  t.keys.release('left');
  t.keys.release('left');
  t.keys.release('up');  // never pressed
  assert.deepStrictEqual(t.sent, ['keydown left', 'keydown dash', 'keyup left']);
  assert.deepStrictEqual(t.keys.held(), ['dash']);
});

check('a new press during the waiting release keeps the key held; blur lets all go', () => {
  const t = holder();
  t.keys.press('down');
  t.keys.release('down');
  t.advance(10);
  t.keys.press('down');
  t.advance(500);
  assert.deepStrictEqual(t.sent, ['keydown down']);
  t.keys.press('cancel');
  t.keys.release('cancel');
  t.keys.releaseAll();
  assert.deepStrictEqual(t.sent, ['keydown down', 'keydown cancel', 'keyup down', 'keyup cancel']);
  assert.strictEqual(t.timers.size, 0);
  t.advance(500);
  assert.strictEqual(t.sent.length, 4);
});

check('the on-screen actions are the key bindings\' places, in the order of ui/input.h', () => {
  const header = fs.readFileSync(path.join(src, 'ui', 'input.h'), 'utf8');
  const order = /enum Action \{([^}]*)\}/.exec(header)[1];
  const places = {};
  for (const m of order.matchAll(/(\w+) = (\d+)/g)) places[m[1].toLowerCase()] = Number(m[2]);
  assert.deepStrictEqual(page.touchActions, places);
});

check('the loading bar counts every file by its size', () => {
  const sizes = { 'velkarune.js': 100, 'velkarune.wasm': 2500, 'velkarune.data': 1400 };
  const cases = [
    // share loaded of js, wasm, data -> share of all
    [[0, 0, 0], 0],
    [[1, 0, 1], 0.375],   // the data done, the wasm not begun: not 100 %
    [[1, 0.5, 1], 0.6875],
    [[1, 1, 1], 1],
    [[1, 2, -1], 0.65],   // out of range counts as its bound
  ];
  for (const [[js, wasm, data], share] of cases) {
    const got = page.loadingShare(sizes, { 'velkarune.js': js, 'velkarune.wasm': wasm,
                                           'velkarune.data': data });
    assert.strictEqual(got, share, `${js} ${wasm} ${data}`);
  }
  assert.strictEqual(page.loadingShare(null, {}), null);
});

check('the favicon: ARGB rows with padding become RGBA pixels', () => {
  // 2x2 pixels, rows 12 bytes apart (4 bytes of padding): B, G, R, A each.
  const bytes = Uint8Array.from([1, 2, 3, 255, 4, 5, 6, 0, 9, 9, 9, 9,
                                 7, 8, 9, 128, 10, 11, 12, 255, 9, 9, 9, 9]);
  assert.deepStrictEqual(Array.from(page.argbToRgba(bytes, 2, 2, 12)),
                         [3, 2, 1, 255, 6, 5, 4, 0, 9, 8, 7, 128, 12, 11, 10, 255]);
});

if (failures) {
  console.log(`${failures} failed`);
  process.exit(1);
}
console.log('page logic: all passed');

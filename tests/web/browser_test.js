// The page in headless Chromium: the title shows; keys start a new game; a save survives a
// reload of the page (IndexedDB) and loads back into the field; the save's download holds the
// desktop's very bytes, and the desktop's save uploaded loads; two tabs never lose or revert
// a save (one plays, the other takes over; without Web Locks each file is stored alone and an
// older copy never overwrites a newer); without IndexedDB the game still plays; opened as a
// file the page says how to serve it; on a touch screen a tap of the on-screen Decide button,
// and on a standard joypad its first button, start a new game; fullscreen follows its button
// and F11; the favicon is the hero. Keys are taps (down and up at once). After each, the test
// waits, with a deadline, until the canvas shows exactly the frame the desktop build's replay
// runner drew at the same point (the reference PNGs made by browser.sh), or the page has the
// state the step needs, before the next key; a failed wait names what it waited for and
// keeps the canvas's picture.
//   node browser_test.js SITE_DIR REFERENCE_DIR
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [siteDir, refDir] = process.argv.slice(2);
const kStepTimeoutMs = 60000;
// Chromium as the tests and the browser benchmark start it: headless, no GPU (software
// drawing, the same on every machine), nothing fetched from outside.
const kChromiumArgs = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-3d-apis',
                       '--disable-quic', '--no-first-run', '--disable-background-networking',
                       '--disable-component-update', '--disable-sync', '--window-size=640,480'];

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream', '.css': 'text/css' };

// A static server for the site, on a free port of 127.0.0.1. With `precompressed`, it serves
// FILE.gz for FILE to a browser that accepts gzip, as README.md tells a static host to.
function serve(dir, precompressed = false) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let file = path.join(dir, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const headers = { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' };
    if (precompressed && /\bgzip\b/.test(request.headers['accept-encoding'] || '') &&
        fs.existsSync(file + '.gz')) {
      file += '.gz';
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    }
    headers['Content-Length'] = fs.statSync(file).size;
    response.writeHead(200, headers);
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// How many pixels of the canvas differ from the reference PNG (decoded by the browser).
async function differingPixels(page, refName, dir = refDir) {
  // The frame's box: the canvas fills the room, the game places the frame in it.
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    const placed = window.Module && Module.velkFramePlacement;
    if (!placed) return { x: r.left, y: r.top, width: r.width, height: r.height };
    const ratio = window.devicePixelRatio || 1;
    return { x: r.left + placed.x / ratio, y: r.top + placed.y / ratio,
             width: placed.width / ratio, height: placed.height / ratio };
  });
  // captureBeyondViewport would resize the page for the shot, which the game sees.
  const shot = await page.screenshot({ clip: box, encoding: 'base64', captureBeyondViewport: false });
  const ref = fs.readFileSync(path.join(dir, refName + '.png')).toString('base64');
  return page.evaluate(async (a, b) => {
    async function pixels(base64) {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = 640;
      canvas.height = 480;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0, 640, 480);
      return context.getImageData(0, 0, 640, 480).data;
    }
    const [p, q] = [await pixels(a), await pixels(b)];
    let differing = 0;
    for (let i = 0; i < p.length; i += 4) {
      // 2 of 255 per channel: the browser's JPEG decoder (the title's picture) rounds a
      // little differently from the desktop's. Text and the PNG and BMP images are exact.
      if (Math.abs(p[i] - q[i]) > 2 || Math.abs(p[i + 1] - q[i + 1]) > 2 ||
          Math.abs(p[i + 2] - q[i + 2]) > 2) differing++;
    }
    return differing;
  }, shot, ref);
}

// Keeps the page's picture as it is now for a failed wait: a file of its own in the system's
// temporary folder, whose path the failure names.
async function keepPicture(page, name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velkarune-web-'));
  const file = path.join(dir, name.replace(/[^A-Za-z0-9_-]+/g, '_') + '-seen.png');
  try {
    await page.screenshot({ path: file, captureBeyondViewport: false });
    return `the page's last picture: ${file}`;
  } catch (error) {
    return `no picture of the page: ${error.message}`;
  }
}

// Until the canvas shows exactly the frame refName.png (or, with `other`, any frame but it).
async function waitForFrame(page, refName, what, dir = refDir, other = false) {
  const start = Date.now();
  let last = -1;
  while (Date.now() - start < kStepTimeoutMs) {
    last = await differingPixels(page, refName, dir);
    if ((last === 0) !== other) {
      console.log(`ok: ${what}`);
      return;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  const kept = await keepPicture(page, refName);
  throw new Error(`${what}: waited ${kStepTimeoutMs / 1000} s in vain for the canvas to show ` +
                  `${other ? 'a frame other than ' : ''}${refName}.png (${last} pixels differ; ${kept})`);
}

// Until the canvas shows a frame other than refName.png (the key was taken).
function waitForOtherFrame(page, refName, what, dir = refDir) {
  return waitForFrame(page, refName, what, dir, true);
}

// Until `predicate` (run in the page, with `args`) holds; a failure names `what` and keeps
// the page's picture.
async function waitForState(page, what, predicate, ...args) {
  try {
    await page.waitForFunction(predicate, { timeout: kStepTimeoutMs }, ...args);
  } catch (error) {
    throw new Error(`${what}: waited ${kStepTimeoutMs / 1000} s in vain (${error.message.split('\n')[0]}; ` +
                    `${await keepPicture(page, what)})`);
  }
}

// One key pressed as a quick tap: down and up at once. The game must take a key that went down
// and up between two of its frames; the wait that follows each tap checks that it did.
async function press(page, key) {
  await page.keyboard.press(key);
}

async function controlsShown(page) {
  return page.$eval('#controls', (c) => getComputedStyle(c).display !== 'none');
}

// Waits until the page's storage has read its files (this tab plays) and stored every write.
async function storageSettled(page, what) {
  await waitForState(page, what + ': the storage to settle',
                     () => window.Module && Module.velkStorage && Module.velkStorage.playing &&
                           Module.velkStorage.pending === 0 && !Module.velkStorage.stopped);
}

// The records of the page's IndexedDB database: {name: {stamp, bytes (base64)}}.
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open(Module.velkStorageName);
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const get = db.transaction('files').objectStore('files').getAll();
      get.onsuccess = () => {
        db.close();
        const files = {};
        for (const r of get.result) {
          files[r.name] = { stamp: r.stamp, bytes: btoa(String.fromCharCode(...r.bytes)) };
        }
        resolve(files);
      };
    };
  }));
}

// Until the page's storage holds the file `name` (an IndexedDB record of its own).
async function waitForStored(page, name, what) {
  const start = Date.now();
  while (Date.now() - start < kStepTimeoutMs) {
    if ((await storedFiles(page))[name]) {
      console.log(`ok: ${what}`);
      return;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${what}: waited ${kStepTimeoutMs / 1000} s in vain for the storage to hold ` +
                  `${name} (${await keepPicture(page, name)})`);
}

// One step of steps.txt: its key (at most one) tapped, then its frame, and the file it stores.
async function playStep(page, step, what) {
  for (const key of step.keys) await press(page, key);
  await waitForFrame(page, step.ref, what);
  if (step.stored) await waitForStored(page, step.stored, `${what}: ${step.stored} stored`);
}

// Plays the steps of one run on `page`, each up to its frame.
async function playSteps(page, steps, what) {
  for (const step of steps) await playStep(page, step, `${what}: ${step.what}`);
}

// Returns once the game has finished `count` more frames (Module.velkFrames, web_host.cpp).
async function framesPass(page, count) {
  const start = await page.evaluate(() => (Module.velkFrames ? Module.velkFrames.count : 0));
  await waitForState(page, `${count} more of the game's frames`,
                     (s, n) => Module.velkFrames && Module.velkFrames.count >= s + n, start, count);
}

// Keys that must change nothing: each tapped, then a dozen of the game's frames let pass, in
// which the game would have taken it.
async function pressIdle(page, keys) {
  for (const key of keys) {
    await press(page, key);
    await framesPass(page, 12);
  }
}

// The save file through the page's download button: the bytes downloaded (into a folder of
// its own, removed after).
async function downloadSave(page) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velkarune-dl-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir,
                                                  eventsEnabled: true });
  const done = new Promise((resolve) => {
    cdp.on('Browser.downloadProgress', (e) => { if (e.state === 'completed') resolve(); });
  });
  await page.click('#helpbutton');
  await page.click('#save-download');
  await Promise.race([done, new Promise((r) => setTimeout(r, kStepTimeoutMs))]);
  await page.click('#helpbutton');  // the help goes from over the picture
  const file = path.join(dir, 'savedata.wgd');
  const bytes = fs.existsSync(file) ? fs.readFileSync(file) : null;
  fs.rmSync(dir, { recursive: true, force: true });
  if (!bytes) throw new Error(`the save download gave no savedata.wgd within ${kStepTimeoutMs / 1000} s`);
  return bytes;
}

// The favicon is the game's window icon: 64x64, the hero opaque on a transparent square.
async function checkFavicon(page) {
  await waitForState(page, 'the favicon to become a picture',
                     () => document.getElementById('favicon').href.startsWith('data:image/png'));
  const icon = await page.evaluate(async () => {
    const image = new Image();
    image.src = document.getElementById('favicon').href;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    let opaque = 0;
    for (let i = 3; i < data.length; i += 4) if (data[i] === 255) opaque++;
    return { width: image.width, height: image.height, corner: data[3], opaque };
  });
  // The hero's frame covers at most 48x64 of the square, and is more than its outline.
  if (icon.width !== 64 || icon.height !== 64 || icon.corner !== 0 || icon.opaque < 500 ||
      icon.opaque > 48 * 64) {
    throw new Error('the favicon is not the hero: ' + JSON.stringify(icon));
  }
  console.log('ok: the favicon is the hero');
}

// The fullscreen button and F11 each toggle the page's fullscreen; the game goes on showing
// its frame.
async function checkFullscreen(page, step) {
  const isFull = () => page.evaluate(() => document.fullscreenElement !== null);
  const until = (want, what) => waitForState(page, what,
                                             (w) => (document.fullscreenElement !== null) === w, want);
  if (await isFull()) throw new Error('the page starts in fullscreen');
  await page.click('#fullscreen');
  await until(true, 'the fullscreen button: the page fullscreen');
  await press(page, 'F11');
  await until(false, 'F11: fullscreen left');
  await press(page, 'F11');
  await until(true, 'F11 again: the page fullscreen');
  await page.click('#fullscreen');
  await until(false, 'the fullscreen button again: fullscreen left');
  await waitForFrame(page, step.ref, 'after fullscreen and back: ' + step.what);
  console.log('ok: the fullscreen button and F11 toggle fullscreen');
}

// The desktop's save uploaded into a fresh browser: the page starts again with it, and it loads
// into the field as on the desktop.
async function checkUpload(browser, url, steps, notices) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('console', (m) => notices.push(`(upload) ${m.type()}: ${m.text()}`));
  await page.goto(url);
  await waitForFrame(page, steps[0].ref, 'before the upload: ' + steps[0].what);
  await storageSettled(page, 'before the upload');
  const input = await page.$('#save-file');
  const reloaded = page.waitForNavigation({ timeout: kStepTimeoutMs });
  await input.uploadFile(path.join(refDir, 'native_save.wgd'));
  await reloaded.catch(() => { throw new Error('the page did not start again after the upload'); });
  const runB = steps.filter((s) => s.run === 'B');
  await playSteps(page, runB, 'the desktop\'s save uploaded');
  await context.close();
  console.log('ok: the desktop\'s save, uploaded, loads in the browser');
}

// Two tabs of a browser without Web Locks (each then plays): writes go file by file, so
// a tab writing config.txt leaves the save another tab stored; a tab that read the storage
// before another saved never writes its older save over the newer one.
async function checkTabsWithoutLocks(browser, url, steps, notices) {
  const context = await browser.createBrowserContext();
  const open = async (name, first = steps[0]) => {
    const page = await context.newPage();
    page.on('console', (m) => notices.push(`(${name}) ${m.type()}: ${m.text()}`));
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined, configurable: true });
    });
    await page.goto(url);
    await waitForFrame(page, first.ref, `${name}: ${first.what}`);
    await storageSettled(page, name);
    return page;
  };
  const runA = steps.filter((s) => s.run === 'A');
  const runB = steps.filter((s) => s.run === 'B');
  const runK = steps.filter((s) => s.run === 'K');
  // A save written into the tab's folder and stored as the game's own writes are (the
  // page's upload, which asks first when a save is there).
  const uploadSave = async (page) => {
    await page.bringToFront();
    page.once('dialog', (dialog) => dialog.accept());
    await (await page.$('#save-file')).uploadFile(path.join(refDir, 'native_save.wgd'));
  };
  const a = await open('tab A');  // on the title, no save
  const b = await open('tab B');
  await b.bringToFront();
  await playSteps(b, runA.slice(1), 'tab B');
  await storageSettled(b, 'tab B');
  const saved = (await storedFiles(b))['savedata.wgd'];
  if (!saved) throw new Error('tab B\'s save was not stored');
  // Tab A opens the key configuration and leaves it: config.txt is written.
  await a.bringToFront();
  const writes = await a.evaluate(() => Module.velkStorage.writes);
  await playSteps(a, runK.slice(1), 'tab A');
  await waitForState(a, 'tab A\'s key configuration left: config.txt stored',
                     (w) => Module.velkStorage.writes > w, writes);
  await storageSettled(a, 'tab A');
  const afterConfig = await storedFiles(a);
  if (!afterConfig['config.txt'] || !afterConfig['savedata.wgd'] ||
      afterConfig['savedata.wgd'].bytes !== saved.bytes) {
    throw new Error('tab A\'s key configuration lost tab B\'s save: ' + Object.keys(afterConfig));
  }
  console.log('ok: a second tab\'s key configuration leaves the save another tab made');
  // Tab C read the storage before tab A saved again; its save must not replace A's.
  await a.reload();
  await waitForFrame(a, runB[0].ref, 'tab A again: ' + runB[0].what);
  await storageSettled(a, 'tab A again');
  const c = await open('tab C', runB[0]);
  const reloaded = a.waitForNavigation({ timeout: kStepTimeoutMs });
  await uploadSave(a);
  await reloaded.catch(() => { throw new Error('tab A\'s save was not stored'); });
  await waitForFrame(a, runB[0].ref, 'tab A after its save: ' + runB[0].what);
  await storageSettled(a, 'tab A');
  const savedByA = (await storedFiles(a))['savedata.wgd'];
  if (savedByA.stamp <= saved.stamp) throw new Error('tab A\'s newer save was not stored');
  await uploadSave(c);
  await waitForState(c, 'the stale tab C to refuse storing its save over tab A\'s newer one',
                     () => Module.velkStorage.refused > 0);
  const end = (await storedFiles(c))['savedata.wgd'];
  if (end.stamp !== savedByA.stamp) throw new Error('the stale tab C changed the stored save');
  const notice = await c.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
  if (!/newer copy/.test(notice) || !/別のタブ/.test(notice)) {
    throw new Error('the stale tab says: ' + JSON.stringify(notice));
  }
  console.log('ok: a stale tab never stores its save over a newer one, and says so');
  await context.close();
}

// Two tabs with Web Locks: the second says the game is open elsewhere and takes over on
// request; the first stores its last writes, stops and says so; the second then reads them.
async function checkTabsWithLocks(browser, url, steps, notices) {
  const context = await browser.createBrowserContext();
  const a = await context.newPage();
  a.on('console', (m) => notices.push(`(locks A) ${m.type()}: ${m.text()}`));
  await a.goto(url);
  await waitForFrame(a, steps[0].ref, 'locks, tab A: ' + steps[0].what);
  const b = await context.newPage();
  b.on('console', (m) => notices.push(`(locks B) ${m.type()}: ${m.text()}`));
  await b.goto(url);
  await waitForState(b, 'the second tab to say that the game is open in another',
                     () => !document.getElementById('tabs').hidden);
  const said = await b.$eval('#tabs', (t) => t.textContent);
  if (!/別のタブ/.test(said) || !/another tab/.test(said)) throw new Error('the second tab says: ' + said);
  if (await b.evaluate(() => Module.velkStorage.playing)) throw new Error('both tabs play');
  // Tab A saves; then B takes over and finds the save.
  await storageSettled(a, 'locks, tab A');
  await a.bringToFront();
  await playSteps(a, steps.filter((s) => s.run === 'A').slice(1), 'locks, tab A');
  await b.bringToFront();
  await b.click('#tabs-button');
  await storageSettled(b, 'locks, tab B');
  const runB = steps.filter((s) => s.run === 'B');
  await waitForFrame(b, runB[0].ref, 'locks, tab B took over: ' + runB[0].what);
  const handed = await a.$eval('#tabs', (t) => (t.hidden ? '' : t.textContent));
  if (!/別のタブ/.test(handed) || !/another tab/.test(handed)) {
    throw new Error('the first tab does not say it handed over: ' + JSON.stringify(handed));
  }
  // Keys in the first tab reach its game no more, and it stores nothing.
  const before = await storedFiles(b);
  await a.bringToFront();
  await pressIdle(a, ['Escape', 'ArrowDown', 'Enter', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']);
  const stopped = await a.evaluate(() => ({ stopped: Module.velkStorage.stopped,
                                             writes: Module.velkStorage.writes }));
  if (!stopped.stopped || JSON.stringify(await storedFiles(b)) !== JSON.stringify(before)) {
    throw new Error('the tab that handed over went on writing: ' + JSON.stringify(stopped));
  }
  console.log('ok: one tab plays; the other takes over after the first stored its save and stopped');
  await context.close();
}

// Opened as a file, the page says why it cannot load and how to serve it, and keeps saying it.
async function checkFileUrl(browser, notices) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('console', (m) => notices.push(`(file) ${m.type()}: ${m.text()}`));
  await page.goto('file://' + path.join(path.resolve(siteDir), 'index.html'));
  await waitForState(page, 'opened as a file: the page says how to serve it',
                     () => /python3 -m http\.server/.test(document.getElementById('status').textContent));
  const text = await page.$eval('#status', (s) => (s.hidden ? '' : s.textContent));
  if (!/python3 -m http\.server/.test(text) || !/ファイル/.test(text) || !/Opened as a file/.test(text)) {
    throw new Error('opened as a file the page says: ' + JSON.stringify(text));
  }
  await context.close();
  console.log('ok: opened as a file, the page says how to serve it');
}

// The page knows the size of each file its loading bar counts (web/file_sizes.cmake).
function checkFileSizes() {
  const html = fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8');
  const m = /\/\*velk-file-sizes\*\/(\{[^;]*\});/.exec(html);
  if (!m) throw new Error('the page carries no file sizes for its loading bar');
  const sizes = JSON.parse(m[1]);
  for (const name of ['velkarune.js', 'velkarune.wasm', 'velkarune.data']) {
    const size = fs.statSync(path.join(siteDir, name)).size;
    if (sizes[name] !== size) throw new Error(`the page says ${name} has ${sizes[name]} bytes, not ${size}`);
  }
  console.log('ok: the loading bar knows the size of every file');
}

async function main() {
  try {
    checkFileSizes();
  } catch (error) {
    console.error('FAIL: ' + error.message);
    process.exit(1);
  }
  const server = await serve(path.resolve(siteDir));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velkarune-chromium-'));
  let notices = [];
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: kChromiumArgs,
    defaultViewport: { width: 640, height: 480, deviceScaleFactor: 1 },
  });
  let failure = null;
  try {
    const page = await browser.newPage();
    page.on('console', (m) => notices.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => notices.push(String(e)));
    const response = await page.goto(url);
    if (!response.ok()) throw new Error(`${url} answered ${response.status()}`);
    const first = JSON.parse(fs.readFileSync(path.join(refDir, 'steps.json')))[0];
    await waitForFrame(page, first.ref, first.what);
    const noticeShown = await page.$eval('#notice', (n) => !n.hidden);
    if (noticeShown) throw new Error('the page says the browser keeps no storage');
    if (await controlsShown(page)) throw new Error('a page without touch shows the touch controls');
    await checkFavicon(page);
    await checkFullscreen(page, first);

    // Each step of steps.txt: its keys, then the frame the desktop build showed after them.
    // A step of the second run comes after a reload of the page, once the first run's save
    // is in IndexedDB.
    const steps = JSON.parse(fs.readFileSync(path.join(refDir, 'steps.json')));
    const play = steps.filter((s) => s.run === 'A' || s.run === 'B');
    let run = play[0].run;
    for (const step of play.slice(1)) {
      if (step.run !== run) {
        await waitForState(page, 'the written files to reach IndexedDB',
                           () => Module.velkStorage.writes >= 1 && Module.velkStorage.pending === 0);
        console.log('ok: the files were written to IndexedDB');
        // The download is the desktop's save of the same play, byte for byte; browser.sh
        // loads it in the desktop's replay runner.
        const downloaded = await downloadSave(page);
        if (!downloaded.equals(fs.readFileSync(path.join(refDir, 'native_save.wgd')))) {
          throw new Error('the downloaded save differs from the desktop\'s save of the same play');
        }
        fs.writeFileSync(path.join(refDir, 'browser_save.wgd'), downloaded);
        console.log('ok: the save download holds the desktop\'s bytes; reloading the page');
        await page.reload();
        run = step.run;
      }
      await playStep(page, step, step.what);
    }

    await checkUpload(browser, url, steps, notices);
    await checkTabsWithoutLocks(browser, url, steps, notices);
    await checkTabsWithLocks(browser, url, steps, notices);
    await checkFileUrl(browser, notices);

    // A browser without IndexedDB: the game still starts and plays, and the page says that
    // nothing will be kept.
    const context = await browser.createBrowserContext();
    const bare = await context.newPage();
    bare.on('console', (m) => notices.push(`(no storage) ${m.type()}: ${m.text()}`));
    await bare.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined });
    });
    await bare.goto(url);
    await waitForState(bare, 'without IndexedDB: the page to say so',
                       () => !document.getElementById('notice').hidden);
    const notice = await bare.$eval('#notice', (n) => n.textContent);
    if (!/no storage/.test(notice)) throw new Error('without IndexedDB the page says: ' + notice);
    console.log('ok: without IndexedDB the page says: ' + notice);
    await bare.click('#notice');  // a click puts the notice away
    await waitForFrame(bare, steps[0].ref, 'without IndexedDB: ' + steps[0].what);
    await playStep(bare, steps[1], 'without IndexedDB: ' + steps[1].what);
    await context.close();

    // A touch screen, upright: the on-screen controls show under the canvas. Decide is bound
    // to left Shift in the key configuration first (Return then decides nothing): the page
    // lists left Shift, and a tap on Decide presses it and starts a new game.
    const touchContext = await browser.createBrowserContext();
    const phone = await touchContext.newPage();
    phone.on('console', (m) => notices.push(`(touch) ${m.type()}: ${m.text()}`));
    await phone.setViewport({ width: 640, height: 900, deviceScaleFactor: 1, hasTouch: true,
                              isMobile: true });
    await phone.goto(url);
    await waitForFrame(phone, steps[0].ref, 'touch screen: ' + steps[0].what);
    if (!(await controlsShown(phone))) throw new Error('a touch screen shows no on-screen controls');
    const decideIs = (key, what) => waitForState(phone, `${what}: the page to list Decide as ${key}`,
      (k) => document.querySelector('#help kbd[data-binding="4"]').textContent === k, key);
    await decideIs('RETURN', 'touch screen, the key configuration as it ships');
    // The title's second entry is the key configuration; its first row Decide, its fourth the
    // way out; each key up to the frame it brings.
    await playSteps(phone, steps.filter((s) => s.run === 'P').slice(1), 'touch screen');
    await decideIs('LShift', 'after the key configuration');
    console.log('ok: the page lists the keys the key configuration binds');
    const decide = await phone.$eval('#decide', (b) => {
      const r = b.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await phone.touchscreen.tap(decide.x, decide.y);
    await waitForFrame(phone, steps[1].ref, 'touch screen: a tap on Decide: ' + steps[1].what);
    await touchContext.close();

    // A standard joypad (the Gamepad API's, made up here): its first button starts a new game.
    const padContext = await browser.createBrowserContext();
    const padPage = await padContext.newPage();
    padPage.on('console', (m) => notices.push(`(joypad) ${m.type()}: ${m.text()}`));
    await padPage.evaluateOnNewDocument(() => {
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
      const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true,
                    mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0], buttons };
      window.velkTestPad = pad;
      Object.defineProperty(Navigator.prototype, 'getGamepads', { value: () => [pad, null, null, null] });
    });
    await padPage.goto(url);
    await waitForFrame(padPage, steps[0].ref, 'joypad: ' + steps[0].what);
    const setButton = (down) => padPage.evaluate((d) => {
      const b = window.velkTestPad.buttons[0];
      b.pressed = d;
      b.value = d ? 1 : 0;
      window.velkTestPad.timestamp++;
    }, down);
    // The Gamepad API is read once a frame: the button is held until the game has run frames.
    await setButton(true);
    await framesPass(padPage, 3);
    await setButton(false);
    await waitForFrame(padPage, steps[1].ref, 'joypad: its first button: ' + steps[1].what);
    await padContext.close();
  } catch (error) {
    failure = error;
    if (notices.length) console.log('the page said:\n  ' + notices.join('\n  '));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failure) {
    console.error('FAIL: ' + failure.message);
    process.exit(1);
  }
  console.log('browser test: all steps passed');
}

if (require.main === module) {
  main();
} else {
  // For the browser benchmark (bench/web_bench.js).
  module.exports = { puppeteer, serve, waitForFrame, waitForOtherFrame, press, kChromiumArgs };
}

// The page in headless Chromium: the title shows; keys start a new game; a save survives a
// reload of the page (IndexedDB) and loads back into the field; without IndexedDB the game
// still plays; on a touch screen a tap of the on-screen Decide button, and on a standard
// joypad its first button, start a new game; fullscreen follows its button and F11; the
// favicon is the hero. Every step waits until the
// canvas shows exactly the frame the desktop build's replay runner drew at the same point
// (the reference PNGs made by browser.sh), then presses the next keys.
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

async function waitForFrame(page, refName, what, dir = refDir) {
  const start = Date.now();
  let last = -1;
  while (Date.now() - start < kStepTimeoutMs) {
    last = await differingPixels(page, refName, dir);
    if (last === 0) {
      console.log(`ok: ${what}`);
      return;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  const failed = path.join(os.tmpdir(), `velkarune-web-${refName}.png`);
  await page.screenshot({ path: failed });
  throw new Error(`${what}: the canvas never showed ${refName}.png (${last} pixels differ; ` +
                  `the page is in ${failed})`);
}

// Holds a key for a few frames, as a player's press.
async function press(page, key) {
  await page.keyboard.down(key);
  await new Promise((r) => setTimeout(r, 80));
  await page.keyboard.up(key);
  await new Promise((r) => setTimeout(r, 80));
}

async function controlsShown(page) {
  return page.$eval('#controls', (c) => getComputedStyle(c).display !== 'none');
}

// The favicon is the game's window icon: 64x64, the hero opaque on a transparent square.
async function checkFavicon(page) {
  await page.waitForFunction(() => document.getElementById('favicon').href.startsWith('data:image/png'),
                             { timeout: kStepTimeoutMs })
    .catch(() => { throw new Error('the favicon never became a picture'); });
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
  const until = (want, what) => page.waitForFunction((w) => (document.fullscreenElement !== null) === w,
                                                     { timeout: 10000 }, want)
    .catch(() => { throw new Error(what); });
  if (await isFull()) throw new Error('the page starts in fullscreen');
  await page.click('#fullscreen');
  await until(true, 'the fullscreen button did not make the page fullscreen');
  await press(page, 'F11');
  await until(false, 'F11 did not leave fullscreen');
  await page.keyboard.press('F11');
  await until(true, 'F11 did not make the page fullscreen');
  await page.click('#fullscreen');
  await until(false, 'the fullscreen button did not leave fullscreen');
  await waitForFrame(page, step.ref, 'after fullscreen and back: ' + step.what);
  console.log('ok: the fullscreen button and F11 toggle fullscreen');
}

async function main() {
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
    let run = steps[0].run;
    for (const step of steps.slice(1)) {
      if (step.run !== run) {
        await page.waitForFunction(() => Module.velkStorage.writes >= 1 && !Module.velkStorage.busy,
                                   { timeout: kStepTimeoutMs })
          .catch(() => { throw new Error('the written files never reached IndexedDB'); });
        console.log('ok: the files were written to IndexedDB; reloading the page');
        await page.reload();
        run = step.run;
      }
      for (const key of step.keys) await press(page, key);
      await waitForFrame(page, step.ref, step.what);
    }

    // A browser without IndexedDB: the game still starts and plays, and the page says that
    // nothing will be kept.
    const context = await browser.createBrowserContext();
    const bare = await context.newPage();
    bare.on('console', (m) => notices.push(`(no storage) ${m.type()}: ${m.text()}`));
    await bare.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined });
    });
    await bare.goto(url);
    await bare.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: kStepTimeoutMs })
      .catch(() => { throw new Error('without IndexedDB the page says nothing'); });
    const notice = await bare.$eval('#notice', (n) => n.textContent);
    if (!/no storage/.test(notice)) throw new Error('without IndexedDB the page says: ' + notice);
    console.log('ok: without IndexedDB the page says: ' + notice);
    await bare.click('#notice');  // a click puts the notice away
    await waitForFrame(bare, steps[0].ref, 'without IndexedDB: ' + steps[0].what);
    await press(bare, steps[1].keys[0]);
    await waitForFrame(bare, steps[1].ref, 'without IndexedDB: ' + steps[1].what);
    await context.close();

    // A touch screen, upright: the on-screen controls show under the canvas, and a tap on
    // Decide starts a new game as Return does.
    const touchContext = await browser.createBrowserContext();
    const phone = await touchContext.newPage();
    phone.on('console', (m) => notices.push(`(touch) ${m.type()}: ${m.text()}`));
    await phone.setViewport({ width: 640, height: 900, deviceScaleFactor: 1, hasTouch: true,
                              isMobile: true });
    await phone.goto(url);
    await waitForFrame(phone, steps[0].ref, 'touch screen: ' + steps[0].what);
    if (!(await controlsShown(phone))) throw new Error('a touch screen shows no on-screen controls');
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
    await setButton(true);
    await new Promise((r) => setTimeout(r, 150));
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
  module.exports = { puppeteer, serve, waitForFrame, press, kChromiumArgs };
}

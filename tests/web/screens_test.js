// The page on real screens: phones (upright and lying, with touch), laptops and a desktop, at
// device pixel ratios 1, 1.25, 1.5, 2, 2.625 and 3, each opened afresh (an emulated screen's
// ratio changed under a page reaches it with no event). At each, the canvas's drawing buffer is
// its size in device pixels, the whole canvas lies in the window, the frame fills most of the
// room, and every device pixel of the frame shows the game pixel it stands for: the page as
// the browser shows it (a screenshot) equals the desktop build's title frame scaled the same
// way, nearest, so that each game pixel is a solid block and none is cut off.
//   node screens_test.js SITE_DIR REFERENCE_DIR
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { puppeteer, serve, kChromiumArgs } = require('./browser_test.js');

const [siteDir, refDir] = process.argv.slice(2);
const kRatios = [1, 1.25, 1.5, 2, 2.625, 3];
const kScreens = [
  { name: 'phone, upright', width: 390, height: 844, touch: true },
  { name: 'phone, lying', width: 844, height: 390, touch: true },
  { name: 'laptop', width: 1366, height: 768 },
  { name: 'laptop at 125 %', width: 1536, height: 730 },
  { name: 'desktop', width: 1920, height: 1080 },
];
const kTimeoutMs = 20000;
const kMinFill = 0.8;  // the frame fills at least this share of the room's limiting side

// What the page shows of the canvas at this moment, against the reference: in the page, the
// screenshot (device pixels) and the reference are decoded, and each device pixel of the
// frame is compared with the game pixel its centre falls in. A centre within a twentieth of a
// game pixel of its edge may show either neighbour (the GPU interpolates texture coordinates
// in floating point: between whole steps such centres fall a hair to either side).
async function checkScreen(page, ref) {
  const state = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { rect: { left: r.left, top: r.top, right: r.right, bottom: r.bottom },
             view: { width: window.innerWidth, height: window.innerHeight },
             ratio: window.devicePixelRatio, buffer: { width: c.width, height: c.height },
             wanted: Module.velkCanvasPixels, placed: Module.velkFramePlacement || null };
  });
  const problems = [];
  const { rect, view, ratio, buffer, placed } = state;
  if (rect.left < 0 || rect.top < 0 || rect.right > view.width + 0.01 || rect.bottom > view.height + 0.01) {
    problems.push(`the canvas ${JSON.stringify(rect)} leaves the window ${view.width}x${view.height}`);
  }
  const device = { width: Math.round((rect.right - rect.left) * ratio),
                   height: Math.round((rect.bottom - rect.top) * ratio) };
  if (buffer.width !== device.width || buffer.height !== device.height) {
    problems.push(`the drawing buffer is ${buffer.width}x${buffer.height}, the canvas ${device.width}x${device.height} device pixels`);
  }
  if (!placed || placed.x < 0 || placed.y < 0 || placed.x + placed.width > buffer.width ||
      placed.y + placed.height > buffer.height) {
    problems.push(`the frame ${JSON.stringify(placed)} is not inside the buffer ${buffer.width}x${buffer.height}`);
  }
  if (problems.length) return { problems, state };
  const limit = Math.min(buffer.width, buffer.height * 4 / 3);
  if (placed.width < kMinFill * limit) problems.push(`the frame is ${placed.width} wide of a room of ${limit}`);
  const shot = await page.screenshot({ encoding: 'base64', captureBeyondViewport: false });
  const origin = { x: Math.round(rect.left * ratio), y: Math.round(rect.top * ratio) };
  // A window whose width or height is not a whole number of device pixels (390 CSS pixels at
  // 1.25: 487.5) ends in the middle of a device pixel: that last half pixel is not checked.
  const visible = { width: Math.floor(view.width * ratio + 1e-9) - origin.x,
                    height: Math.floor(view.height * ratio + 1e-9) - origin.y };
  const result = await page.evaluate(async (shotBase64, refBase64, origin, placed, visible) => {
    async function decode(base64) {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return { width: canvas.width, data: context.getImageData(0, 0, canvas.width, canvas.height).data };
    }
    const shot = await decode(shotBase64);
    const ref = await decode(refBase64);
    const close = (i, j) => Math.abs(shot.data[i] - ref.data[j]) <= 2 &&
      Math.abs(shot.data[i + 1] - ref.data[j + 1]) <= 2 && Math.abs(shot.data[i + 2] - ref.data[j + 2]) <= 2;
    // The game pixels a device pixel's centre may show along one axis.
    function sources(d, size, frameSize) {
      const at = (d + 0.5) * frameSize / size;
      const g = Math.floor(at);
      const out = [Math.min(g, frameSize - 1)];
      if (at - g < 0.05 && g > 0) out.push(g - 1);
      if (g + 1 - at < 0.05 && g + 1 < frameSize) out.push(g + 1);
      return out;
    }
    const xs = [], ys = [];
    for (let x = 0; x < placed.width; ++x) xs.push(sources(x, placed.width, 640));
    for (let y = 0; y < placed.height; ++y) ys.push(sources(y, placed.height, 480));
    let differing = 0, first = null;
    for (let y = 0; y < placed.height && placed.y + y < visible.height; ++y) {
      for (let x = 0; x < placed.width && placed.x + x < visible.width; ++x) {
        const i = ((origin.y + placed.y + y) * shot.width + origin.x + placed.x + x) * 4;
        let ok = false;
        for (const gy of ys[y]) for (const gx of xs[x]) if (close(i, (gy * 640 + gx) * 4)) ok = true;
        if (!ok) {
          differing++;
          if (!first) first = { x, y };
        }
      }
    }
    return { differing, first, shotWidth: shot.width };
  }, shot, ref, origin, placed, visible);
  if (result.differing > 0) {
    problems.push(`${result.differing} device pixels of the frame differ from the scaled reference ` +
                  `(the first at ${result.first.x},${result.first.y} of the frame)`);
  }
  return { problems, state, shot };
}

async function main() {
  const server = await serve(path.resolve(siteDir));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const ref = fs.readFileSync(path.join(refDir, 'title.png')).toString('base64');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: kChromiumArgs,
  });
  let failures = 0;
  const notices = [];
  try {
    for (const screen of kScreens) {
      const context = await browser.createBrowserContext();
      for (const ratio of kRatios) {
        const page = await context.newPage();
        page.on('console', (m) => notices.push(`(${screen.name} at ${ratio}) ${m.type()}: ${m.text()}`));
        page.on('pageerror', (e) => notices.push(`(${screen.name} at ${ratio}) ${e}`));
        await page.setViewport({ width: screen.width, height: screen.height, deviceScaleFactor: ratio,
                                 isMobile: !!screen.touch, hasTouch: !!screen.touch });
        await page.goto(url);
        // The page's overlays (controls, button) would cover the picture in the screenshot.
        await page.addStyleTag({ content: '#controls, #fullscreen, #status, #notice { visibility: hidden !important; }' });
        const what = `${screen.name} ${screen.width}x${screen.height} at ${ratio}`;
        const start = Date.now();
        let last = null;
        while (Date.now() - start < kTimeoutMs) {
          const ready = await page.evaluate(() => window.Module && Module.velkFrames &&
                                            Module.velkFrames.count > 60).catch(() => false);
          if (ready) {
            last = await checkScreen(page, ref);
            if (last.problems.length === 0) break;
          }
          await new Promise((r) => setTimeout(r, 200));
        }
        if (last && last.problems.length === 0) {
          const p = last.state.placed;
          console.log(`ok: ${what}: buffer ${last.state.buffer.width}x${last.state.buffer.height}, ` +
                      `frame ${p.width}x${p.height} at ${p.x},${p.y}` + (p.wholeStep ? ` (${p.wholeStep}x)` : ' (sharp fit)'));
        } else {
          failures++;
          const file = path.join(os.tmpdir(), `velkarune-screen-${screen.width}x${screen.height}-${ratio}.png`);
          if (last && last.shot) fs.writeFileSync(file, Buffer.from(last.shot, 'base64'));
          console.log(`FAIL: ${what}: ${last ? last.problems.join('; ') : 'the title never came'}` +
                      (last && last.shot ? ` (the page is in ${file})` : ''));
        }
        await page.close();
      }
      await context.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  if (failures) {
    if (notices.length) console.log('the pages said:\n  ' + notices.join('\n  '));
    console.error(`FAIL: ${failures} of ${kScreens.length * kRatios.length} screens`);
    process.exit(1);
  }
  console.log(`screens: all ${kScreens.length * kRatios.length} show the whole frame, sharp`);
}

main().catch((error) => {
  console.error('FAIL: ' + error.message);
  process.exit(1);
});

// The browser build's figures, as bench/web_bench.sh prepares them: the transfer size
// (gzipped), the time from navigation to the first frame in headless Chromium, and the
// game's own work per frame over 600 frames of the field's move overlay in the page.
//   node web_bench.js SITE_DIR REFERENCE_DIR OUT_JSON
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { puppeteer, serve, waitForFrame, press, kChromiumArgs } =
  require('../tests/web/browser_test.js');

const [siteDir, refDir, outFile] = process.argv.slice(2);
// VELK_BENCH_QUICK=1 (scripts/bench --quick): one start and a few frames, to check the run works.
const kQuick = process.env.VELK_BENCH_QUICK === '1';
const kStartRuns = kQuick ? 1 : 5;
const kFrames = kQuick ? 60 : 600;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];

async function main() {
  const figures = { files: {} };
  // What a player downloads, gzipped as a static host serves it.
  let transfer = 0;
  for (const name of ['velkarune.wasm', 'velkarune.data', 'velkarune.js']) {
    const bytes = fs.readFileSync(path.join(siteDir, name));
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    figures.files[name] = { bytes: bytes.length, gzipped };
    transfer += gzipped;
  }
  figures.transferGzipped = transfer;
  console.log(`transfer, gzipped (wasm + data + js): ${transfer} bytes`, figures.files);

  const server = await serve(path.resolve(siteDir));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: kChromiumArgs, defaultViewport: { width: 640, height: 480, deviceScaleFactor: 1 },
  });
  try {
    // A first visit each time (a fresh context: no cache, no storage). The first frame the
    // game finishes is its title; the run then waits for the title's picture to be sure.
    const starts = [];
    for (let i = 0; i < kStartRuns; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => window.Module && Module.velkFrames && Module.velkFrames.count >= 1,
                                 { timeout: 60000, polling: 'raf' });
      starts.push(await page.evaluate(() => Module.velkFrames.firstAt));
      await waitForFrame(page, 'title', 'the title', refDir);
      await context.close();
    }
    figures.firstFrameMs = median(starts);
    figures.firstFrameRunsMs = starts;
    console.log(`navigation to the first title frame: median ${figures.firstFrameMs.toFixed(1)} ms of`, starts);

    // The move overlay, reached with keys as a player does.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url);
    await waitForFrame(page, 'title', 'the title', refDir);
    for (const ref of ['story1', 'story2', 'field_menu', 'move_overlay']) {
      await press(page, 'Enter');
      await waitForFrame(page, ref, ref, refDir);
    }
    const before = await page.evaluate(() => ({ ...Module.velkFrames, at: performance.now() }));
    await page.waitForFunction((n) => Module.velkFrames.count >= n, { timeout: 120000 },
                               before.count + kFrames);
    const after = await page.evaluate(() => ({ ...Module.velkFrames, at: performance.now() }));
    await waitForFrame(page, 'move_overlay', 'still the move overlay', refDir);
    const frames = after.count - before.count;
    figures.frameWorkMs = (after.workMs - before.workMs) / frames;
    figures.frameIntervalMs = (after.at - before.at) / frames;
    figures.frames = frames;
    console.log(`move overlay: ${frames} frames, the game's work ${figures.frameWorkMs.toFixed(3)} ms a frame ` +
                `(one frame every ${figures.frameIntervalMs.toFixed(2)} ms)`);
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
  fs.writeFileSync(outFile, JSON.stringify(figures, null, 2));
}

main().catch((error) => {
  console.error('web benchmark failed: ' + error.message);
  process.exit(1);
});

// The browser build's figures, as bench/web_bench.sh prepares them: the transfer size (the
// precompressed files scripts/web writes), the time from navigation to the first title frame
// in headless Chromium on loopback and on an emulated 10 Mbit/s line with 40 ms latency
// (gzip, as a static host serves the .gz files), where that time goes (the Performance API),
// and the game's own work per frame over 600 frames of the field's move overlay, redrawn
// every frame.
//   node web_bench.js SITE_DIR REFERENCE_DIR OUT_JSON
'use strict';
const fs = require('fs');
const path = require('path');
const { puppeteer, serve, waitForFrame, press, kChromiumArgs } =
  require('../tests/web/browser_test.js');

const [siteDir, refDir, outFile] = process.argv.slice(2);
// VELK_BENCH_QUICK=1 (scripts/bench --quick): one start and a few frames, to check the run works.
const kQuick = process.env.VELK_BENCH_QUICK === '1';
const kStartRuns = kQuick ? 1 : 7;
const kFrames = kQuick ? 60 : 600;
// The slow line: 10 Mbit/s down, 40 ms each way... as DevTools takes it: latency per request.
const kSlowLine = { offline: false, latency: 40, downloadThroughput: 10e6 / 8,
                    uploadThroughput: 5e6 / 8 };
const kFiles = ['index.html', 'page.js', 'velkarune.js', 'velkarune.wasm', 'velkarune.data'];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
const size = (file) => (fs.existsSync(file) ? fs.statSync(file).size : null);

// One first visit (a fresh context: no cache, no storage): the time to the first frame the
// game finished (its title: the run then waits for the title's picture to be sure) and where
// the time went.
async function firstVisit(browser, url, line) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (line) {
    const session = await page.target().createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', line);
  }
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.velkFrames && Module.velkFrames.count >= 1,
                             { timeout: 60000, polling: 'raf' });
  const figures = await page.evaluate(() => {
    const out = { firstFrame: Module.velkFrames.firstAt, files: {} };
    for (const entry of performance.getEntriesByType('resource')) {
      const name = entry.name.replace(/.*\//, '');
      out.files[name] = { start: entry.startTime, end: entry.responseEnd,
                          transfer: entry.transferSize };
    }
    const nav = performance.getEntriesByType('navigation')[0];
    out.files['index.html'] = { start: nav.startTime, end: nav.responseEnd, transfer: nav.transferSize };
    const ready = performance.getEntriesByName('velk-runtime-ready')[0];
    out.runtimeReady = ready ? ready.startTime : null;
    return out;
  });
  await waitForFrame(page, 'title', 'the title', refDir);
  await context.close();
  return figures;
}

function summarise(runs) {
  const pick = (f) => median(runs.map(f).filter((x) => x !== null && x !== undefined));
  const out = { firstFrameMs: pick((r) => r.firstFrame), runsMs: runs.map((r) => r.firstFrame),
                runtimeReadyMs: pick((r) => r.runtimeReady), files: {} };
  for (const name of kFiles) {
    if (!runs[0].files[name]) continue;
    out.files[name] = { startMs: pick((r) => r.files[name].start), endMs: pick((r) => r.files[name].end),
                        transferBytes: runs[0].files[name].transfer };
  }
  return out;
}

function show(what, s) {
  console.log(`${what}: navigation to the first title frame: median ${s.firstFrameMs.toFixed(1)} ms of`,
              s.runsMs.map((x) => Math.round(x)));
  for (const [name, f] of Object.entries(s.files)) {
    console.log(`  ${name.padEnd(15)} requested at ${f.startMs.toFixed(0).padStart(5)} ms, ` +
                `in at ${f.endMs.toFixed(0).padStart(5)} ms (${f.transferBytes} bytes over the wire)`);
  }
  console.log(`  code compiled, files loaded, game starting: ${s.runtimeReadyMs.toFixed(0)} ms; ` +
              `the game's start-up to its first frame: ${(s.firstFrameMs - s.runtimeReadyMs).toFixed(0)} ms`);
}

async function main() {
  const figures = { files: {} };
  let gzipped = 0, brotli = 0;
  for (const name of kFiles) {
    const file = path.join(siteDir, name);
    figures.files[name] = { bytes: size(file), gzipped: size(file + '.gz'), brotli: size(file + '.br') };
    gzipped += figures.files[name].gzipped || 0;
    brotli += figures.files[name].brotli || 0;
  }
  figures.transferGzipped = gzipped;
  figures.transferBrotli = brotli || null;
  console.log(`transfer of a first visit: ${gzipped} bytes gzipped, ${brotli} with brotli`, figures.files);

  const server = await serve(path.resolve(siteDir), true);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: kChromiumArgs, defaultViewport: { width: 640, height: 480, deviceScaleFactor: 1 },
  });
  try {
    for (const [key, what, line] of [['loopback', 'loopback', null],
                                      ['slowLine', '10 Mbit/s, 40 ms, gzip', kSlowLine]]) {
      const runs = [];
      for (let i = 0; i < kStartRuns; ++i) runs.push(await firstVisit(browser, url, line));
      figures[key] = summarise(runs);
      show(what, figures[key]);
    }
    figures.firstFrameMs = figures.loopback.firstFrameMs;
    figures.firstFrameSlowLineMs = figures.slowLine.firstFrameMs;

    // The move overlay, reached with keys as a player does, then redrawn every frame.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url);
    await waitForFrame(page, 'title', 'the title', refDir);
    for (const ref of ['story1', 'story2', 'field_menu', 'move_overlay']) {
      await press(page, 'Enter');
      await waitForFrame(page, ref, ref, refDir);
    }
    await page.evaluate(() => { Module.velkRedrawEveryFrame = true; });
    const before = await page.evaluate(() => ({ ...Module.velkFrames, at: performance.now() }));
    await page.waitForFunction((n) => Module.velkFrames.count >= n, { timeout: 120000 },
                               before.count + kFrames);
    const after = await page.evaluate(() => ({ ...Module.velkFrames, at: performance.now() }));
    await waitForFrame(page, 'move_overlay', 'still the move overlay', refDir);
    const frames = after.count - before.count;
    figures.frameWorkMs = (after.workMs - before.workMs) / frames;
    figures.frameIntervalMs = (after.at - before.at) / frames;
    figures.framesDrawnShare = (after.drawn - before.drawn) / frames;
    figures.frames = frames;
    console.log(`move overlay, redrawn every frame: ${frames} frames, the game's work ` +
                `${figures.frameWorkMs.toFixed(3)} ms a frame (one frame every ` +
                `${figures.frameIntervalMs.toFixed(2)} ms, ${(100 * figures.framesDrawnShare).toFixed(0)} % drawn)`);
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

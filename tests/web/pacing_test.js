// The page's pace: 60 logic frames a second of the clock whatever the display's refresh rate
// (50, 60, 75, 120 and 144 Hz: the page's requestAnimationFrame is replaced, before the page
// loads, by one that keeps that rate), and with the CPU slowed fourfold (DevTools' CPU
// throttling), where the logic catches up by drawing fewer frames. Tab held runs four logic
// frames to each drawn one. Each is measured over a few seconds of the story's opening page,
// whose text types itself (a picture that changes).
//   node pacing_test.js SITE_DIR REFERENCE_DIR
'use strict';
const path = require('path');
const { puppeteer, serve, waitForFrame, waitForOtherFrame, press, kChromiumArgs } = require('./browser_test.js');

const [siteDir, refDir] = process.argv.slice(2);
const kSeconds = 3;
// A measured rate within this share of its goal passes: the machine's own hiccups (two
// shared cores) cost a frame here and there that the schedule then makes up.
const kTolerance = 0.06;

// Before the page's scripts: animation frames at `hz`, on the refreshes of a display that
// started with the page.
function displayAt(hz) {
  const period = 1000 / hz;
  window.requestAnimationFrame = function (callback) {
    const now = performance.now();
    const next = (Math.floor(now / period) + 1) * period;
    return window.setTimeout(function () { callback(performance.now()); }, next - now);
  };
  window.cancelAnimationFrame = function (handle) { window.clearTimeout(handle); };
}

async function rates(page, seconds, during) {
  const before = await page.evaluate(() => ({ ...Module.velkFrames, at: performance.now() }));
  const wait = new Promise((r) => setTimeout(r, seconds * 1000));
  if (during) await during();
  await wait;
  const after = await page.evaluate(() => ({ ...Module.velkFrames, at: performance.now() }));
  const elapsed = (after.at - before.at) / 1000;
  return { logic: (after.count - before.count) / elapsed, drawn: (after.drawn - before.drawn) / elapsed };
}

async function main() {
  const server = await serve(path.resolve(siteDir));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: kChromiumArgs, defaultViewport: { width: 640, height: 480, deviceScaleFactor: 1 },
  });
  const failures = [];
  const check = (what, value, low, high) => {
    const ok = value >= low && value <= high;
    console.log(`${ok ? 'ok' : 'FAIL'}: ${what}: ${value.toFixed(1)} a second (want ${low.toFixed(0)}..${high.toFixed(0)})`);
    if (!ok) failures.push(what);
  };
  // Rates measured on a shared machine: another process may take the CPU for a whole window of
  // measurement. A window whose figures are out of bounds is measured again, up to three in
  // all; the pacing is wrong only when no window keeps them (each miss is printed).
  const kWindows = 3;
  async function measured(page, inBounds, during) {
    let r;
    for (let window = 1; window <= kWindows; ++window) {
      r = await rates(page, kSeconds, during);
      if (inBounds(r)) return r;
      console.log(`  (window ${window} of ${kWindows} out of bounds: logic ${r.logic.toFixed(1)}, ` +
                  `drawn ${r.drawn.toFixed(1)} a second${window < kWindows ? '; measuring again' : ''})`);
    }
    return r;
  }
  // A fresh page on the story's first page; `hz` null keeps Chromium's own refreshes.
  async function storyPage(hz) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    if (hz) await page.evaluateOnNewDocument(displayAt, hz);
    await page.goto(url);
    await waitForFrame(page, 'title', `${hz || 'Chromium\'s'} Hz: the title`);
    await press(page, 'Enter');
    await waitForOtherFrame(page, 'title', `${hz || 'Chromium\'s'} Hz: Return on the title: the story begins`);
    return { page, context };
  }
  try {
    for (const hz of [50, 60, 75, 120, 144]) {
      const { page, context } = await storyPage(hz);
      // Never more drawn frames than refreshes (or logic frames); the page's timers stand in
      // for the refreshes here and slip under load, so the bound is looser than the rate's
      // (the exact rule is checked on a simulated clock in tests/install/pacing_test.cpp).
      const logicLow = 60 * (1 - kTolerance), logicHigh = 60 * (1 + kTolerance);
      const drawnHigh = Math.min(hz, 60) * (1 + 2.5 * kTolerance);
      const r = await measured(page, (m) => m.logic >= logicLow && m.logic <= logicHigh && m.drawn <= drawnHigh);
      check(`${hz} Hz display: logic frames`, r.logic, logicLow, logicHigh);
      check(`${hz} Hz display: drawn frames`, r.drawn, 0, drawnHigh);
      await context.close();
    }
    {
      const { page, context } = await storyPage(null);
      const session = await page.target().createCDPSession();
      await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      const logicLow = 60 * (1 - kTolerance), logicHigh = 60 * (1 + kTolerance);
      const r = await measured(page, (m) => m.logic >= logicLow && m.logic <= logicHigh);
      check('CPU slowed fourfold: logic frames', r.logic, logicLow, logicHigh);
      console.log(`  (drawn frames: ${r.drawn.toFixed(1)} a second)`);
      await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      // Tab held: fast-forward, four logic frames to each drawn one.
      await page.keyboard.down('Tab');
      const fastLow = 240 * (1 - 3 * kTolerance), fastHigh = 240 * (1 + kTolerance);
      const f = await measured(page, (m) => m.logic >= fastLow && m.logic <= fastHigh &&
                                            m.logic / Math.max(m.drawn, 1) >= 3.5 &&
                                            m.logic / Math.max(m.drawn, 1) <= 4.5);
      await page.keyboard.up('Tab');
      check('Tab held: logic frames', f.logic, fastLow, fastHigh);
      check('Tab held: logic frames to each drawn one', f.logic / Math.max(f.drawn, 1), 3.5, 4.5);
      await context.close();
    }
  } catch (error) {
    failures.push(error.message);
    console.log('FAIL: ' + error.message);
  } finally {
    await browser.close();
    server.close();
  }
  if (failures.length) {
    console.error(`FAIL: ${failures.length} figures out of bounds`);
    process.exit(1);
  }
  console.log('pacing: all rates kept');
}

main();

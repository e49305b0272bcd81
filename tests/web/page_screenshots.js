// The README's pictures of the page (docs/screenshots/page-phone.png, page-desktop.png): the
// page of build-web/site in headless Chromium on a phone held upright (390x844 CSS pixels at
// device pixel ratio 2, touch: the on-screen controls below the picture) showing the title,
// and on a 1920x1080 desktop showing the field after the opening story. Run by
// scripts/page-screenshots.
//   node page_screenshots.js SITE_DIR OUT_DIR
'use strict';
const path = require('path');
const { puppeteer, serve, press, kChromiumArgs } = require('./browser_test.js');

const [siteDir, outDir] = process.argv.slice(2);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const server = await serve(path.resolve(siteDir));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: kChromiumArgs,
  });
  try {
    const shoot = async (viewport, keys, file) => {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(viewport);
      await page.goto(url);
      await page.waitForFunction(() => window.Module && Module.velkFrames && Module.velkFrames.count > 90,
                                 { timeout: 60000 });
      for (const key of keys) {
        await press(page, key);
        await sleep(4500);  // the story's page types itself out
      }
      await sleep(500);  // the fullscreen button hides after the pointer rests
      await page.evaluate(() => document.body.classList.add('pointer-idle'));
      await page.screenshot({ path: path.join(outDir, file), captureBeyondViewport: false });
      console.log('written: ' + file);
      await context.close();
    };
    await shoot({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, [],
                'page-phone.png');
    await shoot({ width: 1920, height: 1080, deviceScaleFactor: 1 }, ['Enter', 'Enter', 'Enter'],
                'page-desktop.png');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error('page screenshots failed: ' + error.message);
  process.exit(1);
});

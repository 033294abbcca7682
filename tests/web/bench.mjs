// Opens the benchmark page (web/bench.html) in headless Chromium for each stock of balls and prints
// its frames a second after the release. Usage: node tests/web/bench.mjs [BALLS...] [--scale=R] [--storm]
// (the device pixel ratio, 1 by default; --storm keeps BALLS balls in flight instead of firing a
// stock of BALLS). Needs ./web.sh --build-only first.
import {startServer, launchBrowser, phone} from './harness.mjs';

const args = process.argv.slice(2);
const scale = Number((args.find(a => a.startsWith('--scale=')) || '--scale=1').slice(8));
const storm = args.includes('--storm');
const stocks = args.filter(a => /^\d+$/.test(a)).map(Number);
const server = await startServer();
const chrome = await launchBrowser();
try {
  for (const balls of stocks.length ? stocks : [1000, 5000]) {
    const context = await chrome.browser.newContext({viewport: phone, deviceScaleFactor: scale});
    const page = await context.newPage();
    await page.goto(`${server.url}bench.html?${storm ? 'storm' : 'balls'}=${balls}`);
    await page.waitForFunction(() => window.benchResult, null, {timeout: 180000, polling: 500});
    const r = await page.evaluate(() => window.benchResult);
    await page.screenshot({path: `/tmp/brickvolley-bench-${storm ? 'storm-' : ''}${balls}.png`});
    const what = storm ? `${r.made} of ${balls} balls in flight (moving at each second: ${r.moving.join(' ')})` : `${balls} balls`;
    console.log(`bench: ${what}, canvas ${r.canvas.join('x')} (pixel ratio ${scale}): median ${r.median} fps, ` +
                `worst second ${r.worst} fps; each second: ${r.perSecond.join(' ')}`);
    await context.close();
  }
} finally {
  await chrome.close();
  server.stop();
}

// Pictures of the browser build to look at: the home screen, a volley, the calendar and a dialog, on a
// phone (390 x 844 at pixel ratio 3) and in landscape. Usage: node tests/web/shots.mjs OUT_DIR
// (needs ./web.sh --build-only first).
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';
import {startServer, launchBrowser, openGame, waitForPicture, colourShare, colours, touchInput, closePopUps, waitForStill,
        spots, playButton} from './harness.mjs';

const out = process.argv[2] || '/tmp/brickvolley-web-shots';
mkdirSync(out, {recursive: true});
const server = await startServer();
const chrome = await launchBrowser();
const shot = (page, name) => page.screenshot({path: join(out, name + '.png')});
try {
  const only = process.argv[3];
  for (const [name, viewport] of [['phone', {width: 390, height: 844}], ['landscape', {width: 844, height: 390}]]) {
    if (only && only !== name) continue;
    const context = await chrome.browser.newContext({viewport, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
    const page = await openGame(context, server.url);
    const input = await touchInput(page);
    const scale = {x: viewport.width / 390, y: viewport.height / 844};
    // In landscape the portrait column is centred: the phone's spots, squeezed into it.
    const column = viewport.width > viewport.height ? (viewport.height * 390) / 844 : viewport.width;
    const left = (viewport.width - column) / 2;
    const spot = s => (viewport.width > viewport.height ? {x: left + (s.x / 390) * column, y: (s.y / 844) * viewport.height}
                                                       : {x: s.x * scale.x, y: s.y * scale.y});
    await waitForPicture(page, p => colourShare(p, colours.buttonPrimary) > 0.004, 'the home screen');
    await waitForStill(page);
    await shot(page, `${name}-home`);
    // The calendar, then back with the browser's back button.
    await input.tap(spot(spots.dailyChallenge));
    await page.waitForTimeout(2000);
    await shot(page, `${name}-calendar`);
    await page.goBack();
    await page.waitForTimeout(1500);
    // A dialog: Options.
    await input.tap(spot(spots.options));
    await page.waitForTimeout(1500);
    await shot(page, `${name}-dialog`);
    await page.goBack();
    await page.waitForTimeout(1500);
    // A volley.
    const play = spot({x: playButton.x + playButton.width / 2, y: playButton.y + playButton.height / 2});
    await input.tap(play);
    await page.waitForTimeout(1500);
    await closePopUps(page, input);
    const from = spot(spots.aimFrom);
    await input.drag(from, {x: from.x + 40 * scale.y, y: from.y - 110 * scale.y});
    await page.waitForTimeout(350);
    await shot(page, `${name}-volley`);
    console.log(`shots: ${name} done; problems: ${JSON.stringify(page.problems)}`);
    await context.close();
  }
} finally {
  await chrome.close();
  server.stop();
}

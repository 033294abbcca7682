// The browser build, played in Debian's Chromium: the page, a turn, the saves, the offline copy,
// one tab at a time, and a touch screen.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {startServer, launchBrowser, openGame, waitForHome, waitForPicture, tapUntil, mouseInput, touchInput,
        picture, phone, spots, colours, changedShare, colourShare, frames, closePopUps, playButton, homeGone} from './harness.mjs';

let server, chrome;
before(async () => {
  server = await startServer();
  chrome = await launchBrowser();
});
after(async () => {
  if (chrome) await chrome.close();
  if (server) server.stop();
});

const field = {x: 10, y: 160, width: phone.width - 20, height: 500};
const bricks = {x: 10, y: 160, width: phone.width - 20, height: 400};  // above the launcher and its hint
const floorCounter = {x: 145, y: 80, width: 100, height: 50};
const homeShown = p => colourShare(p, colours.buttonPrimary) > 0.02;

async function newContext(options = {}) {
  return chrome.browser.newContext({viewport: phone, deviceScaleFactor: 1, ...options});
}

// From the home screen into a first classic game, its guide and tips closed: the field ready to aim.
async function startClassic(page, input, what = 'the classic screen') {
  await waitForHome(page);
  await tapUntil(page, input, spots.play, homeGone, what, {clip: playButton});
  await closePopUps(page, input);
}

// Fires a volley (with `drag`), checks the field moves while it flies and the floor counter moves
// on once it has landed. The launcher takes no aim until the last turn's balls are back in it, and
// nothing on the screen says when: a drag that fired nothing is made again (a drag during a turn
// is ignored, so this never plays two turns).
async function playTurn(page, input, drag = () => input.drag(spots.aimFrom, {x: spots.aimFrom.x + 40, y: spots.aimFrom.y - 110})) {
  const before = await picture(page, floorCounter);
  for (let attempt = 1; ; ++attempt) {
    const still = await picture(page, field);
    await drag();
    await waitForPicture(page, p => changedShare(p, still) > 0.002, 'balls in flight', {clip: field, every: 50});
    try {
      return await waitForPicture(page, p => changedShare(p, before) > 0.05, 'the floor counter moving on',
                                  {clip: floorCounter, every: 250, timeout: 15000});
    } catch (e) {
      if (attempt === 4) throw e;
    }
  }
}

test('the page reaches the home screen with no error, and keeps drawing', async () => {
  const context = await newContext();
  const start = Date.now();
  const page = await openGame(context, server.url);
  await waitForHome(page, {every: 50});
  const seconds = (Date.now() - start) / 1000;
  console.log(`home screen after ${seconds.toFixed(2)} s`);
  const a = await frames(page);
  await page.waitForTimeout(1000);
  assert.ok((await frames(page)) - a > 20, 'the frame loop runs on animation frames');
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a tap on Play and a drag-and-release fire a volley; a reload resumes the saved game', async () => {
  const context = await newContext();
  const page = await openGame(context, server.url);
  const input = mouseInput(page);
  await startClassic(page, input);
  await playTurn(page, input);
  await closePopUps(page, input);
  await page.waitForTimeout(1000);
  const counter = await picture(page, floorCounter);
  const board = await picture(page, bricks);
  const saved = await page.evaluate(() => JSON.parse(new TextDecoder().decode(Module.FS.readFile('/data/prefs.json'))));
  assert.ok(saved.DataUserSave, 'the turn was saved');

  await page.reload();
  await waitForHome(page);
  const kept = await page.evaluate(() => JSON.parse(new TextDecoder().decode(Module.FS.readFile('/data/prefs.json'))));
  assert.equal(kept.DataUserSave, saved.DataUserSave, 'the saved game came back from the browser\'s storage');
  await startClassic(page, input, 'the classic screen after the reload');
  await page.waitForTimeout(1000);
  assert.ok(changedShare(await picture(page, floorCounter), counter) < 0.02, 'the game resumes on the floor it had reached');
  assert.ok(changedShare(await picture(page, bricks), board) < 0.02, 'with the same bricks');
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('after one visit the page starts with the network off', async () => {
  const context = await newContext();
  const page = await openGame(context, server.url);
  await waitForHome(page);
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise(r => setTimeout(r, 100));
    return registration.active.state;
  });
  await context.setOffline(true);
  await page.reload();
  await waitForHome(page);
  await context.close();
});

test('a second tab of the game is refused and says why', async () => {
  const context = await newContext();
  const first = await openGame(context, server.url);
  await waitForHome(first);
  const second = await openGame(context, server.url);
  await second.waitForFunction(() => /already open/.test(document.getElementById('notice').textContent));
  assert.equal(await second.evaluate(() => typeof window.Module), 'undefined', 'the second tab never started the game');
  // The first one plays on once it is in front again.
  await first.bringToFront();
  const a = await frames(first);
  await first.waitForTimeout(500);
  assert.ok((await frames(first)) > a);
  await context.close();
});

test('a touch screen drives the same game, one finger at a time', async () => {
  const context = await newContext({deviceScaleFactor: 3, hasTouch: true, isMobile: true});
  const page = await openGame(context, server.url);
  const input = await touchInput(page);
  await startClassic(page, input);
  await playTurn(page, input);
  await closePopUps(page, input);
  // A second finger on the screen (on the empty strip below the props) while the first aims changes
  // nothing: the first one fires.
  await playTurn(page, input, () => input.dragWithSecondFinger(spots.aimFrom, {x: spots.aimFrom.x - 40, y: spots.aimFrom.y - 110},
                                                               {x: 195, y: 805}));
  const size = await page.evaluate(() => [canvas.width, canvas.height, innerWidth, innerHeight,
                                          document.scrollingElement.scrollHeight]);
  assert.deepEqual(size, [phone.width * 3, phone.height * 3, phone.width, phone.height, phone.height],
                   'a full-screen canvas at the device\'s pixel ratio, nothing to scroll');
  assert.deepEqual(page.problems, []);
  await context.close();
});

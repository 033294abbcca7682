// What the browser tests share: the page served from the build, Debian's Chromium driven by
// playwright-core, and the game's screens recognised from their pixels.
import {spawn} from 'node:child_process';
import {existsSync, mkdirSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, dirname, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {decodePng, changedShare, colourShare} from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '..', '..');
export const site = process.env.BRICKVOLLEY_WEB_SITE || join(root, 'build-web', 'site');

// The phone the tests play on (CSS pixels), and where the game's buttons are on it.
export const phone = {width: 390, height: 844};
export const spots = {
  play: {x: 195, y: 404},
  dailyChallenge: {x: 195, y: 480},
  options: {x: 133, y: 548},
  gotIt: {x: 195, y: 635},      // the first game's "How to Play"
  aimFrom: {x: 195, y: 422},    // the middle of the screen
};
export const colours = {
  buttonPrimary: [0x6c, 0x8c, 0xff],
};
const TIMEOUT = Number(process.env.BRICKVOLLEY_WEB_TIMEOUT_MS || 60000);

export function findChromium() {
  const candidates = [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser'].filter(Boolean);
  return candidates.find(p => existsSync(p));
}

// The served page: node serve.mjs on a free port of localhost.
export async function startServer() {
  const child = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), site, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((ok, fail) => {
    let text = '';
    child.stdout.on('data', chunk => {
      text += chunk;
      const m = /http:\/\/[\d.]+:\d+\//.exec(text);
      if (m) ok(m[0]);
    });
    child.on('exit', code => fail(new Error('the page server stopped: ' + code)));
  });
  return {url, stop: () => child.kill()};
}

export async function launchBrowser() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no Chromium found: install Debian\'s chromium or set CHROMIUM');
  const browser = await chromium.launch({
    executablePath, headless: true, timeout: TIMEOUT,
    args: ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
           '--disable-backgrounding-occluded-windows'],  // playwright gives each run a fresh profile
  });
  return {browser, close: () => browser.close()};
}

// A page of the game that records what went wrong on it.
export async function openGame(context, url) {
  const page = await context.newPage();
  page.setDefaultTimeout(TIMEOUT);
  const problems = [];
  page.on('console', m => m.type() === 'error' && problems.push('console error: ' + m.text()));
  page.on('pageerror', e => problems.push('page error: ' + e.message));
  page.on('requestfailed', r => problems.push('request failed: ' + r.url() + ' ' + (r.failure() || {}).errorText));
  page.problems = problems;
  await page.goto(url);
  return page;
}

export async function picture(page, clip) {
  const png = await page.screenshot(clip ? {clip} : {});
  const p = decodePng(png);
  p.png = png;
  p.scale = p.width / (clip ? clip.width : page.viewportSize().width);  // picture pixels a CSS pixel
  return p;
}

// Where a failed wait leaves its last picture, to be looked at.
const failures = process.env.BRICKVOLLEY_WEB_FAILURES || join(tmpdir(), 'brickvolley-web-failures');

// Waits until `test(picture)` holds, looking every `every` ms; the last picture is returned.
export async function waitForPicture(page, test, what, {clip, every = 150, timeout = TIMEOUT} = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const p = await picture(page, clip);
    if (test(p)) return p;
    if (Date.now() > end) {
      mkdirSync(failures, {recursive: true});
      const file = join(failures, what.replace(/[^a-z0-9]+/gi, '-') + '.png');
      writeFileSync(file, p.png);
      if (clip) await page.screenshot({path: file.replace(/\.png$/, '-page.png')});
      throw new Error(`timed out waiting for ${what} (last picture: ${file})`);
    }
    await page.waitForTimeout(every);
  }
}

export const frames = page => page.evaluate(() => (window.Module && Module._brickvolley_frames ? Module._brickvolley_frames() : 0));

// The Play button's place on the home screen.
export const playButton = {x: 80, y: 376, width: 230, height: 56};
export const homeGone = p => colourShare(p, colours.buttonPrimary) < 0.01;

// The home screen: its Play button drawn, the loading bar gone.
export async function waitForHome(page, options) {
  return waitForPicture(page, p => colourShare(p, colours.buttonPrimary) > 0.02, 'the home screen',
                        {clip: {x: 0, y: 300, width: phone.width, height: 300}, ...options});
}

// Taps `spot` (with the mouse or a finger) until the screen shows `test`: a screen that is still
// opening takes no tap, so a tap that changed nothing is given again.
export async function tapUntil(page, input, spot, test, what, {clip} = {}) {
  const end = Date.now() + TIMEOUT;
  for (;;) {
    await input.tap(spot);
    try {
      return await waitForPicture(page, test, what, {clip, timeout: 1500});
    } catch (e) {
      if (Date.now() > end) throw e;
    }
  }
}

// Where the pixels near `colour` gather (their centre), or null when fewer than `least` are.
export function colourCentre(picture, [r, g, b], least = 200, tolerance = 16) {
  let n = 0, sx = 0, sy = 0;
  for (let y = 0; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      const o = (y * picture.width + x) * 4;
      if (Math.abs(picture.rgba[o] - r) <= tolerance && Math.abs(picture.rgba[o + 1] - g) <= tolerance &&
          Math.abs(picture.rgba[o + 2] - b) <= tolerance) {
        ++n;
        sx += x;
        sy += y;
      }
    }
  }
  return n >= least ? {x: sx / n, y: sy / n} : null;
}

// Waits until the screen stops moving (the new floor slid in, a pop-up opened).
export async function waitForStill(page, clip) {
  let last = await picture(page, clip);
  for (let still = 0, round = 0; still < 2 && round < 100; ++round) {
    await page.waitForTimeout(300);
    const now = await picture(page, clip);
    still = changedShare(now, last) < 0.001 ? still + 1 : 0;
    last = now;
  }
}

// Closes the pop-ups a first game shows (How to Play, new items) by their primary button, until
// none has come for a while.
export async function closePopUps(page, input) {
  const area = {x: 0, y: 150, width: phone.width, height: 600};
  let quiet = 0;
  await waitForStill(page);
  for (let round = 0; round < 20 && quiet < 4; ++round) {
    const p = await picture(page, area);
    const button = colourCentre(p, colours.buttonPrimary);
    if (!button) {
      ++quiet;
      await page.waitForTimeout(500);
      continue;
    }
    quiet = 0;
    await input.tap({x: button.x / p.scale + area.x, y: button.y / p.scale + area.y});
    await page.waitForTimeout(700);  // the pop-up's closing tween
  }
}

// The mouse as the finger.
export function mouseInput(page) {
  return {
    async tap({x, y}) {
      await page.mouse.move(x, y);
      await page.mouse.down();
      await page.waitForTimeout(50);
      await page.mouse.up();
    },
    async drag(from, to, steps = 12) {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      for (let i = 1; i <= steps; ++i) {
        await page.mouse.move(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
        await page.waitForTimeout(20);
      }
      await page.waitForTimeout(150);
      await page.mouse.up();
    },
  };
}

// A finger on a touch screen, through the browser's own touch events.
export async function touchInput(page) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  return {
    async tap({x, y}) {
      await touch('touchStart', [{x, y}]);
      await page.waitForTimeout(50);
      await touch('touchEnd', []);
    },
    async drag(from, to, steps = 12) {
      await touch('touchStart', [{x: from.x, y: from.y}]);
      for (let i = 1; i <= steps; ++i) {
        await touch('touchMove', [{x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps}]);
        await page.waitForTimeout(20);
      }
      await page.waitForTimeout(150);
      await touch('touchEnd', []);
    },
    // A second finger pressed while the first drags, lifted before it: the game follows the first alone.
    async dragWithSecondFinger(from, to, other, steps = 12) {
      await touch('touchStart', [{x: from.x, y: from.y, id: 0}]);
      await touch('touchStart', [{x: from.x, y: from.y, id: 0}, {x: other.x, y: other.y, id: 1}]);
      for (let i = 1; i <= steps; ++i) {
        const p = {x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps, id: 0};
        await touch('touchMove', [p, {x: other.x + i, y: other.y, id: 1}]);
        await page.waitForTimeout(20);
      }
      await page.waitForTimeout(150);
      await touch('touchEnd', [{x: other.x, y: other.y, id: 1}]);  // the second finger lifts first
      await page.waitForTimeout(100);
      await touch('touchEnd', []);
    },
  };
}

export {changedShare, colourShare};

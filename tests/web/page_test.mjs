// The browser build in headless Chromium: the page boots to the menu and plays, at a phone's
// viewport with touch and at a desktop's with a mouse, and the web platform's services go
// their whole road through our page script (platform/web/page/platform.js), whose answers a
// query parameter changes.
//
//   node --test tests/web/page_test.mjs      (after scripts/web-build; ctest -L web runs it)
//   SPELLREEL_WEB_DIR     the build to serve (default build-web/)
//   SPELLREEL_CHROMIUM    the browser (default: chromium or chromium-browser on PATH)
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = process.env.SPELLREEL_WEB_DIR || path.join(root, 'build-web');
// Real seconds for one condition: generous, as a loaded two-core machine starts the page slowly.
const WAIT_MS = 45_000;

function findChromium() {
  if (process.env.SPELLREEL_CHROMIUM) return process.env.SPELLREEL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (dir && existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps --web), or set SPELLREEL_CHROMIUM');
}

let server;
let base;
let browser;

before(async () => {
  assert.ok(existsSync(path.join(webDir, 'spellreel.wasm')), `${webDir} has no build: run scripts/web-build`);
  server = spawn('python3', [path.join(root, 'scripts/web-serve'), '--port', '0', '--quiet', '--dir', webDir],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  base = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve(m[0]);
    });
    server.on('exit', (code) => reject(new Error(`web-serve ended (${code})`)));
  });
  // Without these, Chromium keeps reaching for the network, which this machine refuses.
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

const setups = [
  { name: 'phone, touch', options: { viewport: { width: 540, height: 960 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 } },
  { name: 'desktop, mouse', options: { viewport: { width: 1280, height: 720 } } },
];

// One page of the game in a fresh browser profile (its storage starts empty).
class Game {
  static async open(setup, query = '') {
    const context = await browser.newContext(setup.options);
    const game = new Game(context, setup);
    await game.load(query);
    return game;
  }

  constructor(context, setup) {
    this.context = context;
    this.touch = !!setup.options.hasTouch;
    this.lines = [];
  }

  async load(query = '') {
    this.page = await this.context.newPage();
    this.page.on('console', (m) => this.lines.push(m.text()));
    this.page.on('pageerror', (e) => this.lines.push('page error: ' + e.message));
    await this.page.goto(base + (query ? '?' + query : ''));
    await this.waitFor(() => window.spellreelGame.firstFrameMs !== null, 'the first frame');
  }

  async reload(query = '') {
    // Everything the game wrote is in IndexedDB before the page goes.
    await this.page.evaluate(() => Module.spellreelStorage.idle());
    await this.page.close();
    await this.load(query);
  }

  close() {
    return this.context.close();
  }

  async waitFor(fn, what, arg) {
    try {
      await this.page.waitForFunction(fn, arg, { timeout: WAIT_MS, polling: 100 });
    } catch (e) {
      throw new Error(`waiting for ${what}: ${e.message}\npage output:\n${this.lines.slice(-30).join('\n')}`);
    }
  }

  call(name, ...args) {
    return this.page.evaluate(([name, args]) => {
      const types = args.map((a) => (typeof a === 'number' ? 'number' : 'string'));
      const returns = name === 'spellreel_active_scene' ? 'number' : name === 'spellreel_time_scale' ? 'number' : 'string';
      return Module.ccall(name, returns, types, args);
    }, [name, args]);
  }

  scene() {
    return this.call('spellreel_active_scene');
  }

  timeScale() {
    return this.call('spellreel_time_scale');
  }

  field(object, field) {
    return this.call('spellreel_object_field', object, field);
  }

  async waitForScene(index) {
    await this.waitFor((i) => Module.ccall('spellreel_active_scene', 'number', [], []) === i, `scene ${index}`, index);
  }

  async waitForObject(object) {
    await this.waitFor((o) => Module.ccall('spellreel_object_point', 'string', ['string'], [o]) !== '', object, object);
  }

  async waitForField(object, field, value) {
    await this.waitFor(([o, f, v]) => Module.ccall('spellreel_object_field', 'string', ['string', 'string'], [o, f]) === v,
      `${object} ${field} = ${value}`, [object, field, value]);
  }

  // The developer panel's test counter (its label is in the page's language).
  async waitForCounter(n) {
    await this.waitFor((n) => Module.ccall('spellreel_object_field', 'string', ['string', 'string'],
      ['DeveloperCanvas/DeveloperPanel/Window/TestCount', 'Text.text']).endsWith(' ' + n), `the test counter at ${n}`, n);
  }

  // Presses an object on screen, by touch or with the mouse as the setup has it.
  async press(object) {
    await this.waitForObject(object);
    // Where it stands once it has stopped moving: a panel that is still opening would take the
    // tap somewhere else.
    const point = () => this.page.evaluate((o) => {
      const [fx, fy] = Module.ccall('spellreel_object_point', 'string', ['string'], [o]).split(',').map(Number);
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left + fx * r.width, y: r.top + fy * r.height };
    }, object);
    let at = await point();
    for (let tries = 0; tries < 100; ++tries) {
      await this.page.waitForTimeout(50);
      const next = await point();
      if (Math.abs(next.x - at.x) < 0.5 && Math.abs(next.y - at.y) < 0.5) break;
      at = next;
    }
    if (this.touch) await this.page.touchscreen.tap(at.x, at.y);
    else await this.page.mouse.click(at.x, at.y);
  }

  async key(name) {
    await this.page.keyboard.press(name);
  }

  platform(expression) {
    return this.page.evaluate(expression);
  }
}

const kPanel = 'DeveloperCanvas/DeveloperPanel';

async function openDeveloperPanel(game) {
  await game.waitForScene(1);
  await game.page.locator('#canvas').focus();
  await game.key('F12');
  await game.waitForObject(kPanel);
}

for (const setup of setups) {
  describe(setup.name, () => {
    test('boots to the menu, draws it, and Play leads to a battle whose booster card takes a press', async () => {
      const game = await Game.open(setup);
      try {
        await game.waitForScene(1);
        await game.waitForObject('Canvas/BattlePage/PlayButton');
        // A drawn menu has many colours; a blank or single-colour canvas has one or two.
        const shot = await game.page.locator('#canvas').screenshot();
        const colours = await game.page.evaluate(async (b64) => {
          const img = new Image();
          img.src = 'data:image/png;base64,' + b64;
          await img.decode();
          const c = new OffscreenCanvas(img.width, img.height);
          const g = c.getContext('2d');
          g.drawImage(img, 0, 0);
          const d = g.getImageData(0, 0, img.width, img.height).data;
          const seen = new Set();
          for (let i = 0; i < d.length; i += 4 * 97) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
          return { size: [img.width, img.height], count: seen.size };
        }, shot.toString('base64'));
        assert.ok(colours.count > 50, `the menu looks blank: ${JSON.stringify(colours)}`);
        // Portrait, and as sharp as the screen: the canvas has a pixel per device pixel.
        const canvas = await game.page.evaluate(() => {
          const c = document.getElementById('canvas');
          const r = c.getBoundingClientRect();
          return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, dpr: devicePixelRatio };
        });
        assert.ok(canvas.cssH > canvas.cssW, JSON.stringify(canvas));
        assert.ok(Math.abs(canvas.w - canvas.cssW * canvas.dpr) <= 2, JSON.stringify(canvas));

        await game.press('Canvas/BattlePage/PlayButton');
        await game.waitForScene(2);
        await game.waitForObject('Card0');
        assert.equal(await game.timeScale(), 0, 'the first choice stops time');
        await game.press('Card0');
        await game.waitFor(() => Module.ccall('spellreel_time_scale', 'number', [], []) === 1, 'time running after the choice');
        assert.notEqual(await game.field('SlotGame', 'addedReels'), '');
      } finally {
        await game.close();
      }
    });
  });
}

describe('the web platform through the page', () => {
  const phone = setups[0];

  test('the page language is used and analytics reach the page as JSON', async () => {
    const game = await Game.open(phone, 'lang=tr');
    try {
      await game.waitForField('Canvas/BattlePage/PlayButton/Label', 'Text.text', 'Oyna');
      await openDeveloperPanel(game);
      await game.press(`${kPanel}/Window/IncreaseTestCountButton`);
      await game.waitForCounter(1);
      await game.press(`${kPanel}/Window/TestEventButton`);
      await game.press(`${kPanel}/Window/TestCounterButton`);
      await game.waitFor(() => spellreelPage.events.length + spellreelPage.badEvents.length >= 2, 'two analytics events');
      const page = await game.platform(() => ({ events: spellreelPage.events, bad: spellreelPage.badEvents }));
      assert.deepEqual(page.bad, [], 'analytics data that is not JSON');
      const counter = page.events.find((e) => e.data && typeof e.data === 'object');
      assert.ok(counter, `an event with its parameters: ${JSON.stringify(page.events)}`);
      assert.deepEqual(Object.values(counter.data), [1], JSON.stringify(counter));
      for (const e of page.events) assert.ok(e.name && Number.isInteger(e.counter), JSON.stringify(e));
    } finally {
      await game.close();
    }
  });

  test('game-ready is sent once, when the menu is ready', async () => {
    const game = await Game.open(phone);
    try {
      await game.waitForObject('Canvas/BattlePage/PlayButton');
      await game.waitFor(() => spellreelPage.gameReadyCount > 0, 'game-ready');
      await game.press('Canvas/BattlePage/PlayButton');
      await game.waitForScene(2);
      assert.equal(await game.platform(() => spellreelPage.gameReadyCount), 1);
    } finally {
      await game.close();
    }
  });

  test('a rewarded ad answered Rewarded then Closed pays the reward and lets time run again', async () => {
    const game = await Game.open(phone);
    try {
      await openDeveloperPanel(game);
      await game.waitForCounter(0);
      await game.press(`${kPanel}/Window/RewardedButton`);
      await game.waitForCounter(3);
      await game.waitFor(() => Module.ccall('spellreel_time_scale', 'number', [], []) === 1, 'time running after the ad');
      const answers = await game.platform(() => spellreelPage.answersSent.filter((a) => a.target === 'YG_Ads.HTML_OnRewardedAction').map((a) => a.text));
      assert.deepEqual(answers, ['Opened', 'Rewarded', 'Closed']);
    } finally {
      await game.close();
    }
  });

  test('an interstitial answered only Failed leaves the game running', async () => {
    const game = await Game.open(phone, 'interstitial=Failed');
    try {
      await openDeveloperPanel(game);
      await game.press(`${kPanel}/Window/InterstitialNowButton`);
      await game.waitFor(() => spellreelPage.answersSent.some((a) => a.target === 'YG_Ads.HTML_OnInterstitialAction'), 'the page\'s answer');
      await game.waitFor(() => Module.ccall('spellreel_time_scale', 'number', [], []) === 1, 'time running after the failed ad');
      // The rest of the game still answers: the panel closes and opens again.
      await game.key('F12');
      await game.waitFor((p) => Module.ccall('spellreel_object_point', 'string', ['string'], [p]) === '', 'the panel closed', kPanel);
    } finally {
      await game.close();
    }
  });

  // The indicators show only where the store's prices are not real ones (its test mode).
  test('buying no_ads hides the ad indicators, also after a reload', async () => {
    const game = await Game.open(phone, 'prices=sandbox');
    try {
      await game.waitForScene(1);
      await game.waitForField('Canvas/AdWarning', 'active', 'true');
      await game.press('OptionsButton');
      await game.press('OptionsCanvas/OptionsPanel/Dimmer/Window/Settings/NoAdsButton');
      await game.waitFor(() => spellreelPage.calls.some((c) => c.name === 'purchase' && c.args[0] === 'no_ads'), 'the purchase');
      await game.waitForField('Canvas/AdWarning', 'active', 'false');
      await game.reload('prices=sandbox');
      await game.waitForScene(1);
      await game.waitFor(() => spellreelPage.calls.some((c) => c.name === 'getPurchases'), 'the owned products asked for');
      // Settled: the purchases service has its answers before the menu shows.
      assert.equal(await game.field('Canvas/AdWarning', 'active'), 'false');
      assert.equal(await game.field('Canvas/HackedAdIcon', 'active'), 'false');
    } finally {
      await game.close();
    }
  });

  // The cloud is the only copy: the browser's own storage is emptied before the reload.
  async function reloadFromTheCloudOnly(game, query) {
    await game.page.evaluate(() => Module.spellreelStorage.idle());
    await game.page.close();
    const page = await game.context.newPage();
    await page.goto(base + 'index.html?blank');
    await page.evaluate(() => new Promise((resolve) => {
      const r = indexedDB.deleteDatabase('/saves');
      r.onsuccess = r.onerror = r.onblocked = () => resolve();
    }));
    await page.close();
    await game.load(query);
  }

  // Presses the test counter up to `n` and waits until the cloud has saves newer than that.
  async function increaseAndUpload(game, n) {
    await game.press(`${kPanel}/Window/IncreaseTestCountButton`);
    await game.waitForCounter(n);
    const sent = await game.platform(() => spellreelPage.calls.filter((c) => c.name === 'setSaves').length);
    await game.waitFor((sent) => spellreelPage.calls.filter((c) => c.name === 'setSaves').length > sent &&
      spellreelPage.answersSent.filter((a) => a.target === 'YG_Saves.HTML_OnSavesSent').length > sent,
      `saves with counter ${n} uploaded`, sent);
  }

  test('cloud saves written by the game come back after a reload', async () => {
    const game = await Game.open(phone);
    try {
      await openDeveloperPanel(game);
      await increaseAndUpload(game, 1);
      await reloadFromTheCloudOnly(game);
      await openDeveloperPanel(game);
      await game.waitForCounter(1);
    } finally {
      await game.close();
    }
  });

  test('a stale or repeated saves answer does not roll progress back', async () => {
    for (const query of ['saves=stale', 'answer=twice']) {
      const game = await Game.open(phone);
      try {
        await openDeveloperPanel(game);
        await increaseAndUpload(game, 1);
        await increaseAndUpload(game, 2);
        await reloadFromTheCloudOnly(game, query);
        await openDeveloperPanel(game);
        await game.waitFor(() => spellreelPage.answersSent.filter((a) => a.target === 'YG_Saves.HTML_OnSavesReceived').length >= 2, 'both answers');
        await new Promise((r) => setTimeout(r, 500));
        const counter = await game.field(`${kPanel}/Window/TestCount`, 'Text.text');
        assert.ok(counter.endsWith(' 2'), `${query}: ${counter}`);
      } finally {
        await game.close();
      }
    }
  });

  // A port on this machine where nothing listens, and a server that takes connections and never
  // answers.
  async function closedPort() {
    const probe = net.createServer();
    await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
    const { port } = probe.address();
    await new Promise((resolve) => probe.close(resolve));
    return port;
  }

  test('web requests go through the page\'s fetch; errors, time limits and refusals are failures', async () => {
    const silent = net.createServer(() => {});
    await new Promise((resolve) => silent.listen(0, '127.0.0.1', resolve));
    const game = await Game.open(phone);
    try {
      await game.waitForScene(1);
      const cases = [
        { url: base + 'index.html', result: 'Success', status: 200, text: '<canvas' },
        { url: base + 'no-such-sheet.csv', result: 'HttpError', status: 404, error: 'HTTP 404', text: '404' },
        { url: `http://127.0.0.1:${await closedPort()}/sheet.csv`, result: 'Failed', status: 0, error: 'could not fetch' },
        { url: `http://127.0.0.1:${silent.address().port}/sheet.csv`, timeout: 1000, result: 'Failed', status: 0, error: 'timed out' },
        { url: 'ftp://127.0.0.1/sheet.csv', result: 'Failed', status: 0, error: 'only http and https' },
        { url: 'sheet.csv', result: 'Failed', status: 0, error: 'invalid URL' },
      ];
      const numbers = [];
      for (const c of cases) numbers.push(await game.page.evaluate(([url, timeout]) =>
        Module.ccall('spellreel_web_get', 'number', ['string', 'number'], [url, timeout]), [c.url, c.timeout || 0]));
      for (const [i, c] of cases.entries()) {
        assert.ok(numbers[i] > 0, c.url);
        await game.waitFor((n) => Module.ccall('spellreel_web_result', 'string', ['number'], [n]) !== '', `the answer to ${c.url}`, numbers[i]);
        const r = JSON.parse(await game.call('spellreel_web_result', numbers[i]));
        assert.equal(r.result, c.result, `${c.url}: ${JSON.stringify(r)}`);
        assert.equal(r.status, c.status, c.url);
        if (c.error) assert.ok(r.error.includes(c.error), `${c.url}: ${r.error}`);
        else assert.equal(r.error, '', c.url);
        if (c.text) assert.ok(r.text.includes(c.text), `${c.url}: ${r.text.slice(0, 200)}`);
        else assert.equal(r.text, '', c.url);
      }
    } finally {
      await game.close();
      silent.close();
    }
  });

  // The page goes out of sight and comes back, as when the player switches tabs.
  async function setHidden(game, hidden) {
    await game.page.evaluate((hidden) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // Enough of the page's animation frames for the game to have run several of its own.
  function animationFrames(game, n) {
    return game.page.evaluate((n) => new Promise((resolve) => {
      const next = () => (--n <= 0 ? resolve() : requestAnimationFrame(next));
      requestAnimationFrame(next);
    }), n);
  }

  const gameTime = (game) => game.page.evaluate(() => Module.ccall('spellreel_game_time', 'number', [], []));
  const soundHeld = (game) => game.page.evaluate(() => Module.ccall('spellreel_sound_paused', 'number', [], []));

  test('a hidden page holds game time and sound; showing it lifts only its own hold', async () => {
    const game = await Game.open(phone);
    try {
      await game.press('Canvas/BattlePage/PlayButton');
      await game.waitForScene(2);
      await game.waitForObject('Card0');
      assert.equal(await game.timeScale(), 0, 'the first choice stops time');

      // Out of sight while the choice is open: on showing, the choice still holds the battle.
      await setHidden(game, true);
      assert.equal(await soundHeld(game), 1, 'sound held as soon as the page is hidden');
      await setHidden(game, false);
      await game.waitFor(() => Module.ccall('spellreel_sound_paused', 'number', [], []) === 0, 'sound back');
      await animationFrames(game, 10);
      assert.equal(await game.timeScale(), 0, 'the choice still stops time');
      assert.notEqual(await game.call('spellreel_object_point', 'Card0'), '', 'the choice is still on screen');

      // Out of sight while the battle runs: no game time passes until the page shows again.
      await game.press('Card0');
      await game.waitFor(() => Module.ccall('spellreel_time_scale', 'number', [], []) === 1, 'time running after the choice');
      const running = await gameTime(game);
      await game.waitFor((t) => Module.ccall('spellreel_game_time', 'number', [], []) > t, 'game time running', running);
      await setHidden(game, true);
      const hiddenAt = await gameTime(game);
      await animationFrames(game, 20);
      assert.equal(await gameTime(game), hiddenAt, 'game time stands while hidden');
      assert.equal(await soundHeld(game), 1);
      await setHidden(game, false);
      await game.waitFor((t) => Module.ccall('spellreel_game_time', 'number', [], []) > t, 'game time running again', hiddenAt);
      assert.equal(await game.timeScale(), 1);
      await game.waitFor(() => Module.ccall('spellreel_sound_paused', 'number', [], []) === 0, 'sound back');
    } finally {
      await game.close();
    }
  });
});

// One run of the browser build's crowded battle (the page with ?crowd: five reels and sixty
// enemies) in headless Chromium at 540x960 with software GL (SwiftShader): presses Play,
// waits for the game's "crowd: ..." line and prints it, with the GL renderer the page had.
//   node bench/web_fps.mjs URL        (URL: scripts/web-serve's address)
//   SPELLREEL_CHROMIUM                the browser (default: chromium on PATH)
import { createRequire } from 'node:module';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
// The browser tests' driver (npm ci in tests/web).
const { chromium } = createRequire(path.join(root, 'tests/web/package.json'))('playwright-core');

function findChromium() {
  if (process.env.SPELLREEL_CHROMIUM) return process.env.SPELLREEL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && existsSync(path.join(dir, name))) return path.join(dir, name);
  throw new Error('no chromium on PATH (scripts/install-deps --web), or set SPELLREEL_CHROMIUM');
}

const base = process.argv[2];
const WAIT_MS = 120_000;
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  let crowd = null;
  const lines = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    if (/^(\[info\] )?crowd: /.test(text)) crowd = text.replace(/^\[info\] /, '');
  });
  await page.goto(base + '?crowd');
  const gl = await page.evaluate(() => {
    const g = document.createElement('canvas').getContext('webgl');
    const ext = g && g.getExtension('WEBGL_debug_renderer_info');
    return g ? (ext ? g.getParameter(ext.UNMASKED_RENDERER_WEBGL) : g.getParameter(g.RENDERER)) : 'no WebGL';
  });
  const play = 'Canvas/BattlePage/PlayButton';
  await page.waitForFunction(() => window.spellreelGame && spellreelGame.firstFrameMs !== null, null,
    { timeout: WAIT_MS, polling: 100 });
  await page.waitForFunction((o) => Module.ccall('spellreel_object_point', 'string', ['string'], [o]) !== '', play, { timeout: WAIT_MS, polling: 100 });
  // Pressed where it stands once the menu has settled, again if the battle did not start.
  for (let tries = 0; tries < 10; ++tries) {
    await page.waitForTimeout(1000);
    if (await page.evaluate(() => Module.ccall('spellreel_active_scene', 'number', [], [])) === 2) break;
    const at = await page.evaluate((o) => {
      const p = Module.ccall('spellreel_object_point', 'string', ['string'], [o]);
      if (!p) return null;
      const [fx, fy] = p.split(',').map(Number);
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.left + fx * r.width, y: r.top + fy * r.height };
    }, play);
    if (at) await page.mouse.click(at.x, at.y);
  }
  const started = Date.now();
  while (!crowd && Date.now() - started < WAIT_MS) await page.waitForTimeout(200);
  if (!crowd) throw new Error('no crowd line; the page said:\n' + lines.slice(-20).join('\n'));
  console.log(`${crowd} [GL: ${gl}]`);
} finally {
  await browser.close();
}

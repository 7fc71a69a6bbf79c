// The page in Debian's chromium at a phone's viewport, played by touch: log in through the stand-in
// account, start a run, buy the first pack and open it, then reload the page and go on with the run
// that IndexedDB kept. Needs build/web (bash scripts/web-build.sh).
//
//   node --test tests/web/browser.test.mjs   (XIANXIA_CHROMIUM: the browser, default chromium on PATH;
//                                             XIANXIA_WEB_SHOTS: a folder for the screenshots of each step)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const viewport = { width: 844, height: 390 };
const shots = process.env.XIANXIA_WEB_SHOTS;

function chromiumPath() {
  if (process.env.XIANXIA_CHROMIUM) return process.env.XIANXIA_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

async function freePort() {
  const server = net.createServer().listen(0, '127.0.0.1');
  await new Promise((resolve) => server.once('listening', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

async function serve() {
  const port = await freePort();
  const server = spawn('bash', [path.join(root, 'scripts/web-serve.sh'), String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((resolve, reject) => {
    server.stdout.once('data', resolve);
    server.once('exit', (code) => reject(new Error(`web-serve.sh ended with ${code}`)));
  });
  for (let i = 0; i < 100; ++i) {
    try {
      await fetch(`http://127.0.0.1:${port}/index.html`);
      break;
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  return { server, url: `http://127.0.0.1:${port}/` };
}

// The share of pixels that differ clearly between two screenshots of the same size.
function difference(a, b) {
  const first = PNG.sync.read(a);
  const second = PNG.sync.read(b);
  assert.equal(first.data.length, second.data.length);
  let differing = 0;
  for (let i = 0; i < first.data.length; i += 4) {
    const delta = Math.abs(first.data[i] - second.data[i]) + Math.abs(first.data[i + 1] - second.data[i + 1]) +
                  Math.abs(first.data[i + 2] - second.data[i + 2]);
    if (delta > 48) ++differing;
  }
  return differing / (first.data.length / 4);
}

class Player {
  constructor(page) {
    this.page = page;
    this.step = 0;
    this.log = [];
    page.on('console', (message) => this.log.push(message.text()));
    page.on('pageerror', (error) => this.log.push(`page error: ${error.message}`));
  }

  // Opens the page and waits until the game has drawn its first frame.
  async open(load) {
    this.log.length = 0;
    await load();
    await this.page.waitForFunction(() => document.getElementById('loading').style.display === 'none', null, { timeout: 120_000 });
    await this.waitForLog(/first frame after/);
  }

  async waitForLog(pattern) {
    for (let i = 0; i < 600 && !this.log.some((line) => pattern.test(line)); ++i) {
      await this.page.waitForTimeout(100);
    }
    assert.ok(this.log.some((line) => pattern.test(line)), `no log line ${pattern}:\n${this.log.join('\n')}`);
  }

  // A finger's tap at a point given as fractions of the viewport.
  async tap(x, y, settle = 600) {
    await this.page.touchscreen.tap(Math.round(x * viewport.width), Math.round(y * viewport.height));
    await this.page.waitForTimeout(settle);
  }

  async screenshot(name) {
    const picture = await this.page.screenshot();
    if (shots) fs.writeFileSync(path.join(shots, `${String(++this.step).padStart(2, '0')}-${name}.png`), picture);
    return picture;
  }

  // Hides the page as a phone's home button would (the game saves its run), then shows it again.
  async hideAndShow() {
    const setVisibility = (hidden) => this.page.evaluate((hide) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hide });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hide ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setVisibility(true);
    await this.page.waitForTimeout(1500);
    await this.page.waitForFunction(() => Module.xianxiaSaved(), null, { timeout: 30_000 });
    await setVisibility(false);
    await this.page.waitForTimeout(1000);
  }
}

test('a run started by touch in the browser goes on after a reload', { timeout: 600_000 }, async () => {
  if (shots) fs.mkdirSync(shots, { recursive: true });
  const { server, url } = await serve();
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    const context = await browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const player = new Player(await context.newPage());
    await player.open(() => player.page.goto(url));
    assert.deepEqual(await player.page.evaluate(() => [canvas.width, canvas.height]), [viewport.width * 3, viewport.height * 3],
                     'the canvas is drawn at the device pixel ratio');
    const start = await player.screenshot('start-screen');
    await player.tap(0.5, 0.5); // 登录: the stand-in's login panel
    assert.equal(await player.page.evaluate(() => Module.SDL2.audioContext.state), 'running', 'the first touch starts the sound');
    await player.screenshot('login-panel');
    await player.tap(0.589, 0.651); // 授权登录
    await player.screenshot('admitted');
    await player.tap(0.5, 0.5, 2000);
    const started = await player.screenshot('started');
    await player.tap(0.140, 0.923, 1000); // 凡尘礼包, the first pack in the shop
    await player.screenshot('bought');
    await player.tap(0.140, 0.756, 1500); // the pack on the table
    const opened = await player.screenshot('opened');
    await player.hideAndShow();
    await player.open(() => player.page.reload());
    const reloaded = await player.screenshot('reloaded');
    assert.ok(difference(reloaded, start) > 0.005, 'after the reload the start screen offers to continue');
    await player.tap(0.5, 0.664, 2500); // 继续游戏
    const continued = await player.screenshot('continued');
    assert.ok(difference(continued, opened) < 0.02, 'the continued run shows the table as it was left');
    assert.ok(difference(continued, started) > 0.02, 'the continued run has the cards the pack dealt');
    // The browser's back button is the game's back key: it pauses the run.
    await player.page.goBack();
    await player.page.waitForTimeout(1000);
    const paused = await player.screenshot('back-paused');
    assert.ok(difference(paused, continued) > 0.05, 'the back button opened the pause dialog');
    assert.equal(new URL(player.page.url()).pathname, '/', 'the page stays');
    assert.ok(!player.log.some((line) => /page error|Aborted/.test(line)), player.log.join('\n'));
  } finally {
    await browser.close();
    server.kill();
  }
});

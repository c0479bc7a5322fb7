// The browser build played in a real browser, as a player on a phone plays it:
// headless Chromium loads the page from a loopback server, and synthetic touches
// go through the terms, the title, a region and the starting castle into the
// first siege; the page is reloaded and the campaign must be there again.
// Screenshots go to the output folder; the frame time of the siege's busiest
// moment and the load time to the title are printed.
//
// Usage: node --experimental-websocket tests/web/browser-test.mjs SITE_FOLDER OUT_FOLDER
// (scripts/test-web.sh builds the site and runs this.)
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: browser-test.mjs SITE_FOLDER OUT_FOLDER');
  process.exit(2);
}
mkdirSync(out, { recursive: true });
const repo = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const phone = { width: 390, height: 844, deviceScaleFactor: 2, mobile: true };

const children = [];
const profile = mkdtempSync(path.join(tmpdir(), 'tomokaze-chromium-'));
function cleanUp() {
  for (const child of children) child.kill('SIGTERM');
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
  } catch {
    // Chromium may still be writing its profile as it ends; the folder is temporary.
  }
}
process.on('exit', cleanUp);

// Starts a program and resolves with the first match of `pattern` in its output.
function startAndRead(command, args, pattern, stream) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    children.push(child);
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`${command} said nothing like ${pattern}: ${seen}`)), 20000);
    child[stream].on('data', (chunk) => {
      seen += chunk;
      const m = seen.match(pattern);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    child.on('exit', (code) => reject(new Error(`${command} ended (${code}): ${seen}`)));
  });
}

// One page of Chromium through the DevTools protocol.
class Page {
  static async open(browserUrl) {
    const page = new Page(new WebSocket(browserUrl));
    await new Promise((resolve, reject) => {
      page.ws.onopen = resolve;
      page.ws.onerror = reject;
    });
    const { targetId } = await page.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await page.send('Target.attachToTarget', { targetId, flatten: true });
    page.session = sessionId;
    return page;
  }
  constructor(ws) {
    this.ws = ws;
    this.next = 1;
    this.pending = new Map();
    this.console = [];
    this.held = [];  // requests held back (Fetch.requestPaused)
    ws.onmessage = (event) => {
      const msg = JSON.parse(event.data);
      if (msg.id && this.pending.has(msg.id)) {
        const { resolve, reject } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        msg.error ? reject(new Error(JSON.stringify(msg.error))) : resolve(msg.result);
      } else if (msg.method === 'Runtime.consoleAPICalled') {
        this.console.push(msg.params.args.map((a) => a.value).join(' '));
      } else if (msg.method === 'Fetch.requestPaused') {
        this.held.push(msg.params.requestId);
      }
    };
  }
  send(method, params = {}) {
    const id = this.next++;
    const message = { id, method, params };
    if (this.session) message.sessionId = this.session;
    this.ws.send(JSON.stringify(message));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  }
  probe(nodePath) {
    return this.eval(`window.tomokaze ? tomokaze.probe(${JSON.stringify(nodePath)}) : {found:false}`);
  }
  async touch(x, y) {
    this.console.push(`(touch at ${x.toFixed(0)}, ${y.toFixed(0)})`);
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await sleep(50);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async screenshot(name) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(path.join(out, name), Buffer.from(data, 'base64'));
    return data;
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up after ${seconds} s waiting for ${what}`);
    await sleep(100);
  }
}

const waitFor = (page, nodePath, seconds = 20) =>
  until(nodePath, async () => ((await page.probe(nodePath)).found ? true : null), seconds);
const waitGone = (page, nodePath, seconds = 20) =>
  until(`${nodePath} to go`, async () => !(await page.probe(nodePath)).found, seconds);

// Where the node takes taps once it has stopped moving (a window sliding in), or null.
async function restingTarget(page, nodePath) {
  const takes = (p) => p.found && p.active && p.tappable && p.inputEnabled;
  const first = await page.probe(nodePath);
  if (!takes(first)) return null;
  await sleep(150);
  const second = await page.probe(nodePath);
  return takes(second) && Math.hypot(second.x - first.x, second.y - first.y) < 0.5 ? second : null;
}

// A finger on the node, as a player's: once taps are open, the node has come to
// rest and takes them there.
async function tap(page, nodePath, seconds = 20) {
  const at = await until(`${nodePath} to take taps`, () => restingTarget(page, nodePath), seconds)
    .catch(async (error) => {
      throw new Error(`${error.message} (last seen: ${JSON.stringify(await page.probe(nodePath))})`);
    });
  await page.touch(at.x, at.y);
}

async function tapUntilGone(page, nodePath, seconds = 90) {
  const end = Date.now() + seconds * 1000;
  while ((await page.probe(nodePath)).found) {
    if (Date.now() > end) throw new Error(`${nodePath} is still there after ${seconds} s of tapping`);
    const at = await restingTarget(page, nodePath);
    if (at) await page.touch(at.x, at.y);
    await sleep(600);
  }
}

// A window that closes with a tap on its dimmed backdrop (canvas point x, y), tapped
// there once a second until it has gone: it may still be busy at the first tap.
async function tapBackdropUntilGone(page, nodePath, x, y, seconds = 30) {
  const at = await page.eval(`tomokaze.point(${x}, ${y})`);
  await until(`${nodePath} to close`, async () => {
    if (!(await page.probe(nodePath)).found) return true;
    if ((await page.probe(nodePath)).inputEnabled) await page.touch(at.x, at.y);
    await sleep(1000);
    return !(await page.probe(nodePath)).found;
  }, seconds);
}

async function expectText(page, nodePath, expected) {
  const p = await page.probe(nodePath);
  if (p.text !== expected) throw new Error(`${nodePath} says ${JSON.stringify(p.text)}, not ${JSON.stringify(expected)}`);
}

let shownPage = null;  // its console is shown when the test fails

async function main() {
  const port = await startAndRead('python3', [path.join(repo, 'tools/web/serve.py'), site, '0'],
    /127\.0\.0\.1:(\d+)/, 'stdout');
  const url = `http://127.0.0.1:${port}/`;
  const browserUrl = await startAndRead('chromium', [
    '--headless=new', '--no-sandbox', '--no-first-run', '--mute-audio', `--user-data-dir=${profile}`,
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
    '--remote-debugging-port=0', 'about:blank'], /(ws:\/\/\S+)/, 'stderr');
  const page = await Page.open(browserUrl);
  shownPage = page;
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', phone);
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });

  // A phone's connection: 20 Mbit/s down, 40 ms away. The server sends the gzip copies.
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions',
    { offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 5e6 / 8 });

  // The region maps' package is held back until the castle is to be chosen: the
  // map must show without it, and get its picture when it arrives.
  await page.send('Fetch.enable', { patterns: [{ urlPattern: '*maps.data*' }] });

  const figures = {};
  const loadStart = Date.now();
  await page.send('Page.navigate', { url });
  await waitFor(page, 'GameCanvas/KiyakuPanel/windowBg/agreeButton', 60);
  figures.loadToTermsSeconds = (Date.now() - loadStart) / 1000;
  await until('the terms window at rest', () => restingTarget(page, 'GameCanvas/KiyakuPanel/windowBg/agreeButton'), 10);
  await page.screenshot('web-terms.png');
  const audio = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')";
  // (Headless Chromium lets a page's sound start before any tap, so only the
  // "after" can be checked here.)
  await tap(page, 'GameCanvas/KiyakuPanel/windowBg/agreeButton');
  await until('the sound to start with the first tap', async () => (await page.eval(audio)) === 'running', 5);
  await waitGone(page, 'GameCanvas/KiyakuPanel');
  await sleep(300);
  await tap(page, 'GameCanvas/TitlePanel/startButton');
  await waitFor(page, 'GameCanvas/SelectAreaPanel');
  await sleep(800);
  await page.screenshot('web-region.png');
  await tap(page, 'GameCanvas/SelectAreaPanel/**/PlayButton4');
  await waitFor(page, 'GameCanvas/HelpPanel');
  await tapUntilGone(page, 'GameCanvas/HelpPanel');
  await waitFor(page, 'GameCanvas/PromptMessage');
  await sleep(500);
  if (await page.eval('tomokaze.mapsArrived()')) throw new Error('the region maps came in spite of being held back');
  const withoutMaps = await page.screenshot('web-castle-before-maps.png');
  await until('the page to ask for the region maps', () => page.held.length > 0, 10);
  for (const requestId of page.held.splice(0)) await page.send('Fetch.continueRequest', { requestId });
  await page.send('Fetch.disable');
  await until('the region maps, fetched after the start', () => page.eval('tomokaze.mapsArrived()'), 30);
  await sleep(500);
  if ((await page.screenshot('web-castle.png')) === withoutMaps)
    throw new Error('the region map was not drawn once its picture arrived');
  await tap(page, '**/Shiro_404/button');
  await waitFor(page, 'GameCanvas/NewComerPanel');
  await tapUntilGone(page, 'GameCanvas/NewComerPanel');
  await waitFor(page, 'GameCanvas/PreparePanel');
  await sleep(4000);  // the rice counts up first
  await tapBackdropUntilGone(page, 'GameCanvas/PreparePanel', 375, 40);
  await waitFor(page, 'GameCanvas/MapMenuPanel');
  await waitFor(page, 'GameCanvas/HelpPanel');
  await tapUntilGone(page, 'GameCanvas/HelpPanel');
  await expectText(page, 'GameCanvas/MapMenuPanel/**/daimyoText', '松平家');
  await page.screenshot('web-map.png');
  await until('the save written back to the browser storage', () => page.eval('tomokaze.persisted() > 0'), 10);

  // Into the siege: the war opens it, the roster's go button sends the daimyo.
  await tap(page, 'GameCanvas/MapMenuPanel/**/attackButton');
  const go = 'GameCanvas/BushoListPanel/**/busho_4041/**/goButton';
  await until('the roster', async () => {
    for (const panel of ['GameCanvas/HelpPanel', 'GameCanvas/NewComerPanel'])
      if ((await page.probe(panel)).found) await tapUntilGone(page, panel);
    const p = await page.probe(go);
    return p.found && p.tappable && p.inputEnabled;
  }, 60);
  await sleep(500);
  await page.screenshot('web-siege-roster.png');
  await tap(page, go);
  await waitFor(page, 'GameCanvas/AttackerPanel', 10);
  await page.eval('tomokaze.frameTimes(true)');
  const siegeStart = Date.now();
  await sleep(6000);  // the dice fly and land under the attacker's window
  figures.siegeFrames = await page.eval('tomokaze.frameTimes(false)');
  figures.siegeFramesPerSecond = figures.siegeFrames.frames / ((Date.now() - siegeStart) / 1000);
  await page.screenshot('web-siege.png');

  // A reload is a player coming back: the campaign is there, from the browser storage.
  const reloadStart = Date.now();
  await page.send('Page.reload', {});
  await waitFor(page, 'GameCanvas/TitlePanel/startButton', 60);
  figures.reloadToTitleSeconds = (Date.now() - reloadStart) / 1000;
  if ((await page.probe('GameCanvas/KiyakuPanel')).found) throw new Error('the terms were asked again after a reload');
  // The second visit to the title tells of the picture book now open: read, closed.
  await sleep(2000);
  if ((await page.probe('GameCanvas/NoticePanel')).found) {
    await page.screenshot('web-title-notice.png');
    await tapBackdropUntilGone(page, 'GameCanvas/NoticePanel', 375, 40);
  }
  await page.screenshot('web-title.png');
  await tap(page, 'GameCanvas/TitlePanel/startButton');
  await until('the resumed campaign', async () => {
    if ((await page.probe('GameCanvas/SelectAreaPanel')).found) throw new Error('a new campaign began: the save was lost');
    for (const panel of ['GameCanvas/HelpPanel', 'GameCanvas/NewComerPanel'])
      if ((await page.probe(panel)).found) await tapUntilGone(page, panel);
    return (await page.probe('GameCanvas/MapMenuPanel/**/daimyoText')).found;
  }, 60);
  await expectText(page, 'GameCanvas/MapMenuPanel/**/daimyoText', '松平家');
  await page.screenshot('web-resumed.png');

  console.log(`browser, at 20 Mbit/s: first load to the terms over the title ${figures.loadToTermsSeconds.toFixed(2)} s, ` +
    `reload to the title ${figures.reloadToTitleSeconds.toFixed(2)} s`);
  const f = figures.siegeFrames;
  console.log(`browser: siege frames: ${f.frames} frames, mean ${f.meanMs.toFixed(2)} ms, ` +
    `95th percentile ${f.p95Ms.toFixed(2)} ms, max ${f.maxMs.toFixed(2)} ms of the game's own work; ` +
    `${figures.siegeFramesPerSecond.toFixed(1)} frames a second shown`);
  writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
}

main().then(() => {
  console.log('1 passed, 0 failed');
  process.exit(0);
}, (error) => {
  console.error('browser test failed:', error.message);
  if (shownPage) console.error('the page said:\n  ' + shownPage.console.slice(-30).join('\n  '));
  console.log('0 passed, 1 failed');
  process.exit(1);
});

// The browser build played in a real browser, as a player on a phone plays it:
// headless Chromium loads the page from a loopback server, and synthetic touches
// go through the terms, the title, a region and the starting castle into the
// first siege, play it to the castle's fall and its evaluation; the page is
// reloaded in mid-campaign and the campaign must be there again. Then the faults a
// phone meets, each in a fresh profile of its own: storage blocked, storage full, and
// a second visit with the network cut.
// Screenshots go to the output folder; the frame times of the siege and the load
// times are printed.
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
const phone = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
const asRoot = process.getuid?.() === 0;  // Chromium will not start as root with its sandbox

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
  // A page of its own profile (storage, caches) unless `shared` names a context.
  static async open(browserUrl, shared = null) {
    const page = new Page(new WebSocket(browserUrl));
    await new Promise((resolve, reject) => {
      page.ws.onopen = resolve;
      page.ws.onerror = reject;
    });
    const browserContextId = shared || (await page.send('Target.createBrowserContext', {}, true)).browserContextId;
    page.context = browserContextId;
    const { targetId } = await page.send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await page.send('Target.attachToTarget', { targetId, flatten: true });
    page.target = targetId;
    page.session = sessionId;
    return page;
  }
  constructor(ws) {
    this.ws = ws;
    this.next = 1;
    this.pending = new Map();
    this.console = [];
    this.held = [];  // requests held back (Fetch.requestPaused)
    this.failedRequests = [];  // answers of 400 and above
    ws.onmessage = (event) => {
      const msg = JSON.parse(event.data);
      if (msg.id && this.pending.has(msg.id)) {
        const { resolve, reject } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        msg.error ? reject(new Error(JSON.stringify(msg.error))) : resolve(msg.result);
      } else if (msg.method === 'Runtime.consoleAPICalled') {
        this.console.push(msg.params.args.map((a) => a.value).join(' '));
      } else if (msg.method === 'Network.responseReceived' && msg.params.response.status >= 400) {
        this.failedRequests.push(`${msg.params.response.status} ${msg.params.response.url}`);
      } else if (msg.method === 'Fetch.requestPaused') {
        this.held.push(msg.params.requestId);
      }
    };
  }
  send(method, params = {}, toBrowser = false) {
    const id = this.next++;
    const message = { id, method, params };
    if (this.session && !toBrowser) message.sessionId = this.session;
    this.ws.send(JSON.stringify(message));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    return r.result.value;
  }
  // A look at a page that is loading again finds nothing yet.
  async probe(nodePath) {
    try {
      return await this.eval(`window.tomokaze ? tomokaze.probe(${JSON.stringify(nodePath)}) : {found:false}`);
    } catch (error) {
      if (/navigated|context/i.test(error.message)) return { found: false };
      throw error;
    }
  }
  async touch(x, y, whilePressed = async () => sleep(50)) {
    this.console.push(`(touch at ${x.toFixed(0)}, ${y.toFixed(0)})`);
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await whilePressed();
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async screenshot(name) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(path.join(out, name), Buffer.from(data, 'base64'));
    return data;
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(what, test, seconds, pollMs = 100) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up after ${seconds} s waiting for ${what}`);
    await sleep(pollMs);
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

// Reloads the page and returns once the new one runs its scripts (a look at the old
// one while it goes would find what was there).
async function reload(page) {
  await page.eval('window.tomokazeOldPage = true');
  await page.send('Page.reload', {});
  await until('the page to load again', async () => {
    try {
      return await page.eval('!window.tomokazeOldPage && !!window.tomokaze');
    } catch {
      return false;  // between the two pages
    }
  }, 60);
}

async function expectText(page, nodePath, expected) {
  const p = await page.probe(nodePath);
  if (p.text !== expected) throw new Error(`${nodePath} says ${JSON.stringify(p.text)}, not ${JSON.stringify(expected)}`);
}

let shownPage = null;  // its console is shown when the test fails
let browserUrl = null;
let siteUrl = null;

// A phone: its screen, touch, and its connection (20 Mbit/s down, 40 ms away; the
// server sends the gzip copies).
async function openPhone(before = async () => {}) {
  const page = await Page.open(browserUrl);
  shownPage = page;
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Emulation.setDeviceMetricsOverride', phone);
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions',
    { offline: false, latency: 40, downloadThroughput: 20e6 / 8, uploadThroughput: 5e6 / 8 });
  await before(page);
  return page;
}

const terms = 'GameCanvas/KiyakuPanel/windowBg/agreeButton';

// The terms window as it comes in: a finger where the agree button will be agrees
// to nothing while the window cannot be seen; once it can, the button takes the tap.
async function agreeToTheTerms(page, figures, { early: touchEarly = true } = {}) {
  // Looked for closely: the window stays transparent for a quarter second while its
  // backdrop fades in.
  const loadStart = Date.now();
  const seen = [];
  const early = await until('the terms coming in', async () => {
    const p = await page.probe(terms);
    if (p.found) seen.push(`${p.hit}${p.visible ? ' (seen)' : ''}`);
    return p.visible || p.hit === 'GameCanvas/KiyakuPanel' ? p : null;
  }, 90, 5);
  if (figures) figures.loadToTermsSeconds = (Date.now() - loadStart) / 1000;
  // While the window is still transparent a touch there lands on the backdrop, never
  // on the agree button. It may come into view between a
  // look and the touch, though: what counts is what
  // the finger met when the game took the press. Opacity only grows while it comes
  // in, so a button unseen after the press was unseen at it.
  if (touchEarly && !early.visible) {
    if (early.tappable) throw new Error('the agree button takes taps while the terms cannot be seen');
    let atThePress = null;
    await page.touch(early.x, early.y, async () => {
      atThePress = await until('the game to take the press', async () => {
        const p = await page.probe(terms);
        return p.pressed ? p : null;
      }, 5);
    });
    await sleep(1500);
    const unseen = !atThePress.visible;
    if (unseen && atThePress.pressed === terms) throw new Error('a press reached the agree button unseen');
    if (unseen && !(await page.probe(terms)).found) throw new Error('the terms were agreed to before they could be seen');
    if (!unseen) {
      console.log('browser: the terms came into view before the early touch was taken; not checked this time ' +
        `(a finger there met: ${[...new Set(seen)].join(', ')})`);
      if (!(await page.probe(terms)).found) return;  // agreed, seen
    }
  }
  await until('the terms window at rest', () => restingTarget(page, terms), 10);
  await page.screenshot('web-terms.png');
  await tap(page, terms);
  await waitGone(page, 'GameCanvas/KiyakuPanel');
}

const dismissable = ['GameCanvas/HelpPanel', 'GameCanvas/NewComerPanel', 'GameCanvas/BushoLevelUpPanel'];

async function dismissWindows(page) {
  for (const panel of dismissable) if ((await page.probe(panel)).found) await tapUntilGone(page, panel);
}

// From the title: a new campaign of region 4 at the castle 404, up to the map.
async function startCampaign(page, { holdMaps }) {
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
  if (holdMaps) {
    if (await page.eval('tomokaze.mapsArrived()')) throw new Error('the region maps came in spite of being held back');
    const withoutMaps = await page.screenshot('web-castle-before-maps.png');
    await until('the page to ask for the region maps', () => page.held.length > 0, 10);
    for (const requestId of page.held.splice(0)) await page.send('Fetch.continueRequest', { requestId });
    await page.send('Fetch.disable');
    await until('the region maps, fetched after the start', () => page.eval('tomokaze.mapsArrived()'), 30);
    await sleep(500);
    if ((await page.screenshot('web-castle.png')) === withoutMaps)
      throw new Error('the region map was not drawn once its picture arrived');
  }
  await tap(page, '**/Shiro_404/button');
  await waitFor(page, 'GameCanvas/NewComerPanel');
  await tapUntilGone(page, 'GameCanvas/NewComerPanel');
  await waitFor(page, 'GameCanvas/PreparePanel');
  await sleep(4000);  // the rice counts up first
  await tapBackdropUntilGone(page, 'GameCanvas/PreparePanel', 375, 40);
  await atTheMap(page);
}

async function atTheMap(page, seconds = 60) {
  await until('the map and its menu', async () => {
    await dismissWindows(page);
    const p = await page.probe('GameCanvas/MapMenuPanel/**/attackButton');
    return p.found && p.tappable && p.inputEnabled && !(await page.probe('GameCanvas/NoticePanel')).found;
  }, seconds);
  await expectText(page, 'GameCanvas/MapMenuPanel/**/daimyoText', '松平家');
}

// The first war: the roster's go buttons are tapped, a red warlord (bushoTypeImage
// sprite) while the castle's garrison still has morale, until the castle falls and
// its evaluation opens; then the evaluation is read and closed.
async function playTheFirstSiegeToItsFall(page, figures) {
  await tap(page, 'GameCanvas/MapMenuPanel/**/attackButton');
  let measured = false;
  await until('the castle to fall', async () => {
    if ((await page.probe('GameCanvas/EvalPanel')).found) return true;
    if ((await page.probe('GameCanvas/GameOverPanel')).found) throw new Error('the first siege was lost');
    await dismissWindows(page);
    const goes = await page.eval("tomokaze.findAll('GameCanvas/BushoListPanel/**/goButton')");
    for (const go of goes) {
      const at = await restingTarget(page, go);
      if (!at) continue;
      if (!measured) await page.screenshot('web-siege-roster.png');
      await page.touch(at.x, at.y);
      if (!measured && (await until('the attacker', async () => (await page.probe('GameCanvas/AttackerPanel')).found, 10))) {
        measured = true;
        await page.eval('tomokaze.frameTimes(true)');
        const start = Date.now();
        // The dice fly and land under the attacker's window: the browser's animation
        // frames meanwhile, as the display would show them.
        const deltas = await page.eval(`new Promise((resolve) => {
          const deltas = [];
          let last = performance.now();
          const end = last + 6000;
          const frame = (now) => {
            deltas.push(now - last);
            last = now;
            if (now < end) requestAnimationFrame(frame); else resolve(deltas);
          };
          requestAnimationFrame(frame);
        })`);
        figures.siegeFrames = await page.eval('tomokaze.frameTimes(false)');
        figures.siegeFramesPerSecond = figures.siegeFrames.frames / ((Date.now() - start) / 1000);
        deltas.sort((a, b) => a - b);
        figures.frameDeltasMs = { median: deltas[deltas.length >> 1], p95: deltas[Math.floor(deltas.length * 0.95)],
                                  max: deltas[deltas.length - 1] };
        await page.screenshot('web-siege.png');
      }
      break;
    }
    await sleep(500);
    return false;
  }, 600);
  await sleep(3500);  // the evaluation counts the days and lights its stars
  await page.screenshot('web-evaluation.png');
  await tapBackdropUntilGone(page, 'GameCanvas/EvalPanel', 375, 40);
  await atTheMap(page, 120);
}

// A reload is a player coming back: the campaign is there, from the browser storage.
async function reloadInMidCampaign(page, figures) {
  const reloadStart = Date.now();
  await reload(page);
  await waitFor(page, 'GameCanvas/TitlePanel/startButton', 60);
  figures.reloadToTitleSeconds = (Date.now() - reloadStart) / 1000;
  if ((await page.probe('GameCanvas/KiyakuPanel')).found) throw new Error('the terms were asked again after a reload');
  await continueFromTheTitle(page);
  await page.screenshot('web-resumed.png');
}

// A phone turned on its side: the game shows whole, as tall as the screen, with its
// background on either side, and is still played by touch there.
async function turnThePhone(page) {
  await page.send('Emulation.setDeviceMetricsOverride', { ...phone, width: phone.height, height: phone.width });
  await sleep(1500);
  const menu = await page.probe('GameCanvas/MapMenuPanel/**/attackButton');
  if (!menu.tappable) throw new Error('the map menu does not take taps on a phone on its side');
  const top = await page.eval('tomokaze.point(375, 1334)'), bottom = await page.eval('tomokaze.point(375, 0)');
  if (Math.abs(top.y) > 1 || Math.abs(bottom.y - phone.width) > 1)
    throw new Error(`a phone on its side shows the game from ${top.y} to ${bottom.y}, not its whole height`);
  await page.screenshot('web-landscape.png');
  await page.send('Emulation.setDeviceMetricsOverride', phone);
  await sleep(1000);
}

async function continueFromTheTitle(page) {
  // The second visit to the title tells of the picture book now open: read, closed.
  await sleep(2000);
  if ((await page.probe('GameCanvas/NoticePanel')).found) {
    await page.screenshot('web-title-notice.png');
    await tapBackdropUntilGone(page, 'GameCanvas/NoticePanel', 375, 40);
  }
  await tap(page, 'GameCanvas/TitlePanel/startButton');
  await until('the resumed campaign', async () => {
    if ((await page.probe('GameCanvas/SelectAreaPanel')).found) throw new Error('a new campaign began: the save was lost');
    await dismissWindows(page);
    return (await page.probe('GameCanvas/MapMenuPanel/**/daimyoText')).found;
  }, 60);
  await expectText(page, 'GameCanvas/MapMenuPanel/**/daimyoText', '松平家');
}

const audioState = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')";

// A page hidden (the phone locked, another app in front) is silent; shown again, it
// plays on. The page hears of it as from the browser: the visibility event.
async function hideAndShow(page) {
  const setHidden = (hidden) => page.eval(`(() => {
    Object.defineProperty(document, 'hidden', { value: ${hidden}, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: '${hidden ? 'hidden' : 'visible'}', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  await setHidden(true);
  await until('the sound to stop while the page is hidden', async () => (await page.eval(audioState)) === 'suspended', 5);
  await setHidden(false);
  await until('the sound to play on once the page shows', async () => (await page.eval(audioState)) === 'running', 5);
}

// The notice that tells the player their progress is not kept, and why.
async function expectStorageNotice(page, why, screenshot) {
  await until('the notice that progress is not kept', async () => {
    const title = await page.probe('GameCanvas/NoticePanel/**/titleText');
    return title.found && title.text === '保存できません';
  }, 30);
  const body = (await page.probe('GameCanvas/NoticePanel/**/bodyText')).text || '';
  if (!body.includes(why)) throw new Error(`the storage notice does not say why (${why}): ${body}`);
  await until('the notice at rest', () => restingTarget(page, 'GameCanvas/NoticePanel/windowBg'), 10);
  if (screenshot) await page.screenshot(screenshot);
  await tapBackdropUntilGone(page, 'GameCanvas/NoticePanel', 375, 40);
}

// The player's files as the browser storage holds them: {path: bytes}.
const storedFiles = (page) => page.eval(`new Promise((resolve) => {
  const open = indexedDB.open('/data');
  open.onerror = () => resolve({});
  open.onsuccess = () => {
    const db = open.result, out = {};
    if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(out);
    const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = () => {
      const c = cursor.result;
      if (!c) return resolve(out);
      if (c.value.contents) out[c.key] = c.value.contents.length;
      c.continue();
    };
  };
})`);

// The files as the game holds them in memory: {path: bytes}.
const filesInMemory = (page) => page.eval(`(() => {
  const out = {};
  const walk = (dir) => FS.readdir(dir).filter((n) => n !== '.' && n !== '..').forEach((n) => {
    const p = dir + '/' + n, st = FS.stat(p);
    if (FS.isDir(st.mode)) walk(p); else out[p] = st.size;
  });
  walk('/data');
  return out;
})()`);

// Storage switched off (a private mode, site data blocked): the game says so, plays
// on from memory through the terms, the title and into a campaign.
async function storageBlocked() {
  const page = await openPhone((p) => p.send('Page.addScriptToEvaluateOnNewDocument', {
    source: "indexedDB.open = () => { throw new DOMException('storage is switched off', 'SecurityError'); };",
  }));
  await page.send('Page.navigate', { url: siteUrl });
  // The storage could not even be read: the player hears of it once the terms are agreed to.
  await agreeToTheTerms(page, null, { early: false });
  await expectStorageNotice(page, '設定', 'web-storage-blocked.png');
  await startCampaign(page, { holdMaps: false });
  if (!page.console.some((line) => line.includes('progress is not being kept')))
    throw new Error('the game did not log the storage failure');
  await page.send('Target.closeTarget', { targetId: page.target }, true);
}

// Storage with room for 4 KB: the write-back fails at its commit. The player is told
// why, plays on; the storage holds no part of a newer save; once the room is there
// the next try writes everything, and a reload finds the agreement kept.
async function storageFull() {
  const page = await openPhone();
  const origin = new URL(siteUrl).origin;
  await page.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 4096 });
  await page.send('Page.navigate', { url: siteUrl });
  await agreeToTheTerms(page);
  await expectStorageNotice(page, '容量', 'web-storage-full.png');
  const stored = await storedFiles(page), inMemory = await filesInMemory(page);
  for (const [file, bytes] of Object.entries(stored))
    if (inMemory[file] !== undefined && bytes > inMemory[file]) throw new Error(`${file}: a longer copy stored than held`);
  if (await page.eval('tomokaze.persisted() > 0')) throw new Error('a write-back over the quota was counted as kept');
  await page.send('Storage.overrideQuotaForOrigin', { origin });  // the room is there again
  await until('the retried write-back', () => page.eval('tomokaze.persisted() > 0'), 30);
  const caughtUp = await storedFiles(page), now = await filesInMemory(page);
  for (const [file, bytes] of Object.entries(now))
    if (caughtUp[file] !== bytes) throw new Error(`${file}: ${bytes} bytes held, ${caughtUp[file]} stored after the retry`);
  await reload(page);
  await waitFor(page, 'GameCanvas/TitlePanel/startButton', 60);
  await sleep(1500);
  if ((await page.probe('GameCanvas/KiyakuPanel')).found) throw new Error('the agreement was lost: the retry did not catch up');
  await page.send('Target.closeTarget', { targetId: page.target }, true);
}

// A loopback server of the site, and the process to stop to cut the network.
async function serveSite() {
  const port = await startAndRead('python3', [path.join(repo, 'tools/web/serve.py'), site, '0'],
    /127\.0\.0\.1:(\d+)/, 'stdout');
  return { url: `http://127.0.0.1:${port}/`, process: children[children.length - 1] };
}

// After one visit the game plays with the network cut: its worker serves every file
// from its cache (the server is gone); a new campaign starts, reaches the map and is
// saved. (The ranking, which then says it cannot reach the internet, opens only to
// a player further on than a test of a first visit gets.)
async function offlineSecondVisit(figures) {
  const server = await serveSite();
  const page = await openPhone();
  await page.send('Page.navigate', { url: server.url });
  await agreeToTheTerms(page);
  await until('the offline copy kept', () => page.eval(`(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.active) return false;
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 12;
  })()`), 60);
  await page.screenshot('web-installable.png');
  server.process.kill('SIGTERM');  // nothing answers from here on
  await page.send('Network.emulateNetworkConditions',
    { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const start = Date.now();
  await reload(page);
  await waitFor(page, 'GameCanvas/TitlePanel/startButton', 60);
  figures.offlineStartToTitleSeconds = (Date.now() - start) / 1000;
  if (await page.eval('navigator.onLine')) throw new Error('the page does not know it is offline');
  const written = await page.eval('tomokaze.persisted()');
  await startCampaign(page, { holdMaps: false });
  await until('the campaign saved offline', () => page.eval(`tomokaze.persisted() > ${written}`), 10);
  await page.send('Target.closeTarget', { targetId: page.target }, true);
}

async function firstCampaign(figures) {
  const page = await openPhone(async (p) => {
    // The drawing resolution's cap, for measuring it (docs/web.md): TOMOKAZE_WEB_MAX_PIXEL_RATIO=3 draws every pixel.
    if (process.env.TOMOKAZE_WEB_MAX_PIXEL_RATIO)
      await p.send('Page.addScriptToEvaluateOnNewDocument',
        { source: `window.tomokazeMaxPixelRatio = ${Number(process.env.TOMOKAZE_WEB_MAX_PIXEL_RATIO)};` });
    // The region maps' package is held back until the castle is to be chosen: the
    // map must show without it, and get its picture when it arrives.
    await p.send('Fetch.enable', { patterns: [{ urlPattern: '*maps.data*' }] });
  });
  await page.send('Page.navigate', { url: siteUrl });
  await agreeToTheTerms(page, figures);
  // (Headless Chromium lets a page's sound start before any tap, so only the
  // "after" can be checked here.)
  await until('the sound to start with the first tap', async () => (await page.eval(audioState)) === 'running', 5);
  await hideAndShow(page);
  await waitGone(page, 'GameCanvas/KiyakuPanel');
  await startCampaign(page, { holdMaps: true });
  await page.screenshot('web-map.png');
  await until('the save written back to the browser storage', () => page.eval('tomokaze.persisted() > 0'), 10);
  await playTheFirstSiegeToItsFall(page, figures);
  const written = await page.eval('tomokaze.persisted()');
  await until('the fall written back', () => page.eval(`tomokaze.persisted() > ${written}`), 10).catch(() => {});
  await reloadInMidCampaign(page, figures);
  await turnThePhone(page);
  if (page.console.some((line) => line.includes('progress is not being kept')))
    throw new Error('a storage failure on a normal run');
  if (page.failedRequests.length) throw new Error(`failed requests on a normal load: ${page.failedRequests.join(', ')}`);
  return page;
}

async function main() {
  siteUrl = (await serveSite()).url;
  browserUrl = await startAndRead('chromium', [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, ...(asRoot ? ['--no-sandbox'] : []),
    '--mute-audio', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
    '--remote-debugging-port=0', 'about:blank'], /(ws:\/\/\S+)/, 'stderr');

  const figures = {};
  await firstCampaign(figures);
  await storageBlocked();
  await storageFull();
  await offlineSecondVisit(figures);

  console.log(`browser, at 20 Mbit/s: first load to the terms over the title ${figures.loadToTermsSeconds.toFixed(2)} s, ` +
    `reload to the title ${figures.reloadToTitleSeconds.toFixed(2)} s`);
  const f = figures.siegeFrames;
  console.log(`browser: siege frames: ${f.frames} frames, mean ${f.meanMs.toFixed(2)} ms, ` +
    `95th percentile ${f.p95Ms.toFixed(2)} ms, max ${f.maxMs.toFixed(2)} ms of the game's own work; ` +
    `${figures.siegeFramesPerSecond.toFixed(1)} frames a second shown; animation frames every ` +
    `${figures.frameDeltasMs.median.toFixed(1)} ms (median), ${figures.frameDeltasMs.p95.toFixed(1)} ms (95th), ` +
    `${figures.frameDeltasMs.max.toFixed(1)} ms (max)`);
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

// `make bench-web`: the browser build's figures on a phone-sized headless Chromium, printed
// beside their goals (never asserted: the machine is shared and noisy).
//   the main menu's first frame after navigation, plain and at 4x CPU throttling, from a warm
//     and from a cold HTTP cache (median of kRuns visits);
//   the share of frames over 20 ms while the reels spin, at 4x throttling;
//   the whole app's transfer size, gzip-compressed;
//   wasm and JS heap memory after a tour of the screens and a bonus round.
import {readdirSync, readFileSync, rmSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {launch, newProfile} from './lib/chromium.mjs';
import {Game, gameAddress} from './lib/game.mjs';
import {finishSpin, openMachine, tapSpin} from './lib/play.mjs';
import {kWebBuild, serve} from './lib/server.mjs';
import {kTourForcedRounds, walkTour} from './lib/tour.mjs';

const kRuns = Number(process.env.BENCH_WEB_RUNS || 3);
const kSpins = Number(process.env.BENCH_WEB_SPINS || 10);
const MB = 1024 * 1024;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const print = (name, value, goal) => console.log(`${name.padEnd(46)} ${value.padStart(12)}   goal ${goal}`);

// The main thread's time while `run` runs, by function (self time), the largest first.
async function whereTimeGoes(page, run, shown = 8) {
  const session = await page.createCDPSession();
  await session.send('Profiler.enable');
  await session.send('Profiler.setSamplingInterval', {interval: 500});
  await session.send('Profiler.start');
  await run();
  const {profile} = await session.send('Profiler.stop');
  const nodes = new Map(profile.nodes.map((node) => [node.id, node.callFrame]));
  const samples = new Map();
  for (const id of profile.samples) {
    const frame = nodes.get(id);
    const name = frame.functionName || `(${frame.url.split('/').pop() || 'no script'})`;
    samples.set(name, (samples.get(name) ?? 0) + 1);
  }
  const total = profile.samples.length;
  return [...samples.entries()].sort((a, b) => b[1] - a[1]).slice(0, shown)
      .map(([name, count]) => `${name} ${(100 * count / total).toFixed(1)} %`).join(', ');
}

async function throttle(page, rate) {
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', {rate});
  return session;
}

// Navigation to the menu's first frame, in ms, as the page marks it; where the time went too.
async function firstFrame(browser, url, rate) {
  const page = await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await throttle(page, rate);
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => performance.getEntriesByName('slot-menu-first-frame').length > 0,
                             {timeout: 120000, polling: 50});
  const timing = await page.evaluate(() => {
    const resources = {};
    for (const entry of performance.getEntriesByType('resource')) {
      const name = entry.name.split('/').pop().split('?')[0];
      resources[name] = Math.round(entry.responseEnd);
    }
    return {menu: performance.getEntriesByName('slot-menu-first-frame')[0].startTime, resources};
  });
  await page.close();
  return timing;
}

// A cold visit at 4x, profiled from navigation to the menu's first frame.
async function startUpProfile(address) {
  const profile = newProfile('bench');
  const browser = await launch(profile);
  const page = await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await throttle(page, 4);
  const where = await whereTimeGoes(page, async () => {
    await page.goto(gameAddress(address, {store: 'bench-profile'}), {waitUntil: 'load'});
    await page.waitForFunction(() => performance.getEntriesByName('slot-menu-first-frame').length > 0,
                               {timeout: 120000, polling: 50});
  });
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
  return where;
}

async function startUp(address, rate, warm) {
  const url = gameAddress(address, {store: 'bench'});
  const times = [];
  let where = null;
  for (let run = 0; run < kRuns; ++run) {
    const profile = newProfile('bench');
    const browser = await launch(profile);
    // A warm visit follows one that filled the HTTP cache and the service worker's copy.
    if (warm) {
      await firstFrame(browser, url, 1);
      const page = await browser.newPage();
      await page.goto(url, {waitUntil: 'load'});
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 60000});
      await page.close();
    }
    const timing = await firstFrame(browser, url, rate);
    times.push(timing.menu);
    where = timing.resources;
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
  return {ms: median(times), where};
}

// Frame intervals while the reels turn: from each tap on spin to the reels' stop.
async function spinFrames(address, rate) {
  const profile = newProfile('bench');
  const browser = await launch(profile);
  const game = await Game.open(browser, gameAddress(address, {store: 'bench-frames'}));
  await openMachine(game);
  await throttle(game.page, rate);
  const intervals = [];
  const spinOnce = async (counted) => {
    await game.settledMachine();
    await game.page.evaluate(() => {
      window.benchFrames = [];
      const record = (time) => {
        window.benchFrames.push(time);
        if (window.benchFrames.length < 100000) window.benchFrameRequest = requestAnimationFrame(record);
      };
      window.benchFrameRequest = requestAnimationFrame(record);
    });
    const stopped = game.count(/^Playing Lines$/);
    const spun = await tapSpin(game);
    await game.logged(/^Playing Lines$/, stopped + 1, 60000);
    const times = await game.page.evaluate(() => {
      cancelAnimationFrame(window.benchFrameRequest);
      return window.benchFrames;
    });
    if (counted) for (let i = 1; i < times.length; ++i) intervals.push(times[i] - times[i - 1]);
    await finishSpin(game, spun);
  };
  // One spin under the profiler, whose own cost keeps its frames out of the count.
  const where = await whereTimeGoes(game.page, () => spinOnce(false));
  for (let n = 0; n < kSpins; ++n) await spinOnce(true);
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
  return {intervals, where};
}

// What a whole-canvas redraw every frame costs this browser at the phone's shape (headless,
// software GL): a full-screen WebGL canvas cleared to a new colour each frame for 3 s at `rate`.
async function browserFloor(rate) {
  const profile = newProfile('bench');
  const browser = await launch(profile);
  const page = await browser.newPage();
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await throttle(page, rate);
  await page.setContent('<body style="margin:0"><canvas style="width:100vw;height:100vh;display:block"></canvas></body>');
  const times = await page.evaluate(() => new Promise((done) => {
    const canvas = document.querySelector('canvas');
    canvas.width = innerWidth * devicePixelRatio;
    canvas.height = innerHeight * devicePixelRatio;
    const gl = canvas.getContext('webgl');
    const stamps = [];
    const frame = (time) => {
      stamps.push(time);
      gl.clearColor((stamps.length % 60) / 60, 0.5, 0.2, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      if (time - stamps[0] < 3000) requestAnimationFrame(frame);
      else done(stamps);
    };
    requestAnimationFrame(frame);
  }));
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
  return times.slice(1).map((time, i) => time - times[i]);
}

// Every file of the build as a gzip server sends it.
function transferSize() {
  let raw = 0;
  let gzip = 0;
  const walk = (folder) => {
    for (const name of readdirSync(folder)) {
      const file = join(folder, name);
      if (statSync(file).isDirectory()) {
        walk(file);
        continue;
      }
      const bytes = readFileSync(file);
      raw += bytes.length;
      gzip += gzipSync(bytes, {level: 9}).length;
    }
  };
  walk(kWebBuild);
  return {raw, gzip};
}

async function memoryAfterTour(address) {
  const profile = newProfile('bench');
  const browser = await launch(profile);
  const game = await Game.open(browser, gameAddress(address, {store: 'bench-tour', flags: {'test-bonuses': kTourForcedRounds}}));
  await walkTour(game);
  const session = await game.page.createCDPSession();
  await session.send('HeapProfiler.collectGarbage');
  const heap = await session.send('Runtime.getHeapUsage');
  const wasm = await game.page.evaluate(() => window.Module.HEAPU8.buffer.byteLength);
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
  return {wasm, js: heap.usedSize, jsTotal: heap.totalSize};
}

const server = await serve();
try {
  console.log(`bench-web: ${kWebBuild} served at ${server.address}, ${kRuns} visits a figure, 390x844 @3`);
  const timings = [];
  for (const [rate, warm, goal] of [[1, true, '1500 ms'], [1, false, '1500 ms'], [4, true, '3000 ms'], [4, false, '4000 ms']]) {
    const {ms, where} = await startUp(server.address, rate, warm);
    print(`menu's first frame, ${rate}x CPU, ${warm ? 'warm' : 'cold'} cache`, `${Math.round(ms)} ms`, goal);
    timings.push({rate, warm, where});
  }
  for (const {rate, warm, where} of timings) {
    const loaded = Object.entries(where).map(([name, end]) => `${name} ${end}`).join(', ');
    console.log(`  where it went (${rate}x ${warm ? 'warm' : 'cold'}: ms to each file's arrival): ${loaded}`);
  }

  console.log(`  where the 4x cold start-up's main thread went: ${await startUpProfile(server.address)}`);

  for (const rate of [4, 1]) {
    const {intervals, where} = await spinFrames(server.address, rate);
    const long = intervals.filter((interval) => interval > 20).length;
    print(`frames over 20 ms while the reels spin, ${rate}x CPU`, `${(100 * long / intervals.length).toFixed(1)} %`,
          rate === 4 ? '< 5 %' : '(for comparison)');
    console.log(`  ${intervals.length} frames over ${kSpins} spins; median ${median(intervals).toFixed(1)} ms, ` +
                `longest ${Math.max(...intervals).toFixed(1)} ms`);
    console.log(`  where the main thread went during a spin: ${where}`);
    const floor = await browserFloor(rate);
    console.log(`  for scale, a blank WebGL canvas redrawn whole every frame at the same shape and ${rate}x: ` +
                `${(100 * floor.filter((interval) => interval > 20).length / floor.length).toFixed(1)} % over 20 ms, ` +
                `median ${median(floor).toFixed(1)} ms`);
  }

  const size = transferSize();
  print('the whole app, gzip', `${(size.gzip / MB).toFixed(2)} MB`, '<= 8 MB');
  console.log(`  ${(size.raw / MB).toFixed(2)} MB uncompressed`);

  const memory = await memoryAfterTour(server.address);
  print('wasm + JS heap after the tour and a bonus round', `${((memory.wasm + memory.js) / MB).toFixed(1)} MB`, '<= 150 MB');
  console.log(`  wasm memory ${(memory.wasm / MB).toFixed(1)} MB, JS heap used ${(memory.js / MB).toFixed(1)} MB ` +
              `of ${(memory.jsTotal / MB).toFixed(1)} MB`);
} finally {
  await server.stop();
}

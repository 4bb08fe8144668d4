// One tab of the game, seen through the page's probe and played by touch, as a phone would.
import {setTimeout as sleep} from 'node:timers/promises';

// The shapes the suite plays at: a phone upright and on its side, and a tablet.
export const kShapes = {
  phone: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false},
  landscape: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true},
  tablet: {width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false},
};

export const paths = {
  play: 'Canvas/Fit/Play',
  menuCredit: 'Canvas/Fit/CreditPlate/Value',
  spin: 'Canvas/Fit/BetObjects/Spin',
  lines: 'Canvas/Fit/BetObjects/Lines',
  bet: 'Canvas/Fit/BetObjects/Bet',
  speed: 'Canvas/Fit/BetObjects/Speed',
  credit: 'Canvas/Fit/CreditPlate/Value',
  linesValue: 'Canvas/Fit/LinesPlate/Value',
  betValue: 'Canvas/Fit/BetPlate/Value',
  stakeValue: 'Canvas/Fit/StakePlate/Value',
};

// The whole number a label shows, whatever grouping marks its language uses.
export function figure(text) {
  const digits = String(text ?? '').replace(/[^0-9]/g, '');
  return digits === '' ? null : Number(digits);
}

// ?probe&data=NAME&flag&name=value: the game's flags as the page takes them.
export function gameAddress(address, {store, flags = {}} = {}) {
  const query = ['probe'];
  if (store) query.push(`data=${encodeURIComponent(store)}`);
  for (const [name, value] of Object.entries(flags))
    query.push(value === true ? name : `${name}=${encodeURIComponent(value)}`);
  return `${address}?${query.join('&')}`;
}

// Chromium's report on each touch that the DevTools protocol injects: it marks the touchstart
// as not cancelable, so the page's preventDefault() on it is "ignored". A finger on a screen
// does not do that; the report says nothing about the game.
const kInjectedTouchReport = 'Ignored attempt to cancel a touchstart event with cancelable=false';

export class Game {
  constructor(page) {
    this.page = page;
    this.logLines = [];
    this.errors = [];
    page.on('console', (message) => {
      const text = message.text();
      if (message.type() === 'error') {
        if (!text.startsWith(kInjectedTouchReport)) this.errors.push(text);
      }
      else this.logLines.push(text);
    });
    page.on('pageerror', (error) => this.errors.push(String(error)));
    page.on('requestfailed', (request) => {
      // The service worker's own look-ups while offline are expected to fail; the page's are not.
      if (!this.offline) this.errors.push(`request failed: ${request.url()} ${request.failure()?.errorText}`);
    });
  }

  // A new tab at `shape`, on the game's address.
  static async open(browser, url, shape = 'phone') {
    const page = await browser.newPage();
    await page.setViewport(kShapes[shape]);
    const game = new Game(page);
    await page.goto(url, {waitUntil: 'load'});
    return game;
  }

  async probe() {
    // Not before the game's runtime is up: a call into it any sooner aborts the game.
    const text = await this.page.evaluate(() => (window.slotProbe && window.Module?.calledRun ? window.slotProbe() : 'null'));
    return JSON.parse(text);
  }

  // Polls the probe until `test(probe)` holds, and returns what it returned.
  async until(what, test, timeout = 30000) {
    const deadline = Date.now() + timeout;
    let last = null;
    for (;;) {
      try {
        last = await this.probe();
      } catch (error) {
        last = {error: String(error)};
      }
      const found = last && !last.error ? test(last) : null;
      if (found) return found;
      if (Date.now() > deadline) {
        throw new Error(`${what}: not within ${timeout / 1000} s; the screen was ${describe(last)}` +
                        `\nlast log lines:\n${this.logLines.slice(-15).join('\n')}\nerrors: ${this.errors.join('\n')}`);
      }
      await sleep(100);
    }
  }

  screen(name, timeout) {
    return this.until(`the ${name} screen`, (probe) => (probe.screen === name ? probe : null), timeout);
  }

  // The object `path` names (the whole path, or its end), while it is shown.
  static find(probe, path) {
    return probe.objects.find((object) => object.path === path || object.path.endsWith('/' + path)) ?? null;
  }

  // Taps the centre of the control at `path` once it can be pressed.
  async tap(path, timeout = 30000) {
    const control = await this.until(`${path} ready to press`, (probe) => {
      const found = Game.find(probe, path);
      return found && found.interactable ? found : null;
    }, timeout);
    await this.tapAt(control.x + control.w / 2, control.y + control.h / 2);
    return control;
  }

  // A finger down and up again a few frames later, as a person taps.
  async tapAt(x, y) {
    await this.page.touchscreen.touchStart(x, y);
    await sleep(80);
    await this.page.touchscreen.touchEnd();
  }

  // A tap where no shown object is (from the bottom up, the middle out): the press that
  // moves a round on or leaves the prize list.
  async tapNoControl(probe) {
    const {width, height} = this.page.viewport();
    const covered = (x, y) => probe.objects.some((o) => x >= o.x && x <= o.x + o.w && y >= o.y && y <= o.y + o.h);
    for (let y = height * 0.97; y > 0; y -= height / 24) {
      for (let step = 0; step < width / 30; ++step) {
        const x = width / 2 + (step % 2 ? 1 : -1) * Math.ceil(step / 2) * 15;
        if (!covered(x, y)) return this.tapAt(x, y);
      }
    }
    throw new Error('every point of the page is covered by a shown object');
  }

  async text(path) {
    return Game.find(await this.probe(), path)?.text ?? null;
  }

  // How many log lines so far match `pattern`.
  count(pattern) {
    return this.logLines.filter((line) => pattern.test(line)).length;
  }

  async logged(pattern, times = 1, timeout = 60000) {
    const deadline = Date.now() + timeout;
    while (this.count(pattern) < times) {
      if (Date.now() > deadline) {
        throw new Error(`${pattern} logged ${this.count(pattern)} of ${times} times; last lines:\n` +
                        this.logLines.slice(-20).join('\n'));
      }
      await sleep(100);
    }
  }

  // The machine's controls given back: the spin control can be pressed (it also stops the
  // reels while they turn, so a spin's end is waited for in the log) and the credit is steady.
  async settledMachine(timeout = 60000) {
    let previous = null;
    let steady = 0;
    return this.until('the machine\'s controls given back', (probe) => {
      const spin = Game.find(probe, paths.spin);
      const credit = Game.find(probe, paths.credit);
      if (probe.screen !== 'Gameplay' || !spin?.interactable || !credit) {
        steady = 0;
        return null;
      }
      steady = credit.text === previous ? steady + 1 : 0;
      previous = credit.text;
      return steady >= 5 ? probe : null;
    }, timeout);
  }
}

function describe(probe) {
  if (!probe) return 'without a probe';
  if (probe.error) return probe.error;
  const controls = probe.objects.filter((object) => object.interactable).map((object) => object.path);
  return `${probe.screen} (controls: ${controls.slice(0, 12).join(', ')})`;
}

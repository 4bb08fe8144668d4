// Playing the machine by taps: into it from the main menu, one spin, and a bonus round played out.
import assert from 'node:assert/strict';
import {setTimeout as sleep} from 'node:timers/promises';
import {Game, figure, paths} from './game.mjs';

const kSpinLogged = /^using prize$/;
const kRoundEnded = /^Presentation paid (\d+)$/;
const kSpinState = /^STATE: (\d+) CREDIT (\d+)$/;

export async function openMachine(game) {
  await game.screen('MainMenu', 60000);
  await game.tap(paths.play);
  await game.screen('Gameplay');
}

// A bonus round's screen is up: an object under a root of its own ("Bonus1/...").
export function roundShown(probe) {
  return probe.objects.some((object) => /^Bonus\d/.test(object.path));
}

// The round's next control to tap: the first whose labels are still blank (a sun not yet
// opened), else the first with no labels (a frog, the dice); none once only opened ones are left.
function nextPick(probe) {
  const controls = probe.objects.filter((o) => /^Bonus\d/.test(o.path) && o.button && o.interactable);
  const labels = (control) => probe.objects.filter((o) => !o.button && o.path.startsWith(control.path + '/'));
  return controls.find((c) => labels(c).length > 0 && labels(c).every((label) => label.text === '')) ??
         controls.find((c) => labels(c).length === 0);
}

// Plays the round on screen by taps until it has handed back: its picks in the order the
// probe lists them (so two plays of the same saved round pick alike, resumed or not),
// otherwise a tap on no control. Returns the round's pay as the log gave it.
export async function playRound(game, {timeout = 120000} = {}) {
  const ended = game.count(kRoundEnded);
  const started = Date.now();
  while (game.count(kRoundEnded) === ended) {
    if (Date.now() - started > timeout) {
      throw new Error(`the round never handed back; last lines:\n${game.logLines.slice(-20).join('\n')}`);
    }
    const probe = await game.probe();
    const control = nextPick(probe);
    if (control) {
      await game.tapAt(control.x + control.w / 2, control.y + control.h / 2);
    } else {
      await game.tapNoControl(probe);
    }
    await sleep(400);
  }
  const lines = game.logLines.filter((line) => kRoundEnded.test(line));
  return Number(lines.at(-1).match(kRoundEnded)[1]);
}

// The state ("STATE: n") that the latest spin ended in.
function lastSpinState(game) {
  const line = game.logLines.findLast((text) => kSpinState.test(text));
  return line ? Number(line.match(kSpinState)[1]) : null;
}

// A tap on the spin control of the machine at rest, waited out to the spin's result in the
// log (not yet on screen). Returns the state the spin ended in (0, or a bonus round's), and
// how many presentations had ended before it.
export async function tapSpin(game) {
  const before = game.count(kSpinLogged);
  const presented = game.count(kRoundEnded);
  await game.tap(paths.spin);
  try {
    await game.logged(kSpinLogged, before + 1, 5000);
  } catch {
    // An interstitial advert is drawn over the machine by the platform, outside the probe:
    // Esc closes it (or, with none up, goes back to the menu), and the spin is asked for again.
    await game.page.keyboard.press('Escape');
    await sleep(1000);
    if ((await game.probe()).screen === 'MainMenu') await openMachine(game);
    await game.settledMachine();
    await game.tap(paths.spin);
    await game.logged(kSpinLogged, before + 1, 15000);
  }
  return {state: lastSpinState(game), presented};
}

// The rest of a spin: the bonus round it entered played out, unless `intoRound` asks to stop
// on its screen, then its presentation to the end and the machine at rest.
export async function finishSpin(game, {state, presented}, {intoRound = false} = {}) {
  if (state !== 0) {
    await game.until('the bonus round on screen', (probe) => roundShown(probe), 60000);
    if (intoRound) return;
    await playRound(game);
  } else {
    await game.logged(kRoundEnded, presented + 1, 60000);
  }
  await game.settledMachine();
}

// The round's next pick, once it offers one (within `wait` ms); false for a round that plays itself.
export async function pickOnce(game, wait = 1500) {
  const control = await game.until('a pick', (probe) => nextPick(probe), wait).catch(() => null);
  if (control) await game.tapAt(control.x + control.w / 2, control.y + control.h / 2);
  return control !== null;
}

// One spin by a tap, waited out to the machine at rest. Returns the state the spin ended in.
export async function spin(game, options = {}) {
  await game.settledMachine();
  const spun = await tapSpin(game);
  await finishSpin(game, spun, options);
  return spun.state;
}

// The credit the machine shows, read once it is at rest.
export async function shownCredit(game) {
  const probe = await game.settledMachine();
  return figure(Game.find(probe, paths.credit).text);
}

// The saved game's credit is the credit on screen, with the machine at rest.
export async function assertSaveMatchesScreen(game) {
  const probe = await game.settledMachine();
  const shown = figure(Game.find(probe, paths.credit).text);
  assert.notEqual(shown, null, 'the machine shows a credit');
  assert.equal(probe.savedCredit, shown, 'the saved credit is the one on screen');
  return shown;
}

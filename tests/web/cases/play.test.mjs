// The game loads on a phone and plays by touch: the menu, twenty spins, the lines and bet
// controls, a bonus round forced by the test flag.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {Game, figure, gameAddress, paths} from '../lib/game.mjs';
import {webFixture} from '../lib/fixture.mjs';
import {assertSaveMatchesScreen, openMachine, playRound, roundShown, spin, tapSpin} from '../lib/play.mjs';

const fixture = webFixture();

describe('a phone plays the game by touch', () => {
  it('loads to the main menu with no error in the console', async () => {
    const browser = await fixture.browser();
    const game = await Game.open(browser, gameAddress(fixture.server.address, {store: 'menu'}));
    const menu = await game.screen('MainMenu', 60000);
    assert.ok(Game.find(menu, paths.play)?.interactable, 'Play can be pressed');
    const size = await game.page.evaluate(() => {
      const canvas = document.querySelector('canvas');
      return {canvas: [canvas.width, canvas.height], css: [innerWidth, innerHeight], ratio: devicePixelRatio};
    });
    assert.deepEqual(size.canvas, [size.css[0] * size.ratio, size.css[1] * size.ratio],
                     'the canvas fills the viewport at the device pixel ratio');
    assert.ok(figure(Game.find(menu, paths.menuCredit)?.text) > 0, 'a new game starts with credit');
    assert.deepEqual(game.errors, []);
  });

  it('plays twenty spins by tap, and the lines and bet controls change the stake', async () => {
    const browser = await fixture.browser();
    const game = await Game.open(browser, gameAddress(fixture.server.address, {store: 'spins'}));
    await openMachine(game);
    const start = await game.settledMachine();
    const read = (probe, path) => figure(Game.find(probe, path)?.text);
    const lines = read(start, paths.linesValue);
    const bet = read(start, paths.betValue);

    await game.tap(paths.lines);
    const afterLines = await game.until('the lines changed', (p) => (read(p, paths.linesValue) !== lines ? p : null));
    await game.tap(paths.bet);
    const afterBet = await game.until('the bet changed', (p) => (read(p, paths.betValue) !== bet ? p : null));
    const stake = read(afterBet, paths.stakeValue);
    assert.equal(stake, read(afterBet, paths.linesValue) * read(afterBet, paths.betValue), 'stake = lines x bet');
    assert.equal(read(afterLines, paths.betValue), bet, 'the lines control leaves the bet alone');

    // Quick spins, so that twenty take less of the suite's time.
    await game.tap(paths.speed);
    const staked = /^HANDS \d+ LINES (\d+) BET (\d+)$/;
    for (let n = 0; n < 20; ++n) {
      const hands = game.count(staked);
      await spin(game);
      const played = game.logLines.filter((line) => staked.test(line));
      assert.equal(played.length, hands + 1, 'one tap, one spin');
      const [, spunLines, spunBet] = played.at(-1).match(staked);
      assert.equal(Number(spunLines) * Number(spunBet), stake, 'the spin staked what the plates show');
      const credits = game.logLines.filter((line) => /^Credit [+-]\d+ \S+, now \d+$/.test(line));
      assert.ok(credits.length > 0, 'every credit change is logged');
      const now = Number(credits.at(-1).match(/now (\d+)$/)[1]);
      assert.equal(await assertSaveMatchesScreen(game), now, 'the log accounts for the credit');
    }
    assert.deepEqual(game.errors, []);
  });

  it('plays bonus rounds forced by the test flag by taps', async () => {
    const browser = await fixture.browser();
    const forced = ['BONUS1', 'BONUS2', 'BONUS6'];
    const game = await Game.open(browser, gameAddress(fixture.server.address, {
      store: 'forced', flags: {'test-bonuses': '1,2,6'}}));
    await openMachine(game);
    for (const [n, state] of forced.entries()) {
      const probe = await game.settledMachine();
      const before = figure(Game.find(probe, paths.credit).text);
      const stake = figure(Game.find(probe, paths.stakeValue).text);
      const spun = await tapSpin(game);
      assert.equal(`BONUS${spun.state}`, state, 'the flag forced the spin into its round');
      await game.until(`the ${state} screen`, (p) => roundShown(p));
      const paid = await playRound(game);
      assert.equal(game.count(/^Presentation paid \d+$/), n + 1, `${state} handed back once`);
      const after = await game.settledMachine();
      assert.equal(roundShown(after), false, 'the round screen is gone');
      assert.equal(await assertSaveMatchesScreen(game), before - stake + paid, 'the credit: less the stake, plus the pay');
    }
    assert.deepEqual(game.errors, []);
  });
});

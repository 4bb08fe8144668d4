// The browser killed in the middle of a bonus round: the next visit resumes the round and it
// pays what the same saved round pays when it is played through without the kill. The round
// is a sun round forced by the test flag, which a store the test names keeps durably.
import assert from 'node:assert/strict';
import {cpSync} from 'node:fs';
import {setTimeout as sleep} from 'node:timers/promises';
import {describe, it} from 'node:test';
import {killHard} from '../lib/chromium.mjs';
import {Game, gameAddress, paths} from '../lib/game.mjs';
import {webFixture} from '../lib/fixture.mjs';
import {assertSaveMatchesScreen, openMachine, pickOnce, playRound, roundShown, shownCredit, spin} from '../lib/play.mjs';

const fixture = webFixture();
const kStore = 'resume';
const kSunRound = 1;

async function visit(profile, flags = {}) {
  const browser = await fixture.browser(profile);
  const game = await Game.open(browser, gameAddress(fixture.server.address, {store: kStore, flags}));
  return {browser, game};
}

// Back on the machine after a visit that stopped in a round: Play leads into it.
async function resumeRound(game, visit) {
  await game.screen('MainMenu', 60000);
  await game.tap(paths.play);
  await game.until(`${visit}: the saved round on screen`, (probe) => roundShown(probe), 60000);
}

describe('a bonus round survives the browser being killed', () => {
  it('resumes after a kill and pays what the round pays uninterrupted', async () => {
    // A saved game that is in a round: the spin into it, and a kill once the round is up.
    const entered = fixture.profile('entered');
    {
      const {browser, game} = await visit(entered, {'test-bonuses': String(kSunRound)});
      await openMachine(game);
      assert.equal(await spin(game, {intoRound: true}), kSunRound);
      await killHard(browser);
    }
    // Two copies of that saved game: one plays the round straight through, the other is
    // killed again just after its first pick (or a moment into a round that plays itself).
    const reference = fixture.profile('reference');
    cpSync(entered, reference, {recursive: true, verbatimSymlinks: true});

    let expected;
    {
      const {browser, game} = await visit(reference);
      await resumeRound(game, 'the uninterrupted copy');
      const paid = await playRound(game);
      expected = {paid, credit: await shownCredit(game)};
      await assertSaveMatchesScreen(game);
      assert.deepEqual(game.errors, []);
      await browser.close();
    }

    {
      const {browser, game} = await visit(entered);
      await resumeRound(game, 'the visit killed again');
      await pickOnce(game);
      await sleep(600);  // the pick's save and its result on screen, or the round playing on
      assert.equal(game.count(/^Presentation paid/), 0, 'the kill comes before the round hands back');
      await killHard(browser);
    }
    {
      // The round resumes where the kill left it; if its last pick had already been saved,
      // it was paid before the kill and the machine opens at rest.
      const {browser, game} = await visit(entered);
      await game.screen('MainMenu', 60000);
      await game.tap(paths.play);
      await game.screen('Gameplay');
      const resumed = await game.until('the saved round', (probe) => roundShown(probe), 5000).then(() => true, () => false);
      if (resumed) assert.equal(await playRound(game), expected.paid, 'the resumed round pays what it pays uninterrupted');
      assert.equal(await shownCredit(game), expected.credit, 'the game ends on the credit of the uninterrupted round');
      await assertSaveMatchesScreen(game);
      assert.deepEqual(game.errors, []);
      console.log(`sun round: paid ${expected.paid}; after the kill mid-round it ${resumed ? 'resumed' : 'had been paid'}`);
      await browser.close();
    }
  });
});

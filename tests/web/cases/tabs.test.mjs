// One tab per saved game: a second tab of the same one is refused and changes nothing.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {Game, gameAddress} from '../lib/game.mjs';
import {webFixture} from '../lib/fixture.mjs';
import {assertSaveMatchesScreen, openMachine, spin} from '../lib/play.mjs';

const fixture = webFixture();

function pageText(game) {
  return game.page.evaluate(() => document.body.innerText);
}

describe('one tab at a time', () => {
  it('refuses a second tab of the same saved game, and the first plays on', async () => {
    const browser = await fixture.browser();
    const address = gameAddress(fixture.server.address, {store: 'tabs'});
    const first = await Game.open(browser, address);
    await openMachine(first);
    await spin(first);
    const saved = await assertSaveMatchesScreen(first);

    const second = await Game.open(browser, address);
    await second.page.waitForFunction(() => document.body.innerText.includes('open in another tab'), {timeout: 30000});
    assert.equal(await second.page.evaluate(() => typeof window.Module?.calledRun), 'undefined',
                 'the game never starts in the second tab');
    assert.deepEqual(second.logLines.filter((line) => line.startsWith('Credit ')), []);

    await first.page.bringToFront();
    assert.equal(await assertSaveMatchesScreen(first), saved, 'the second tab changed nothing');
    await spin(first);
    await assertSaveMatchesScreen(first);

    const other = await Game.open(browser, gameAddress(fixture.server.address, {store: 'tabs-other'}));
    await other.screen('MainMenu', 60000);
    assert.ok(!(await pageText(other)).includes('open in another tab'), 'another saved game opens beside it');
    assert.deepEqual(first.errors, [], 'the first tab');
    assert.deepEqual(second.errors, [], 'the refused tab, hidden and shown again');
    assert.deepEqual(other.errors, [], 'the tab of another store');
  });
});

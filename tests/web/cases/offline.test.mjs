// After one visit the game plays with the network gone: the server stopped and the browser
// offline, a reload comes from the service worker's copy and plays.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {Game, gameAddress} from '../lib/game.mjs';
import {webFixture} from '../lib/fixture.mjs';
import {assertSaveMatchesScreen, openMachine, spin} from '../lib/play.mjs';

const fixture = webFixture();

async function offline(browser, game) {
  game.offline = true;
  await game.page.setOfflineMode(true);
  // The page's network emulation does not reach the worker: it is told on its own.
  const worker = await browser.waitForTarget((target) => target.type() === 'service_worker');
  const session = await worker.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions',
                     {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
}

describe('offline', () => {
  it('reloads and plays with the network off', async () => {
    const browser = await fixture.browser();
    const game = await Game.open(browser, gameAddress(fixture.server.address, {store: 'offline'}));
    await openMachine(game);
    await spin(game);
    const saved = await assertSaveMatchesScreen(game);
    await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 60000});
    await fixture.server.stop();
    await offline(browser, game);

    await game.page.reload({waitUntil: 'load'});
    await openMachine(game);
    assert.equal(await assertSaveMatchesScreen(game), saved, 'the saved game came back with the page');
    await spin(game);
    await assertSaveMatchesScreen(game);
    assert.deepEqual(game.errors, []);
  });
});

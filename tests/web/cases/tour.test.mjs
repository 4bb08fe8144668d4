// The web screen tour: the main screens at a phone upright, on its side and a tablet, as
// PNGs in build-web-tour/ (or SLOT_WEB_TOUR) beside the desktop tour. Each picture must be
// the screen drawn, not a blank canvas.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {describe, it} from 'node:test';
import {Game, gameAddress} from '../lib/game.mjs';
import {webFixture} from '../lib/fixture.mjs';
import {kRepo} from '../lib/server.mjs';
import {kTourForcedRounds, walkTour} from '../lib/tour.mjs';

const fixture = webFixture();
const kTour = resolve(process.env.SLOT_WEB_TOUR || join(kRepo, 'build-web-tour'));

// Distinct colours of a picture (to 4 bits a channel, every 7th pixel), counted in the page itself.
function coloursOf(game, png) {
  return game.page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const {data} = context.getImageData(0, 0, bitmap.width, bitmap.height);
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4 * 7) seen.add(((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4));
    return seen.size;
  }, png.toString('base64'));
}

describe('the web screen tour', () => {
  for (const shape of ['phone', 'landscape', 'tablet']) {
    it(`draws the main screens at the ${shape}'s shape`, async () => {
      const folder = join(kTour, shape);
      mkdirSync(folder, {recursive: true});
      const browser = await fixture.browser();
      // Forced rounds play on a game in memory: the same pictures whatever was saved before.
      const game = await Game.open(browser, gameAddress(fixture.server.address, {
        store: `tour-${shape}`, flags: {'test-bonuses': kTourForcedRounds}}), shape);
      await walkTour(game, async (name) => {
        const file = join(folder, `${name}.png`);
        const png = await game.page.screenshot({path: file});
        assert.ok(await coloursOf(game, png) > 40, `${file} shows the screen drawn, not a blank canvas`);
      });
      assert.deepEqual(game.errors, []);
      console.log(`web tour: ${folder}`);
    });
  }
});

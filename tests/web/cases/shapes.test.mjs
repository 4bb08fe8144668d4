// The phone turned on its side, then a tablet: the machine is arranged afresh for each shape,
// every control within the viewport, crisp at the device's pixel ratio, and still plays.
import assert from 'node:assert/strict';
import {describe, it} from 'node:test';
import {Game, gameAddress, kShapes, paths} from '../lib/game.mjs';
import {webFixture} from '../lib/fixture.mjs';
import {assertSaveMatchesScreen, openMachine, spin} from '../lib/play.mjs';

const fixture = webFixture();

// The canvas's own pixels once they are the viewport's at its pixel ratio (or as they are after 10 s).
async function canvasPixels(game, wanted) {
  await game.page.waitForFunction(({width, height}) => {
    const canvas = document.querySelector('canvas');
    return canvas.width === width && canvas.height === height;
  }, {timeout: 10000}, wanted).catch(() => {});
  return game.page.evaluate(() => {
    const canvas = document.querySelector('canvas');
    return {width: canvas.width, height: canvas.height};
  });
}

function outside(probe, {width, height}) {
  const slack = 0.5;
  return probe.objects
      .filter((o) => o.button && o.interactable)
      .filter((o) => o.x < -slack || o.y < -slack || o.x + o.w > width + slack || o.y + o.h > height + slack)
      .map((o) => `${o.path} at ${Math.round(o.x)},${Math.round(o.y)} ${Math.round(o.w)}x${Math.round(o.h)}`);
}

describe('the screen follows rotation and size', () => {
  it('arranges the machine afresh upright, on its side and on a tablet', async () => {
    const browser = await fixture.browser();
    const game = await Game.open(browser, gameAddress(fixture.server.address, {store: 'shapes'}));
    await openMachine(game);
    let before = Game.find(await game.settledMachine(), paths.spin);
    for (const shape of ['phone', 'landscape', 'tablet']) {
      const viewport = kShapes[shape];
      await game.page.setViewport(viewport);
      const wanted = {width: viewport.width * viewport.deviceScaleFactor, height: viewport.height * viewport.deviceScaleFactor};
      assert.deepEqual(await canvasPixels(game, wanted), wanted, `the canvas is the ${shape}'s pixels`);
      const probe = await game.settledMachine();
      const spinControl = Game.find(probe, paths.spin);
      if (shape !== 'phone') {
        assert.notDeepEqual([spinControl.x, spinControl.y, spinControl.w, spinControl.h],
                            [before.x, before.y, before.w, before.h], 'the controls moved for the new shape');
      }
      assert.deepEqual(outside(probe, viewport), [], `every control within the ${shape} viewport`);
      before = spinControl;
      await spin(game);
      await assertSaveMatchesScreen(game);
    }
    assert.deepEqual(game.errors, []);
  });
});

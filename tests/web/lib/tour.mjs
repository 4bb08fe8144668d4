// A walk through the main screens by taps, on a game whose first spin enters a sun round
// (the page opened with test-bonuses=1): `atStop(name)` runs on each screen once it is up.
import {setTimeout as sleep} from 'node:timers/promises';
import {Game} from './game.mjs';
import {openMachine, playRound, roundShown} from './play.mjs';

const kNoControl = '';  // the prize list goes back on a tap anywhere but its page controls

const kStops = [
  {name: 'MainMenu', screen: 'MainMenu'},
  {name: 'About', tap: 'Canvas/Fit/About', screen: 'About', back: 'Canvas/Fit/Back'},
  {name: 'Store', tap: 'Canvas/Fit/Store', screen: 'Store', back: 'Canvas/Fit/Back'},
  {name: 'Settings', tap: 'Canvas/Fit/Settings', screen: 'Settings', back: 'Canvas/Fit/Back'},
  {name: 'Machine', machine: true},
  {name: 'PrizeList', tap: 'Canvas/Fit/BetObjects/PrizeList', screen: 'Prize List', back: kNoControl},
  {name: 'History', tap: 'Canvas/Fit/BetObjects/History', screen: 'History', back: 'Canvas/Fit/Back'},
  {name: 'Autoplay', tap: 'Canvas/Fit/BetObjects/Autoplay', shown: 'AutoplayPanel/Fit/Board/Start',
   back: 'AutoplayPanel/Fit/Board/Close'},
  {name: 'SunRound', tap: 'Canvas/Fit/BetObjects/Spin', round: true},
];

export const kTourForcedRounds = '1';

export async function walkTour(game, atStop = async () => {}) {
  for (const stop of kStops) {
    if (stop.machine) {
      await openMachine(game);
      await game.settledMachine();
    } else if (stop.tap) {
      await game.tap(stop.tap);
      if (stop.screen) await game.screen(stop.screen);
      if (stop.shown) await game.until(stop.shown, (probe) => Game.find(probe, stop.shown));
      if (stop.round) await game.until('the sun round', (probe) => roundShown(probe), 60000);
    } else {
      await game.screen(stop.screen, 60000);
    }
    await sleep(1500);  // screens fade and count in
    await atStop(stop.name);
    if (stop.round) await playRound(game);
    if (stop.back === kNoControl) await game.tapNoControl(await game.probe());
    else if (stop.back) await game.tap(stop.back);
    if (stop.screen && stop.back !== undefined) await game.until(`back from ${stop.name}`, (p) => p.screen !== stop.screen);
  }
  await game.settledMachine();
}

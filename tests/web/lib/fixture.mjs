// What every case file shares: a server for its origin, and browsers that are closed (or
// were killed) by the end, with their profile folders removed.
import {rmSync} from 'node:fs';
import {after, before} from 'node:test';
import {launch, newProfile} from './chromium.mjs';
import {serve} from './server.mjs';

export function webFixture() {
  const fixture = {server: null, browsers: [], profiles: []};
  before(async () => {
    fixture.server = await serve();
  });
  after(async () => {
    for (const browser of fixture.browsers) await browser.close().catch(() => {});
    await fixture.server?.stop();
    for (const profile of fixture.profiles) rmSync(profile, {recursive: true, force: true});
  });
  fixture.profile = (tag) => {
    const folder = newProfile(tag);
    fixture.profiles.push(folder);
    return folder;
  };
  fixture.browser = async (profile) => {
    const browser = await launch(profile ?? fixture.profile('run'));
    fixture.browsers.push(browser);
    return browser;
  };
  return fixture;
}

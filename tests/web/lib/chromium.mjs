// Debian's Chromium, headless, driven over the DevTools protocol. Each launch has a profile
// folder of its own; relaunching on the same folder is how a test sees what survived a kill.
import {execFileSync} from 'node:child_process';
import {mkdtempSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';

// The browser on PATH, or the one SLOT_CHROMIUM names.
export function chromiumPath() {
  if (process.env.SLOT_CHROMIUM) return process.env.SLOT_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch {
    throw new Error('no chromium on PATH: scripts/install-deps installs it, or set SLOT_CHROMIUM');
  }
}

// This machine's network is closed: without these, Chromium keeps trying to reach its services.
const kQuietFlags = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-quic',
  '--no-first-run',
  '--no-default-browser-check',
  '--disable-gpu',
];

export function newProfile(tag = 'profile') {
  return mkdtempSync(join(tmpdir(), `slot-web-${tag}-`));
}

export async function launch(profile, {extraFlags = []} = {}) {
  // The sandbox cannot start as root (a CI machine); a player's browser keeps it.
  const sandbox = process.getuid?.() === 0 ? ['--no-sandbox'] : [];
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: profile,
    defaultViewport: null,
    args: [...kQuietFlags, ...sandbox, ...extraFlags],
    protocolTimeout: 120000,
  });
}

// SIGKILL to the browser's whole process group: nothing of it gets to close or flush.
export async function killHard(browser) {
  const child = browser.process();
  const exited = new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) resolve();
    else child.once('exit', resolve);
  });
  try {
    process.kill(-child.pid, 'SIGKILL');
  } catch {
    child.kill('SIGKILL');
  }
  await exited;
  await browser.disconnect().catch(() => {});
}

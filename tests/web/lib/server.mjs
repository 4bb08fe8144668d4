// The built game served as a player would get it: `make serve-web` on a port of its own.
import {spawn} from 'node:child_process';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

export const kRepo = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const kWebBuild = resolve(process.env.SLOT_WEB_BUILD || join(kRepo, 'build-web'));

export async function serve() {
  const child = spawn('make', ['-s', '--no-print-directory', '-C', kRepo, 'serve-web', `WEB=${kWebBuild}`], {
    env: {...process.env, PORT: '0'},
    stdio: ['ignore', 'pipe', 'pipe'],
    detached: true,  // its own group, so that stopping it ends the server under make too
  });
  let output = '';
  const address = await new Promise((found, failed) => {
    const timer = setTimeout(() => failed(new Error(`serve-web printed no address:\n${output}`)), 30000);
    const read = (chunk) => {
      output += chunk;
      const match = output.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (match) {
        clearTimeout(timer);
        found(match[0]);
      }
    };
    child.stdout.on('data', read);
    child.stderr.on('data', read);
    child.once('exit', (code) => {
      clearTimeout(timer);
      failed(new Error(`serve-web ended (${code}):\n${output}`));
    });
  });
  return {
    address,
    async stop() {
      if (child.exitCode !== null || child.signalCode !== null) return;
      const ended = new Promise((done) => child.once('exit', done));
      process.kill(-child.pid, 'SIGTERM');
      await ended;
    },
  };
}

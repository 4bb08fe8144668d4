// Keeps the whole game for offline play after one visit. Each build has its own cache (its
// name carries the build's hash), so a new build is fetched whole on the next visit and then
// replaces the old one, which is deleted.
'use strict';

const kBuild = '@SLOT_BUILD@';
const kCache = 'samba-selva-' + kBuild;
const kFiles = ['./', 'index.html', 'page.js', 'game.js', 'game.wasm', 'game.data', 'game.worker.js',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('samba-selva-') && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The game's threads need a cross-origin isolated page; the headers go on every answer given
// from here, so any plain web server will do once the worker is installed.
function isolated(response) {
  if (response.type === 'opaque') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  return new Response(response.body, {status: response.status, statusText: response.statusText, headers});
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's own address carries the flags: one cached page answers for all of them.
  const asked = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(asked, {ignoreSearch: request.mode === 'navigate'}))
    .then((cached) => cached || fetch(request))
    .then(isolated));
});

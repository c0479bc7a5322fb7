// The game's service worker: after one visit the game starts and plays with the
// network off. Everything the page loads is kept in a cache named after the build
// (scripts/build-web.sh writes the build's stamp below); the fuller font package
// joins it the first time it is fetched.
//
// Updates: a new build installs a new worker beside the running one, which keeps
// serving the files of the build the player started with. The new one takes over
// only once every page of the game is closed, so an update arrives on the next
// start, never in mid-campaign (no skipWaiting, no claim, no reload).
'use strict';

const kBuild = '@BUILD@';
const kCache = `tomokaze-${kBuild}`;
const kFiles = [
  './', 'index.html', 'storage.js', 'tomokaze.js', 'tomokaze.wasm', 'tomokaze.data', 'maps.js', 'maps.data',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'settings.json',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

// The caches of earlier builds go once this build's worker is the one in charge.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('tomokaze-') && name !== kCache)
      .map((name) => caches.delete(name)))));
});

// The deployment's settings may change between builds: asked for first, the kept
// copy when there is no answer.
const kFreshFirst = new Set(['settings.json']);

async function answer(request) {
  const cache = await caches.open(kCache);
  const url = new URL(request.url);
  const name = url.pathname.split('/').pop() || './';
  if (kFreshFirst.has(name)) {
    try {
      const fresh = await fetch(request);
      if (fresh.ok) cache.put(request, fresh.clone());
      return fresh;
    } catch {
      return (await cache.match(request, { ignoreSearch: true })) || Response.error();
    }
  }
  const kept = await cache.match(request, { ignoreSearch: true });
  if (kept) return kept;
  const fetched = await fetch(request);
  if (fetched.ok && name.startsWith('fonts.')) cache.put(request, fetched.clone());
  return fetched;
}

// Only the game's own files; the backend (rankings, saves) goes to the network as
// always, and fails there as it would without the worker.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(answer(event.request));
});

// Keeps the page working offline after the first visit: every file of this build is cached when
// the worker installs, and served from the cache first. The build writes its hash into the name,
// so a new build installs a new worker, whose cache replaces the old one.
'use strict';
const CACHE = 'pellowick-@PELLOWICK_BUILD@';
const FILES = ['./', 'index.html', 'loader.js', 'pellowick.js', 'pellowick.wasm', 'pellowick.data',
               'splash.png', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('pellowick-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});

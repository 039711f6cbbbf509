// The page offline: a service worker that keeps a copy of every file of the page. A request goes
// to the network first (so a new build is always picked up) and falls back to the kept copy when
// the network fails; the copies are made when the worker installs and refreshed by every answer.
'use strict';
const CACHE = 'bungeo-page';
const FILES = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
               'icons/icon-32.png', 'icons/icon-256.png', 'icons/icon-512.png'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (e) => {
  const req = e.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  e.respondWith(fetch(req).then((res) => {
    if (res.ok) {
      const copy = res.clone();
      e.waitUntil(caches.open(CACHE).then((c) => c.put(req, copy)));
    }
    return res;
  }).catch(() => caches.match(req, {ignoreSearch: true}).then((kept) => kept || Response.error())));
});

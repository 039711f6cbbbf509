// The page offline and fast on a repeat visit: a service worker that keeps every file of one build
// in a cache named after that build and answers from it first, without asking the network.
// The build writes its name and its files (with their SHA-256) into this script, so a new build is
// a new worker: the browser finds it when it checks this script (at each visit, and when the page
// asks once it has loaded), and it installs beside the old one, filling a cache of its own in the
// background. It takes over when the running page says so (the page does, once it holds all its
// files): it drops the older builds' caches, and the next load is the new build whole.
'use strict';
const BUILD = '@BUILD@';
const FILES = @FILES@;  // [path, 'sha256-...'], the page's own first
const CACHE = 'bungeo-' + BUILD;
const PAGE = 'index.html';

// The files the page has just downloaded come out of the browser's own cache (the server answers the
// check with a 304): installing downloads nothing a second time. The integrity checks make sure that
// every file kept is this build's, even when the server moved on to another build meanwhile.
self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map(([file, integrity]) =>
    fetch(file, {integrity}).then((res) => {
      if (!res.ok) throw new Error(`${file}: ${res.status}`);
      return cache.put(file, res);
    })))));
});

self.addEventListener('message', (e) => {
  if (e.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('bungeo-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

function keptName(url) {
  const rel = url.pathname.slice(new URL(self.registration.scope).pathname.length);
  return rel === '' ? PAGE : rel;
}

self.addEventListener('fetch', (e) => {
  const req = e.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin || req.headers.has('range')) return;
  e.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(keptName(url), {ignoreSearch: true}))
    .then((kept) => kept || fetch(req)));
});

// Keeps a copy of the game so it starts offline after the first visit. Each build stamps its own
// version here (cmake/web_stamp.cmake), so a new build installs a new copy and drops the old one.
'use strict';
var VERSION = '@STUNTLINE_BUILD_ID@';
var CACHE = 'stuntline-' + VERSION;
var FILES = ['./', 'index.html', 'page.js', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('stuntline-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's own files come from the copy (the address's query, e.g. a test's options, is ignored);
// anything else goes to the network.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) { return hit || fetch(request); });
  }));
});

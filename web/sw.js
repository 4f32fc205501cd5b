// Keeps a copy of the game so it starts offline after the first visit. Each build stamps its own
// version here (cmake/web_stamp.cmake), so a new build installs a new copy and drops the old one.
'use strict';
var VERSION = '@STUNTLINE_BUILD_ID@';
var CACHE = 'stuntline-' + VERSION;
var FILES = ['./', 'index.html', 'page.js', 'one_tab.js', 'index.js', 'index.wasm', 'index.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];

// Each file is asked of the server again ('no-cache'): what the browser fetched for the page a moment
// ago comes back as a 304 instead of a second download, and a file the server has anew is taken
// whatever the host's caching rules. The browser stores the body as it arrived, unpacked (gzip, brotli).
self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('stuntline-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's own files come from the copy (the address's query, e.g. a test's options, is ignored, and
// so is the server's Vary: the copy holds one unpacked body a file); anything else goes to the network.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true, ignoreVary: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});

// The page's service worker: the game's files come from the network while there is one (so an
// update shows at the next start) and are kept in the cache on the way, from which the game
// starts with no network.
const CACHE = 'convoy';
const FILES = ['./', 'index.html', 'convoy.js', 'convoy.wasm', 'convoy.data', 'manifest.webmanifest', 'icon.png',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      // The page's address with its query (?args=) is the same page.
      const key = new URL(request.url);
      key.search = '';
      caches.open(CACHE).then((cache) => cache.put(key.href, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});

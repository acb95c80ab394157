// Keeps the page, the module and its data so that the game starts without a network. Each
// request is answered from the network when there is one (and the copy refreshed), from the
// copy otherwise.
'use strict';

const cacheName = 'chute';
const files = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
  'chute.js', 'chute.wasm', 'chute.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(cacheName).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((cached) => cached || Response.error())),
  );
});

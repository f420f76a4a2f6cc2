// The site's offline copy: a service worker that keeps every file of one
// build in one cache and answers the page from it, network or none. The
// build (tools/web/precache.js, with workbox-build) writes the list of files
// and their revisions in place of the placeholder below; the cache is named
// after the revisions, so a new build fills a new cache, takes over only
// once no page of the old build is open, and then deletes the old one whole.
// Siblings: offline.js registers it.
"use strict";

const files = self.__WB_MANIFEST;

// FNV-1a of every file's name and revision: the build's name.
function buildName() {
  let hash = 0x811c9dc5;
  for (const ch of JSON.stringify(files)) hash = Math.imul(hash ^ ch.charCodeAt(0), 0x01000193) >>> 0;
  return "zenk-" + hash.toString(16);
}
const cacheName = buildName();
const home = new URL("./", self.registration.scope).href;

self.addEventListener("install", (event) => {
  // Straight from the server, never from the browser's HTTP cache, so the
  // copy is all of this build.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((file) => new Request(file.url, { cache: "reload" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== cacheName).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// A request for one of the build's files is answered from the copy; the
// site's address is its index.html. A range request (the tune's audio
// element makes them) gets the bytes it asked for.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = request.url.split("#")[0].split("?")[0];
  const key = url === home ? home + "index.html" : url;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(key))
    .then((cached) => {
      if (!cached) return fetch(request);
      const range = /^bytes=(\d+)-(\d*)$/.exec(request.headers.get("range") || "");
      return range ? partial(cached, range) : cached;
    }));
});

function partial(response, range) {
  return response.arrayBuffer().then((bytes) => {
    const start = Number(range[1]);
    const end = range[2] ? Math.min(Number(range[2]), bytes.byteLength - 1) : bytes.byteLength - 1;
    if (start > end) return new Response(null, { status: 416, headers: { "Content-Range": "bytes */" + bytes.byteLength } });
    return new Response(bytes.slice(start, end + 1), {
      status: 206,
      headers: {
        "Content-Type": response.headers.get("Content-Type") || "application/octet-stream",
        "Content-Range": "bytes " + start + "-" + end + "/" + bytes.byteLength,
        "Content-Length": String(end - start + 1),
      },
    });
  });
}

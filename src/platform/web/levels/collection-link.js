// A collection of levels in a link: index.html#levels=<its text, deflated
// (CompressionStream's "deflate-raw") and written in base64url>, short
// enough for a message. Plain functions: the game page (collection-play.js)
// opens such links; the editor and levels.html make them. Siblings:
// level-text.js reads the text the link carries.
"use strict";

var ZenkCollectionLink = (function () {
  var largest = 1 << 20;  // bytes of text a link may unpack to

  function pipe(bytes, stream) {
    return new Response(new Blob([bytes]).stream().pipeThrough(stream));
  }

  function toBase64url(bytes) {
    var binary = "";
    for (var at = 0; at < bytes.length; ++at) binary += String.fromCharCode(bytes[at]);
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function fromBase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
    var binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    var bytes = new Uint8Array(binary.length);
    for (var at = 0; at < binary.length; ++at) bytes[at] = binary.charCodeAt(at);
    return bytes;
  }

  // The text of a collection: the link's hash, "levels=...".
  function linkOf(text) {
    return pipe(new TextEncoder().encode(text), new CompressionStream("deflate-raw")).arrayBuffer()
      .then(function (packed) { return "levels=" + toBase64url(new Uint8Array(packed)); });
  }

  // Reads the unpacked bytes a chunk at a time, so that a link that unpacks
  // to more than a collection can hold is refused before it fills memory.
  function unpack(bytes) {
    var reader = pipe(bytes, new DecompressionStream("deflate-raw")).body.getReader();
    var chunks = [], size = 0;
    function next() {
      return reader.read().then(function (part) {
        if (part.done) return new Blob(chunks).arrayBuffer();
        size += part.value.length;
        if (size > largest) {
          reader.cancel();
          throw new Error("too large");
        }
        chunks.push(part.value);
        return next();
      });
    }
    return next();
  }

  // What a hash holds: null when it names no collection, else a promise of
  // {bytes, from} (the collection's text, still to be read, and the number of
  // the level to play from: "&from=16" after the levels) or {error}.
  function parse(hash) {
    var match = /^#?levels=([^&]*)(?:&from=(\d{1,4}))?$/.exec(hash || "");
    if (!match) return null;
    var from = Math.max(1, Number(match[2] || 1));
    var damaged = { error: "the link is damaged: its levels cannot be unpacked" };
    if (typeof DecompressionStream === "undefined")
      return Promise.resolve({ error: "this browser cannot unpack a link of levels" });
    var packed = fromBase64url(match[1]);
    if (!packed || !packed.length) return Promise.resolve(damaged);
    return unpack(packed).then(function (bytes) { return { bytes: new Uint8Array(bytes), from: from }; },
                               function () { return damaged; });
  }

  return { linkOf: linkOf, parse: parse };
})();

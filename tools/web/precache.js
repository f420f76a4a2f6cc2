// Writes the site's service worker: the hand-written sw.js with the list of
// every file of the site and its revision (a hash of its bytes) put in for
// the placeholder in it by workbox-build, so the worker keeps this build whole.
//
// usage: node precache.js SITE_DIR SW_SOURCE   (NODE_PATH must lead to workbox-build)
"use strict";

const path = require("path");
const { injectManifest } = require("workbox-build");

const [site, source] = process.argv.slice(2);

injectManifest({
  globDirectory: site,
  globPatterns: ["**/*"],
  globIgnores: ["sw.js"],
  swSrc: source,
  swDest: path.join(site, "sw.js"),
  maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
}).then(({ count, size, warnings }) => {
  for (const warning of warnings) console.error("precache.js: " + warning);
  console.log("sw.js keeps " + count + " files, " + size + " bytes");
  if (warnings.length) process.exit(1);
}).catch((error) => {
  console.error("precache.js: " + error);
  process.exit(1);
});

// Writes one page of the site with its parts joined: the <script> tags
// between "<!-- join -->" and "<!-- end join -->" in the page's source become
// one tag (deferred if they were) for JOINED_NAME, which holds those files in
// the order the block lists them, minified by esbuild. A phone on a slow
// network then asks for one script where it asked for each part.
//
// The parts are plain scripts that share the page's globals, not modules, so
// they are put one after another in a single script, as the browser would
// run them one by one: no bundling. Every part must be strict as a whole
// (its first line of code is "use strict"); the joined file says it once,
// at its start, where it holds for all of them. A name that two parts both
// declare at their top level would be one global in the joined file, the
// later one winning from the start, so it stops the build.
//
// usage: node join-scripts.js PAGE SOURCE_ROOT SITE_DIR JOINED_NAME
// (NODE_PATH must lead to esbuild). A part's source is found by its name
// in one of SOURCE_ROOT's folders, as the site holds it.
"use strict";

const fs = require("fs");
const path = require("path");
const esbuild = require("esbuild");

const [page, sourceRoot, site, joinedName] = process.argv.slice(2);

function fail(message) {
  console.error("join-scripts.js: " + page + ": " + message);
  process.exit(1);
}

// The one file of that name in SOURCE_ROOT's folders.
function sourceOf(name) {
  const found = fs.readdirSync(sourceRoot, { withFileTypes: true })
    .filter((entry) => entry.isDirectory())
    .map((entry) => path.join(sourceRoot, entry.name, name))
    .filter((file) => fs.existsSync(file));
  if (found.length !== 1) fail(name + " is in " + found.length + " source folders, not one");
  return found[0];
}

// A part's code without its leading comments and its "use strict".
function strictBody(name, text) {
  const strict = /^(?:\s*\/\/[^\n]*\n|\s*\n)*\s*"use strict";/.exec(text);
  if (!strict) fail(name + " does not start with \"use strict\"");
  return text.slice(strict[0].length);
}

// The sources keep their top-level declarations at the line's start.
function topLevelNames(body) {
  return Array.from(body.matchAll(/^(?:var|let|const|function|class)\s+([\w$]+)/gm), (match) => match[1]);
}

const html = fs.readFileSync(page, "utf8");
const block = /<!-- join -->\n((?:<script[^>]*><\/script>\n)+)<!-- end join -->\n/.exec(html);
if (!block) fail("no block of <script> tags between <!-- join --> and <!-- end join -->");
const tags = Array.from(block[1].matchAll(/<script( defer)? src="([^"]+)"><\/script>/g));
if (tags.length !== block[1].split("\n").length - 1) fail("a <script> tag in the block has more than src and defer");
const deferred = tags[0][1] || "";
if (tags.some((tag) => (tag[1] || "") !== deferred)) fail("the block mixes deferred and blocking scripts");

const declaredBy = {};
const bodies = tags.map(([, , name]) => {
  const body = strictBody(name, fs.readFileSync(sourceOf(name), "utf8"));
  for (const declared of topLevelNames(body)) {
    if (declaredBy[declared]) fail(declared + " is declared by both " + declaredBy[declared] + " and " + name);
    declaredBy[declared] = name;
  }
  return body;
});

// A line between parts, so that no part's last line runs on into the next.
const joined = "\"use strict\";\n" + bodies.join("\n;\n");
// Minified to ES2015 at most, which every browser that runs WebAssembly has,
// so the minifier's shorter forms reach no fewer browsers than the sources.
let minified;
try {
  minified = esbuild.transformSync(joined, { minify: true, target: "es2015", charset: "utf8" }).code;
} catch (error) {
  fail(error.message);
}
fs.writeFileSync(path.join(site, joinedName), minified);
fs.writeFileSync(path.join(site, path.basename(page)),
                 html.replace(block[0], "<script" + deferred + " src=\"" + joinedName + "\"></script>\n"));
console.log(path.basename(page) + ": " + tags.length + " scripts joined into " + joinedName + ", "
            + Buffer.byteLength(minified) + " bytes from " + Buffer.byteLength(joined));

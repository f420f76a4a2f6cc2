// Writes one page of the site from its source, in two ways that spare a
// phone on a slow network requests before and after the first paint:
//
// - The files the first paint needs, the <link rel="stylesheet"> and
//   <script src> tags between "<!-- inline -->" and "<!-- end inline -->",
//   are put into the page itself, minified: their bytes come with the page
//   rather than after it, and the page paints as soon as it is parsed.
// - The page's parts, the <script> tags between "<!-- join -->" and
//   "<!-- end join -->", become one tag (deferred if they were) for
//   JOINED_NAME, which holds those files in the order the block lists them,
//   minified: one request where there was one a part. A block that opens
//   with "<!-- join, started by FILE -->" becomes FILE's code instead, in
//   the page, with JOINED_NAME in its data-parts: the script that fetches
//   the joined file when it sees fit (the game page's after-paint.js).
//
// esbuild minifies both. The parts are plain scripts that share the page's
// globals, not modules, so they are put one after another in a single
// script, as the browser would run them one by one: no bundling. Every part
// must be strict as a whole (its first line of code is "use strict"); the
// joined file says it once, at its start, where it holds for all of them. A
// name that two parts both declare at their top level would be one global
// in the joined file, the later one winning from the start, so it stops
// the build.
//
// The board's size is the game's (BOARD_HEADER, src/map/boardSize.h): the
// page's scripts find it in the global ZenkBoard ({columns, rows,
// cellPixels}), which each of the page's inlined scripts and its joined file
// declare first, and the page's markup says @boardWidth@ and @boardHeight@
// where it means the board's pixels.
//
// usage: node write-page.js PAGE SOURCE_ROOT SITE_DIR JOINED_NAME BOARD_HEADER
// (NODE_PATH must lead to esbuild). A file's source is found by its name
// in one of SOURCE_ROOT's folders, as the site holds it.
"use strict";

const fs = require("fs");
const path = require("path");
const esbuild = require("esbuild");

const [page, sourceRoot, site, joinedName, boardHeader] = process.argv.slice(2);

function fail(message) {
  console.error("write-page.js: " + page + ": " + message);
  process.exit(1);
}

// The board's size, as the game's header has it.
function boardOf(header) {
  const text = fs.readFileSync(header, "utf8");
  const value = (name) => {
    const found = new RegExp("constexpr int " + name + " = (\\d+);").exec(text);
    if (!found) fail(header + " does not say " + name);
    return Number(found[1]);
  };
  return { columns: value("boardColumns"), rows: value("boardRows"), cellPixels: value("cellPixels") };
}
const board = boardOf(boardHeader);
const boardScript = "var ZenkBoard = " + JSON.stringify(board) + ";";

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

// esbuild's minified form of a file, or the build stops.
function minify(name, text, loader) {
  try {
    // ES2015 at most, which every browser that runs WebAssembly has, so the
    // minifier's shorter forms reach no fewer browsers than the sources.
    return esbuild.transformSync(text, { loader, minify: true, target: "es2015", charset: "utf8" }).code;
  } catch (error) {
    fail(name + ": " + error.message);
  }
}

// A tag of the inline block as the element that holds its file.
function inlined(tag) {
  const link = /^<link rel="stylesheet" href="([^"]+)">$/.exec(tag);
  const script = /^<script src="([^"]+)"><\/script>$/.exec(tag);
  if (!link && !script) fail("the inline block holds " + tag + ", not a stylesheet or a script");
  const [element, loader] = link ? ["style", "css"] : ["script", "js"];
  const board = script ? boardScript : "";  // the script says the board's size itself
  return "<" + element + ">" + board + inlineCode((link || script)[1], loader) + "</" + element + ">";
}

// A file's minified code, to stand inside an element of the page.
function inlineCode(name, loader) {
  const code = minify(name, fs.readFileSync(sourceOf(name), "utf8"), loader).trim();
  // An end tag inside it would end the element early.
  const element = loader === "css" ? "style" : "script";
  if (new RegExp("</" + element, "i").test(code)) fail(name + " holds </" + element);
  return code;
}

let html = fs.readFileSync(page, "utf8")
  .replace(/@boardWidth@/g, String(board.columns * board.cellPixels))
  .replace(/@boardHeight@/g, String(board.rows * board.cellPixels));
const inline = /<!-- inline -->\n((?:<[^\n]+>\n)+)<!-- end inline -->\n/.exec(html);
if (inline)
  html = html.replace(inline[0], inline[1].trim().split("\n").map(inlined).join("\n") + "\n");
const block = /<!-- join(?:, started by ([\w.-]+))? -->\n((?:<script[^>]*><\/script>\n)+)<!-- end join -->\n/.exec(html);
if (!block) fail("no block of <script> tags between <!-- join --> and <!-- end join -->");
const starter = block[1];
const tags = Array.from(block[2].matchAll(/<script( defer)? src="([^"]+)"><\/script>/g));
if (tags.length !== block[2].split("\n").length - 1) fail("a <script> tag in the block has more than src and defer");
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
const joined = "\"use strict\";\n" + boardScript + "\n" + bodies.join("\n;\n");
const minified = minify(joinedName, joined, "js");
fs.writeFileSync(path.join(site, joinedName), minified);
// The joined file's tag, or the script that starts it, told its name.
const joinedTag = starter
  ? "<script data-parts=\"" + joinedName + "\">" + inlineCode(starter, "js") + "</script>\n"
  : "<script" + deferred + " src=\"" + joinedName + "\"></script>\n";
fs.writeFileSync(path.join(site, path.basename(page)), html.replace(block[0], joinedTag));
console.log(path.basename(page) + ": " + tags.length + " scripts joined into " + joinedName + ", "
            + Buffer.byteLength(minified) + " bytes from " + Buffer.byteLength(joined));

// The board's size and the page's layout, set before the first paint so the
// board's box never moves when the game starts. Loaded in the head, after
// zenk.css, whose measures it reads; uses nothing else, and no part uses it.
// Siblings: game-module.js hands the game its canvas, touch.js turns touches into keys, offline.js keeps the site
// for playing without a network.
"use strict";

(function () {
  var root = document.documentElement;
  var boardWidth = 448, boardHeight = 320;  // the game's own pixels

  function measure(name) {
    return parseFloat(getComputedStyle(root).getPropertyValue(name)) || 0;
  }

  // Whole steps where they fit on a screen of one device pixel to a CSS
  // pixel, so every game pixel stays square and crisp there. Otherwise the
  // largest size that fits: on a phone's or tablet's denser screen a game
  // pixel spans two or more device pixels, and one a device pixel wider
  // than the next does not show, where whole steps would leave a third of
  // the screen empty.
  function boardScale(width, height, ratio) {
    var fits = Math.min(width / boardWidth, height / boardHeight);
    return fits < 1 || ratio > 1 ? fits : Math.floor(fits);
  }

  // A phone on its side puts the title and help beside the board, which then
  // takes the whole height; anything else stacks them above and below it.
  function fitBoard() {
    var ratio = window.devicePixelRatio || 1;
    var margin = measure("--margin");
    var width = root.clientWidth, height = window.innerHeight;
    var side = width > height && height < measure("--side-below-height");
    root.classList.toggle("side", side);
    var scale = side
      ? boardScale(width - 3 * margin - measure("--side-width"), height - 2 * margin, ratio)
      : boardScale(width - 2 * margin, height - measure("--header-height") - measure("--below-board"), ratio);
    var whole = function (size) { return Math.floor(size * scale * ratio) / ratio + "px"; };
    root.style.setProperty("--board-width", whole(boardWidth));
    root.style.setProperty("--board-height", whole(boardHeight));
  }
  fitBoard();
  window.addEventListener("resize", fitBoard);

  // The direction buttons, when the player turned them on at an earlier
  // visit (direction-buttons.js keeps the choice), are there from the first paint.
  try {
    root.classList.toggle("direction-buttons", localStorage.getItem("zenk-direction-buttons") === "on");
  } catch (error) {
    // No storage here: they start off.
  }
})();

// The hint's marks over the board: a canvas of its own laid over the
// game's, so the game's frames stay the game's own. hint.js says on the hub
// what to mark ("hint-marks"): a ring round the piece to push next, and at
// the second stage the walk to it as a trail of dots, with an arrow the
// way of the push ([dcol, drow]); null takes them away. The cells marked are on the overlay's data
// attributes too (data-ring "col,row", data-trail "col,row col,row ..."),
// for tests. Hidden from assistive technology: hint.js says it all in words.
// Siblings: hint.js, layout.js sizes the board.
"use strict";

(function () {
  var T = ZenkBoardText;
  var canvas = document.getElementById("canvas");
  var overlay = document.createElement("canvas");
  overlay.id = "hint-marks";
  overlay.setAttribute("aria-hidden", "true");
  overlay.hidden = true;
  canvas.after(overlay);
  var RING = "#ffd400", EDGE = "#14161c";
  var shown = null;

  function cellSize() { return overlay.width / T.columns; }

  // Over the game's canvas, pixel for device pixel.
  function place() {
    var box = canvas.getBoundingClientRect();
    var parent = document.body.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    overlay.style.left = box.left - parent.left + "px";
    overlay.style.top = box.top - parent.top + "px";
    overlay.style.width = box.width + "px";
    overlay.style.height = box.height + "px";
    overlay.width = Math.round(box.width * ratio);
    overlay.height = Math.round(box.height * ratio);
  }

  function centre(cell) {
    var size = cellSize();
    return [(cell[0] + 0.5) * size, (cell[1] + 0.5) * size];
  }

  // Each mark twice: a dark edge under a bright line, so it shows on any tile.
  function stroke(context, width, path) {
    [[EDGE, width * 1.8], [RING, width]].forEach(function (pen) {
      context.strokeStyle = context.fillStyle = pen[0];
      context.lineWidth = pen[1];
      context.beginPath();
      path(context);
      context.stroke();
    });
  }

  function draw() {
    place();
    var context = overlay.getContext("2d");
    context.clearRect(0, 0, overlay.width, overlay.height);
    var size = cellSize();
    var ring = centre(shown.ring);
    stroke(context, size * 0.1, function (c) { c.arc(ring[0], ring[1], size * 0.46, 0, 2 * Math.PI); });
    (shown.trail || []).forEach(function (cell) {
      var dot = centre(cell);
      stroke(context, size * 0.1, function (c) { c.arc(dot[0], dot[1], size * 0.08, 0, 2 * Math.PI); });
    });
    if (shown.push) {
      // From the ring's far side on, the way the piece goes.
      var d = shown.push;
      var tip = [ring[0] + d[0] * size * 1.0, ring[1] + d[1] * size * 1.0];
      var back = [ring[0] + d[0] * size * 0.55, ring[1] + d[1] * size * 0.55];
      var side = [-d[1] * size * 0.2, d[0] * size * 0.2];
      stroke(context, size * 0.08, function (c) {
        c.moveTo(back[0] + side[0], back[1] + side[1]);
        c.lineTo(tip[0], tip[1]);
        c.lineTo(back[0] - side[0], back[1] - side[1]);
      });
    }
  }

  ZenkHub.on("hint-marks", function (marks) {
    shown = marks;
    overlay.hidden = !marks;
    overlay.dataset.ring = marks ? marks.ring.join(",") : "";
    overlay.dataset.trail = marks && marks.trail ? marks.trail.map(function (cell) { return cell.join(","); }).join(" ") : "";
    if (marks) draw();
  });
  window.addEventListener("resize", function () { if (shown) draw(); });
})();

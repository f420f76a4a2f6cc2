// The puzzles of the day the site ships (days.txt, the build's copy of
// data/daily/days.txt, which zenk-make-daily wrote), read once a page asks:
// one line a day, "DATE TIER SEED STEPS RATING CELLS@COL,ROW MOVES", from its
// first date to its last, the same for every player, and kept by the
// offline copy like every file of the site. And the dates a page needs:
// today's (by UTC, so every player has the same day) and a date in words.
// Plain functions over the one file; puzzle-link.js asks them.
"use strict";

var ZenkDailyList = (function () {
  var months = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
                "October", "November", "December"];
  var read = null;  // the promise of {days: {date: day}, first, last}

  function dayOf(fields) {
    var level = /^([0-7]+)@(\d+),(\d+)$/.exec(fields[5] || "");
    if (fields.length !== 7 || !level) return null;
    return { date: fields[0], tier: fields[1], seed: Number(fields[2]), steps: Number(fields[3]),
             rating: Number(fields[4]), cells: level[1], col: Number(level[2]), row: Number(level[3]),
             moves: fields[6] };
  }

  // {days, first, last}, or {error} when the file cannot be had.
  function list() {
    read = read || fetch("days.txt").then(function (response) {
      if (!response.ok) throw new Error("HTTP " + response.status);
      return response.text();
    }).then(function (text) {
      var days = {}, first = null, last = null;
      text.split("\n").forEach(function (line) {
        var day = line.charAt(0) === "#" ? null : dayOf(line.trim().split(/\s+/));
        if (!day) return;
        days[day.date] = day;
        first = first === null || day.date < first ? day.date : first;
        last = last === null || day.date > last ? day.date : last;
      });
      return { days: days, first: first, last: last };
    }).catch(function (error) {
      read = null;  // asked again next time
      return { error: String(error.message || error) };
    });
    return read;
  }

  return {
    // The list: a promise of {days: {"2027-01-04": day}, first, last}, each
    // day {date, tier, seed, steps, rating, cells, col, row, moves}; or of
    // {error}.
    list: list,
    // Today by UTC, as YYYY-MM-DD.
    today: function () { return new Date().toISOString().slice(0, 10); },
    // "4 January 2027" for "2027-01-04", a date the generator took as one.
    inWords: function (date) {
      var parts = date.split("-").map(Number);
      return parts[2] + " " + months[parts[1] - 1] + " " + parts[0];
    },
  };
})();

// Records, in the page, every start and stop of a sound: an audio element's
// play() (the tune) and a Web Audio source's start() and stop() (the cues),
// with the frame the game had shown and the sound's length. Runs before the
// page's own scripts: browser.js adds it to every page it opens, and the
// WebDriver engines get it from the test server (webdriver.py).
(function () {
  "use strict";
  const sounds = [];
  window.zenkSounds = sounds;
  window.zenkMedia = [];
  function note(what, duration, element) {
    const frames = window.Module ? window.Module.framesShown || 0 : 0;
    sounds.push({ what, duration, frames, time: performance.now(), element });
  }
  const play = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function () {
    let index = window.zenkMedia.indexOf(this);
    if (index < 0) index = window.zenkMedia.push(this) - 1;
    note("play", this.duration, index);
    return play.apply(this, arguments);
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function () {
    note("start", this.buffer ? this.buffer.duration : null);
    return start.apply(this, arguments);
  };
  const stop = AudioBufferSourceNode.prototype.stop;
  AudioBufferSourceNode.prototype.stop = function () {
    note("stop", this.buffer ? this.buffer.duration : null);
    return stop.apply(this, arguments);
  };
})();

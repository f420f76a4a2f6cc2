"""The game's sound on the page, as the web layer (src/platform/web/port)
plays it: the tune from the first key, in an encoding the browser plays,
and the cues, one at a time.
"""

import os
import wave

from webplay import WebCase, pt


CUES = ("push", "colli", "restart", "next", "rotate")


def cue_lengths():
    """Each cue's length in seconds, from its WAV file; the tests tell the
    cues apart by it."""
    lengths = {}
    for cue in CUES:
        with wave.open(os.path.join(pt.CONFIG.data, "sounds", cue + ".wav")) as f:
            lengths[cue] = f.getnframes() / f.getframerate()
    return lengths


class SoundTest(WebCase):
    def test_the_tune_starts_with_the_first_key_and_repeats(self):
        play = self.play()
        game = play.game
        game.hold_still("window.zenkSounds.length", "before the first key")
        self.assertEqual(play.sounds(), [], "no sound before the first key")

        play.restart()  # R: the first key press; level 1 restarts with the restart cue
        game.wait_for("window.zenkSounds.some(s => s.what === 'play')", 10, "the tune")
        tune = [s for s in play.sounds() if s["what"] == "play"]
        self.assertEqual(len(tune), 1)
        game.wait_for("!window.zenkMedia[0].paused && window.zenkMedia[0].currentTime > 0",
                      10, "the tune to play")
        # From its first source, the MP3 that every iPhone plays.
        self.assertEqual(game.evaluate("window.zenkMedia[0].currentSrc.split('/').pop()"), "Zenk.mp3")

        # Near its end the tune stops; the game starts it again from the top,
        # once, even when the mixer hears of the end some frames late.
        game.evaluate("""(() => {
            const tune = window.zenkMedia[0], heard = tune.onended;
            tune.onended = () => setTimeout(() => heard.call(tune), 300);
            tune.currentTime = tune.duration - 0.3; })()""")
        game.wait_for("window.zenkSounds.filter(s => s.what === 'play').length === 2",
                      10, "the tune to start again")
        game.wait_for("!window.zenkMedia[0].paused && window.zenkMedia[0].currentTime < 5",
                      10, "the tune to play from its start")
        game.hold_still("window.zenkSounds.filter(s => s.what === 'play').length", "the tune once again")
        self.assertEqual(len([s for s in play.sounds() if s["what"] == "play"]), 2)

    def test_the_tune_plays_from_the_first_encoding_the_browser_can_play(self):
        # The page asks the browser which encodings it plays; a browser
        # that plays no Ogg (Safari on iOS before 18.4) or no MP3 hears the
        # other. Neither is fetched before the first key.
        refusing = """(() => { const can = HTMLMediaElement.prototype.canPlayType;
          HTMLMediaElement.prototype.canPlayType = function (type) {
            return /^audio\\/%s/.test(type) ? "" : can.call(this, type); }; })();"""
        fetched = ("[...new Set(performance.getEntriesByType('resource')"
                   ".map(entry => entry.name.split('/').pop()).filter(name => name.startsWith('Zenk.')))]")
        for refused, heard in ((None, "Zenk.mp3"), ("ogg", "Zenk.mp3"), ("mpeg", "Zenk.ogg")):
            with self.subTest(refused=refused):
                play = self.play(script=refusing % refused if refused else None)
                game = play.game
                game.hold_still(fetched, "before the first key")
                self.assertEqual(game.evaluate(fetched), [], "a tune fetched before the first key")
                play.restart()
                game.wait_for("window.zenkMedia.length && !window.zenkMedia[0].paused"
                              " && window.zenkMedia[0].currentTime > 0", 10, "the tune to play")
                self.assertEqual(game.evaluate("window.zenkMedia[0].currentSrc.split('/').pop()"), heard)
                self.assertEqual(game.evaluate(fetched), [heard])
                play.check_console(self)  # before the next page replaces this one

    def test_a_push_plays_its_cue_and_a_merge_cuts_it_off(self):
        lengths = cue_lengths()
        self.assertEqual(len({round(length, 3) for length in lengths.values()}), len(CUES),
                         "two cues of one length cannot be told apart: %s" % lengths)

        def cue(duration):
            return next((name for name, length in lengths.items()
                         if duration is not None and abs(length - duration) < 0.001), duration)

        play = self.play()
        path = play.board.find({"merge-away"})
        self.assertIsNotNone(path, "level 1 has no merge")
        for direction in path[:-1]:
            before = len(play.sounds())
            outcome = play.step(direction)
            started = [cue(s["duration"]) for s in play.sounds()[before:] if s["what"] == "start"]
            if outcome in ("slide", "blocked"):
                self.assertEqual(started, ["push"], "step %s (%s)" % (direction, outcome))
            elif outcome in ("walk", "wall"):
                self.assertEqual(started, [], "step %s (%s)" % (direction, outcome))

        before = len(play.sounds())
        self.assertEqual(play.step(path[-1]), "merge-away")
        heard = [(s["what"], cue(s["duration"])) for s in play.sounds()[before:]
                 if s["what"] != "play"]
        # The push cue starts, the colli cue stops it on the one cue channel.
        # (The step before's cue, if still sounding, is stopped first.)
        self.assertEqual(heard[-3:], [("start", "push"), ("stop", "push"), ("start", "colli")])
        self.assertTrue(all(what == "stop" for what, _ in heard[:-3]), heard)

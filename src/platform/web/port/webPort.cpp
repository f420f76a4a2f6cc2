// The browser's side of SDL (see webPort.h): the SDL calls whose Emscripten
// versions act differently from SDL 1.2 and SDL_mixer 1.2 on a desktop.

#include "webPort.h"

// Here the names mean SDL's own calls again.
#undef SDL_Flip
#undef SDL_SetVideoMode
#undef Mix_OpenAudio
#undef SDL_Quit
#undef Mix_LoadMUS
#undef Mix_PlayMusic
#undef Mix_LoadWAV_RW
#undef Mix_PlayChannelTimed
#undef SDL_UpperBlit

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "driver/gameState.h"

#include "driver/driver.h"
#include "map/boardSize.h"
#include "webEvents.h"
#include "webUndo.h"

int zenkMain(int argc, char** argv);  // the game's main, renamed for this build

namespace {

// The page's face of the game (game/game-module.js) counts the frames shown
// and notes when the first one was, for its tests and benchmark, and hears
// of every frame, with what the game told before it.
EM_JS(void, countFrame, (), {
    Module["framesShown"] = (Module["framesShown"] || 0) + 1;
    if (Module["framesShown"] === 1) Module["firstFrameTime"] = performance.now();
    Module["onFrameShown"]();
});

// What the frame just shown holds, for the page to read: the board's cells
// row by row, the figure's cell and, as the game told it (webEvents.cpp),
// whether the kind selection is open, the kind on offer and the merged cell
// that takes it. The page never writes the game's state; it only presses
// keys.
EM_JS(void, showView, (const std::int32_t* cells, int columns, int rows, int col, int row, int choosing,
                       int kind, int mergedCol, int mergedRow), {
    Module["gameView"] = {
        cells: Array.from(HEAP32.subarray(cells >> 2, (cells >> 2) + columns * rows)),
        columns: columns, rows: rows, col: col, row: row, choosing: choosing !== 0, kind: kind,
        merged: choosing ? [mergedCol, mergedRow] : null
    };
});

// Suspends the game (ASYNCIFY) and hands the browser control: until it is
// about to paint again (a frame), or until it has run what else it had to do
// (a task of its own, with no wait for a frame). exit() ends a run by
// throwing past the callback; Emscripten's own handler takes that quietly, as
// the end it is, not as an error.
EM_JS(void, waitForBrowser, (int untilFrame), {
    Asyncify.handleSleep(function(wakeUp) {
        var resume = function() {
            try {
                wakeUp();
            } catch (thrown) {
                handleException(thrown);
            }
        };
        if (untilFrame) {
            requestAnimationFrame(resume);
            return;
        }
        var channel = new MessageChannel();
        channel.port1.onmessage = resume;
        channel.port2.postMessage(null);
    });
});

// Browsers refuse to start sound before the page has had a key press or a
// click. The page notes the first one; the browser's own record, where it
// keeps one, says whether that press counted (Escape does not).
EM_JS(int, pageHasHadGesture, (), {
    var active = !navigator.userActivation || navigator.userActivation.hasBeenActive;
    return Module["keyOrClickSeen"] && active ? 1 : 0;
});

// The tune is half of the site's bytes. It stays out of the data package,
// beside the page, and its audio element fetches it only when it first
// plays, after the player's first key or touch: the mixer takes an audio
// element it finds under the file's name as the file, loaded. It comes in
// two encodings, and the element takes the first the browser says it can
// play, MP3 before Ogg: Safari on iOS plays no Ogg before 18.4, and on 18.4
// may say it can and then fail to load it. (The choice is the element's
// src, not source elements: the mixer rewinds the tune by setting its src
// again.)
EM_JS(void, offerTuneFromSite, (const char* path, const char* base), {
    var audio = new Audio();
    audio.preload = "none";
    var encodings = [["mp3", "audio/mpeg"], ["ogg", "audio/ogg; codecs=vorbis"]];
    var playable = encodings.find(function (encoding) { return audio.canPlayType(encoding[1]); });
    audio.src = UTF8ToString(base) + "." + (playable || encodings[0])[0];
    // Module's table in Emscripten 3.1.6, one of the library's own later on.
    var preloaded = typeof preloadedAudios != "undefined" ? preloadedAudios : Module["preloadedAudios"];
    preloaded[UTF8ToString(path)] = audio;
});

// Emscripten's mixer hears of the tune's end from the audio element's
// "ended" event, a moment after the element has stopped.
EM_JS(int, tuneEndUnhandled, (), {
    var audio = SDL.music.audio;
    return audio && audio.ended ? 1 : 0;
});

// A start of the tune that is cut short (by the mixer's rewind, or by the
// sound stopping at exit) rejects the promise play() returned; Emscripten
// does not look at it, so the browser would report it as an error.
EM_JS(void, quietTuneStarts, (int music), {
    var entry = SDL.audios[music];
    if (!entry || !entry.audio) return;
    entry.audio.play = function() {
        var started = HTMLMediaElement.prototype.play.call(this);
        if (started) started.catch(function() {});
        return started;
    };
});

// The levels the page plays in the last levels' places, each {cells, col,
// row} as the page has checked it: a level link's one (level-link.js,
// Module.linkedLevel) or up to fifteen of a collection (collection-play.js,
// Module.linkedLevels). None without a link.
EM_JS(int, linkedLevelCount, (), {
    var levels = Module["linkedLevels"] || (Module["linkedLevel"] ? [Module["linkedLevel"]] : []);
    return Math.min(levels.length, 15);
});
EM_JS(int, linkedCell, (int linked, int index), {
    return (Module["linkedLevels"] || [Module["linkedLevel"]])[linked].cells.charCodeAt(index) - 48;
});
EM_JS(int, linkedStart, (int linked, int row), {
    var level = (Module["linkedLevels"] || [Module["linkedLevel"]])[linked];
    return row ? level.row : level.col;
});

// Linked levels play in the last levels' places: their maps are written over
// those levels' files, and the game starts on the first of them from its
// start cell. R loads a file again, the game goes on to the next level as it
// does, and solving the last ends the game; the rules, drawing and sound
// stay the game's own.
void playLinkedLevels()
{
    constexpr int lastLevel = 15, columns = boardColumns, rows = boardRows;
    const int count = linkedLevelCount();
    if (count == 0) return;
    const int first = lastLevel - count + 1;
    for (int linked = 0; linked < count; ++linked) {
        char name[32];
        std::snprintf(name, sizeof name, "maps/map_%02d.dat", first + linked);
        std::ofstream map(name, std::ios::trunc);
        map << columns << '\n' << rows << '\n';
        for (int index = 0; index < columns * rows; ++index) map << linkedCell(linked, index) << '\n';
        map.close();
        if (!map) return;  // the fifteen levels play as they are
        setLevelStart(first + linked, linkedStart(linked, 0), linkedStart(linked, 1));
    }
    level = first;
}

// The game draws every frame whole, at every animation frame, though most
// frames show what the last one did. Each of Emscripten's tile copies is a
// canvas call, so a frame's copies are kept until it is presented, and made
// only when they differ from the last frame's: a still board costs nothing.
struct Blit {
    SDL_Surface* source;
    SDL_Rect from;
    SDL_Surface* target;
    SDL_Rect to;
    bool operator==(const Blit& other) const
    {
        const auto same = [](const SDL_Rect& a, const SDL_Rect& b) {
            return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
        };
        return source == other.source && target == other.target && same(from, other.from) && same(to, other.to);
    }
};
std::vector<Blit> frameBlits;
std::vector<Blit> shownBlits;

void drawFrame()
{
    if (frameBlits == shownBlits) {
        frameBlits.clear();
        return;
    }
    for (Blit& blit : frameBlits) {
        SDL_Rect to = blit.to;  // SDL clips the target rectangle in place
        SDL_UpperBlit(blit.source, &blit.from, blit.target, &to);
    }
    shownBlits.swap(frameBlits);
    frameBlits.clear();
}

// The board as the page reads it; the game keeps its cells in theMap.
std::int32_t viewCells[100 * 30];

void publishView()
{
    const int columns = theMap.getSizeX();
    const int rows = theMap.getSizeY();
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) viewCells[col + row * columns] = theMap.get(col, row);
    const KindSelection& selection = kindSelection();
    showView(viewCells, columns, rows, playerCol, playerRow, selection.open, selection.kind, selection.col,
             selection.row);
}

// Opening an AudioContext takes the browser's main thread for a long moment
// (it starts the audio device), and a page may not sound before the
// player's first key or touch anyway. Until then an offline context, which
// opens no device, stands in for it: the mixer decodes the cues with it, and
// the first key press, click or touch opens the real one (decoded sounds play
// in any context). Emscripten's mixer opens a context only when it has none.
EM_JS(void, openAudioOnFirstGesture, (), {
    var standIn = new OfflineAudioContext(2, 1, 22050);
    standIn.resume = function() { return Promise.resolve(); };  // the mixer's own resume on a key
    SDL.audioContext = standIn;
    var events = ["keydown", "mousedown", "touchend"];
    var open = function(event) {
        if (!event.isTrusted) return;  // keys made of touches come before the touch ends
        events.forEach(function(type) { window.removeEventListener(type, open, true); });
        SDL.audioContext = new AudioContext();
    };
    events.forEach(function(type) { window.addEventListener(type, open, true); });
});

// Emscripten's SDL listens for the page's unload, which browsers deprecate,
// only to run a main loop of Emscripten's own, which this game does not use;
// so that listener is never added.
EM_JS(void, keepUnloadListenerOut, (), {
    var add = window.addEventListener;
    window.addEventListener = function(type) {
        if (type !== "unload") return add.apply(this, arguments);
    };
});

// The game's start-up runs in one go on a desktop. In a page, one long task
// keeps the browser from answering the player, so the web layer hands it
// control between the steps of the start-up it sees: before the game starts,
// before the screen and the sound are opened, before the tile sheet and the
// tune are loaded, after each cue is, and before the first frame is drawn.
void yieldToBrowser() { waitForBrowser(0); }

}  // namespace

// Emscripten 3.1.6 ends nothing when main returns after the game has once
// given the browser control: the C runtime's exit is left undone, with its
// exit handlers and the "Map object deleted" line. So main's result goes to
// exit here, as a desktop's C runtime does with it.
int main(int argc, char** argv)
{
    keepUnloadListenerOut();
    openAudioOnFirstGesture();
    playLinkedLevels();
    yieldToBrowser();
    std::exit(zenkMain(argc, argv));
}

// A loop that never returns freezes the page: a frame is shown only when the
// browser gets control back. So the game gives it back at every frame it
// presents, and carries on where it was at the next animation frame.
int webFlip(SDL_Surface* screen)
{
    static bool firstFrame = true;
    if (firstFrame) yieldToBrowser();
    firstFrame = false;
    const bool kindSelectionOpen = kindSelection().open;
    // The board the selection ended on is about to be taken back: not shown.
    if (!kindSelectionOpen && undoWaiting()) {
        frameBlits.clear();
        return 0;
    }
    drawFrame();
    const int result = SDL_Flip(screen);
    publishView();
    countFrame();
    waitForBrowser(1);
    undoAfterBrowserTurn(kindSelectionOpen);
    return result;
}

// Emscripten's SDL_Quit writes a line of its own to standard output; the
// game's output must stay its own. What SDL_Quit does here is stop the sound.
void webQuit() { SDL_AudioQuit(); }

// No browser plays an XM module. The build renders the tune to MP3 and Ogg
// Vorbis beside the page, under the module's name, and the mixer finds the
// audio element under the name with ".ogg" for ".xm".
Mix_Music* webLoadMusic(const char* file)
{
    yieldToBrowser();
    std::string stem = file;
    const std::string module = ".xm";
    if (stem.size() > module.size() && stem.compare(stem.size() - module.size(), module.size(), module) == 0)
        stem.erase(stem.size() - module.size());
    const std::string name = stem + ".ogg";
    const std::string path = name[0] == '/' ? name : "/" + name;  // the game runs in /
    offerTuneFromSite(path.c_str(), stem.substr(stem.rfind('/') + 1).c_str());
    Mix_Music* music = Mix_LoadMUS(name.c_str());
    quietTuneStarts(static_cast<int>(reinterpret_cast<std::intptr_t>(music)));
    return music;
}

Mix_Chunk* webLoadWAV_RW(SDL_RWops* file, int freeFile)
{
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, freeFile);
    yieldToBrowser();
    return chunk;
}

SDL_Surface* webSetVideoMode(int width, int height, int bitsPerPixel, Uint32 flags)
{
    yieldToBrowser();
    return SDL_SetVideoMode(width, height, bitsPerPixel, flags);
}

int webOpenAudio(int frequency, Uint16 format, int channels, int chunkSize)
{
    yieldToBrowser();
    return Mix_OpenAudio(frequency, format, channels, chunkSize);
}

// Emscripten's Mix_PlayMusic fails inside on a null music, where SDL_mixer
// refuses it. A start before the page's first key press would be refused by
// the browser, so the tune waits for that press; and a start between the
// tune's end and the mixer hearing of it would be undone by the mixer, so it
// waits for that too. The game asks again every frame.
int webPlayMusic(Mix_Music* music, int loops)
{
    if (!music || !pageHasHadGesture() || tuneEndUnhandled()) return -1;
    return Mix_PlayMusic(music, loops);
}

int webUpperBlit(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to)
{
    if (!source || !target || !from || !to) return SDL_UpperBlit(source, from, target, to);
    frameBlits.push_back({source, *from, target, *to});
    return 0;
}

// SDL_mixer stops what a channel plays before it starts a new sound there;
// Emscripten's mixer lets both sound. Stopping it first keeps one cue at a
// time on the cue channel. A null chunk leaves the channel as it was.
int webPlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks)
{
    if (!chunk) return -1;
    Mix_HaltChannel(channel);
    return Mix_PlayChannelTimed(channel, chunk, loops, ticks);
}

// Emscripten's file streams carry a name and no read or seek functions, so
// the desktop's check of the sheet's header cannot read it; the browser
// decodes the picture itself and refuses a damaged one.
bool sheetHeaderFitsFile(SDL_RWops*)
{
    yieldToBrowser();
    return true;
}

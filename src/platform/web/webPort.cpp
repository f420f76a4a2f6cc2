// The browser's side of SDL (see webPort.h): the SDL calls whose Emscripten
// versions act differently from SDL 1.2 and SDL_mixer 1.2 on a desktop.

#include "webPort.h"

// Here the names mean SDL's own calls again.
#undef SDL_Flip
#undef SDL_Quit
#undef Mix_LoadMUS
#undef Mix_PlayMusic
#undef Mix_PlayChannelTimed
#undef Mix_PlayingMusic

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "driver/gameState.h"

int zenkMain(int argc, char** argv);  // the game's main, renamed for this build

namespace {

// The page counts the frames shown and notes when the first one was; its
// tests and benchmark read them.
EM_JS(void, countFrame, (), {
    Module["framesShown"] = (Module["framesShown"] || 0) + 1;
    if (Module["framesShown"] !== 1) return;
    Module["firstFrameTime"] = performance.now();
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});

// What the frame just shown holds, for the page's touch controls to read
// (touch.js): the board's cells row by row, the figure's cell, and whether
// the kind selection is open. The page never writes the game's state; it
// only presses keys.
EM_JS(void, showView, (const std::int32_t* cells, int columns, int rows, int col, int row, int choosing), {
    Module["gameView"] = {
        cells: Array.from(HEAP32.subarray(cells >> 2, (cells >> 2) + columns * rows)),
        columns: columns, rows: rows, col: col, row: row, choosing: choosing !== 0
    };
});

// Suspends the game (ASYNCIFY) until the browser is about to paint again.
// exit() ends a run by throwing past this callback; Emscripten's own
// handler takes that quietly, as the end it is, not as an error.
EM_JS(void, waitForNextFrame, (), {
    Asyncify.handleSleep(function(wakeUp) {
        requestAnimationFrame(function() {
            try {
                wakeUp();
            } catch (thrown) {
                handleException(thrown);
            }
        });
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
// element it finds under the file's name as the file, loaded.
EM_JS(void, offerTuneFromSite, (const char* path, const char* url), {
    var audio = new Audio();
    audio.preload = "none";
    audio.src = UTF8ToString(url);
    Module["preloadedAudios"][UTF8ToString(path)] = audio;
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

// Frames presented since the game last asked whether its tune plays. The
// main loop asks before every frame; the kind selection's loop of frames
// never does, so two frames in a row without the question are the selection.
int framesSinceTuneCheck = 0;

// The board as the page reads it; the game keeps its cells in theMap.
std::int32_t viewCells[100 * 30];

void publishView()
{
    const int columns = theMap.getSizeX();
    const int rows = theMap.getSizeY();
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) viewCells[col + row * columns] = theMap.get(col, row);
    showView(viewCells, columns, rows, playerCol, playerRow, framesSinceTuneCheck >= 2);
}

}  // namespace

// Emscripten 3.1.6 ends nothing when main returns after the game has once
// given the browser control: the C runtime's exit is left undone, with its
// exit handlers and the "Map object deleted" line. So main's result goes to
// exit here, as a desktop's C runtime does with it.
int main(int argc, char** argv) { std::exit(zenkMain(argc, argv)); }

// A loop that never returns freezes the page: a frame is shown only when the
// browser gets control back. So the game gives it back at every frame it
// presents, and carries on where it was at the next animation frame.
int webFlip(SDL_Surface* screen)
{
    const int result = SDL_Flip(screen);
    ++framesSinceTuneCheck;
    publishView();
    countFrame();
    waitForNextFrame();
    return result;
}

// Emscripten's SDL_Quit writes a line of its own to standard output; the
// game's output must stay its own. What SDL_Quit does here is stop the sound.
void webQuit() { SDL_AudioQuit(); }

// No browser plays an XM module. The build renders the tune to Ogg Vorbis
// beside it, under the same name with ".ogg" for ".xm".
Mix_Music* webLoadMusic(const char* file)
{
    std::string name = file;
    const std::string module = ".xm";
    if (name.size() > module.size() && name.compare(name.size() - module.size(), module.size(), module) == 0)
        name.replace(name.size() - module.size(), module.size(), ".ogg");
    const std::string path = name[0] == '/' ? name : "/" + name;  // the game runs in /
    offerTuneFromSite(path.c_str(), path.substr(path.rfind('/') + 1).c_str());
    Mix_Music* music = Mix_LoadMUS(name.c_str());
    quietTuneStarts(static_cast<int>(reinterpret_cast<std::intptr_t>(music)));
    return music;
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

int webPlayingMusic()
{
    framesSinceTuneCheck = 0;
    return Mix_PlayingMusic();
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
bool sheetHeaderFitsFile(SDL_RWops*) { return true; }

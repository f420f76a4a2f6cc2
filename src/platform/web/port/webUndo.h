#pragma once

// Undo and Redo on the page (webUndo.cpp): the web layer keeps the board as
// it stood before each step, and each board Undo took back, and puts one
// back when the page asks (game/undo.js). The game's rules and loops stay as
// they are; the web layer calls these at the top of each frame, as the game
// tells it (webEvents.cpp), and from the frames it presents (webPort.cpp).

// At the top of every frame of the main loop, before the keys are read: no
// step and no kind selection is under way there.
void undoAtMainLoopTop();

// Whether a frame about to be presented should be left out: an undo is
// waiting, and the board drawn is the one it takes back.
bool undoWaiting();

// In every frame presented, once the browser has handed control back, with
// whether that frame was the kind selection's.
void undoAfterBrowserTurn(bool kindSelectionOpen);

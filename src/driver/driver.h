#pragma once

#include <cstdint>

// Start-up, the frame loop and the keyboard.
void initSystem();
void setCaption();
void mainLoop();
void runFrame();    // one frame of the main loop
int handleInput();  // 1 when a quit was asked for
// Queues a quit event for a SIGINT or SIGTERM that has come since the last
// call; every loop that reads SDL's events calls it first.
void postSignalledQuit();

// The fifteen levels, played in order.
void loadLevel(std::int32_t levelNumber);
void checkLevelComplete();
void restartLevel();
// Gives a level another start cell. The browser's level links play a level
// of their own in the last level's place (src/platform/web/webPort.cpp).
void setLevelStart(std::int32_t levelNumber, std::int32_t col, std::int32_t row);

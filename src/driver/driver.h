#pragma once

#include <cstdint>

// Start-up, the frame loop and the keyboard.
void initSystem();
void setCaption();
void mainLoop();
void runFrame();    // one frame of the main loop
int handleInput();  // 1 when a quit was asked for

// The fifteen levels, played in order.
void loadLevel(std::int32_t levelNumber);
void checkLevelComplete();
void restartLevel();

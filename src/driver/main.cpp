/*
 * Brings up SDL first, loads assets and a level, then loops.
 */
#include "driver/driver.h"
#include "driver/gameState.h"
#include "present/present.h"

int main(int, char**)
{
    initSystem();
    setCaption();
    loadTiles();
    loadSounds();
    loadLevel(level);
    mainLoop();
    return 0;
}

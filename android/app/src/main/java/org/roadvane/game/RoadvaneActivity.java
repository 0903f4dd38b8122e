package org.roadvane.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's own, which owns the window, the GL surface, the input and the app's
 * lifecycle, and runs the game from libmain.so on a thread of its own.
 */
public class RoadvaneActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // SDL first, then the game, which SDL enters through SDL_main.
        return new String[] {"SDL2", "main"};
    }
}

#include <SDL.h>
#include <emscripten.h>

// What the page's script asks of the game and tells it.
extern "C" {

// The browser's back gesture or button: the phone's back key.
EMSCRIPTEN_KEEPALIVE void brickvolley_back() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = SDLK_AC_BACK;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&event);
}

}

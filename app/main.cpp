// The desktop game: a portrait window (or a headless run) of the whole app.
#include <iostream>

#include "app/GameApp.h"

int main(int argc, char** argv) { return game::RunGameApp(argc, argv, std::cout, std::cerr); }

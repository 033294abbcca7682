#include <cstdio>
#include "scene/GameInfo.h"

int main() { std::printf("%s\n", game::GameTitle()); return 0; }

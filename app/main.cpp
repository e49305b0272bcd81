// velkarune: the game in a real window, started with the game folder as working directory.
#include "app/program.h"

int main() { return RunGame() == 0 ? 0 : 255; }

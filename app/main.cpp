// SDL_main.h renames main() on the systems where SDL provides the real entry point (phones).
#include <SDL_main.h>

#include "app/app.h"

int main(int argc, char** argv) { return fellnest::run_app(fellnest::args_of(argc, argv), argc > 0 ? argv[0] : ""); }

// Compiled against the model library alone, which must not see the window's
// logic above it: this file must fail to compile (tests/CMakeLists.txt).
#include "ui/game_window.h"

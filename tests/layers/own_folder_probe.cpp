// The same library's own headers and those of the layer below it are found.
#include "model/board.h"
#include "platform/platform.h"

int LayerProbeCompiles() { return kobanu::TileCount; }

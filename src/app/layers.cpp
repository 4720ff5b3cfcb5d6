// The display switchboard's reset.
#include "app/layers.h"

#include <cstring>

void ResetDisplayLayers() {
    std::memset(&displayLayers, 0, sizeof displayLayers);
    displayLayers.layerTable = 1;
}

#pragma once
// Helpers shared by the catalogue scenes.
#include "gallery.h"

namespace gallery {

// Marks the first lessons of the catalogue completed once, so progress shows on every scene.
void seedProgress(Context& ctx);

} // namespace gallery

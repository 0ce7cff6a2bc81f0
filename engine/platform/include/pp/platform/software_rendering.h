// Whether an OpenGL renderer string names a software rasteriser: Mesa's
// llvmpipe or softpipe, or a renderer that calls itself software (such as
// Mesa's "Software Rasterizer"). Case does not matter.
#pragma once

#include <string_view>

namespace pp::platform {

bool IsSoftwareRenderer(std::string_view glRenderer);

}  // namespace pp::platform

// The software-rendering switch: two OpenGL library files beside the
// programs that carry a leading underscore while the switch is off. The
// settings dialog flips it; the game reads it before it makes its OpenGL
// context.
//
// The game binds "OpenGL32.dll" and "GLU32.dll" by name and a file of that
// name in its own folder wins over the system's, so renaming
// "_OpenGL32.dll"/"_GLU32.dll" to those names puts a bundled software
// renderer in charge. File names compare without regard to case, as on the
// file system the names come from.
#pragma once

#include <filesystem>

namespace pp::settings {

// True exactly when a file named "openGL32.dll" (any case) lies in `folder`.
bool SoftwareModeOn(const std::filesystem::path& folder);

// Whether switching on can take effect in `folder`: always where the names
// alone are the switch; on Windows only where the renderer itself lies there,
// as "OpenGL32.dll" or "_OpenGL32.dll" (any case). Without it the software
// mode stays off whatever the dialog asks.
bool SoftwareModeAvailable(const std::filesystem::path& folder);

// On: "_GLU32.dll" -> "GLU32.dll", then "_OpenGL32.dll" -> "OpenGL32.dll";
// off: the reverse renames, in the same order (GLU first). The renames act in
// `folder` (the program's own), whatever the current directory is. A rename
// whose source is missing or whose target name is taken is skipped silently.
// Where the names alone are the switch (Linux, whose game asks Mesa for its
// software rasteriser when "OpenGL32.dll" is there), switching on in a
// folder that holds neither name of a file creates it empty; on Windows an
// installation without the bundled renderer simply has nothing to switch.
void SetSoftwareMode(const std::filesystem::path& folder, bool on);

// Gives `to` the switch files of `from` (each under the name it has there,
// so in the same state) when `to` holds neither name of either file;
// otherwise `to` keeps its own switch and nothing is copied.
void CopySoftwareSwitch(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace pp::settings

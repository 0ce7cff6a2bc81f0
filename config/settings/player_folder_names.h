// The name of the game's own folder inside the player's folders: in the XDG
// folders and in AppData on Windows, each in the spelling usual there.
#pragma once

namespace pp::settings::detail {

inline constexpr const char* kXdgFolderName = "pattypanic";
inline constexpr const char* kAppDataFolderName = "PattyPanic";

}  // namespace pp::settings::detail

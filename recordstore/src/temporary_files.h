// The temporary files a save writes beside its target: their names, and
// the removal of those that a killed writer left behind.
//
// A save that is killed between creating its temporary file and renaming
// it (or removing it on failure) leaves "<file>.tmp-<pid>-<n>" behind, up to
// the size of the whole database. Each later Save or Load of that file
// removes the ones whose process no longer runs; a running process's file
// is its own business and stays.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pp::qs::detail {

// "<path>.tmp-<pid>-<n>", n counting the process's temporary files.
std::string TemporaryName(const std::string& path, unsigned long processId);

// The process id a temporary file's name carries, when `fileName` is one
// of `targetName`'s temporary files; nothing otherwise.
std::optional<unsigned long> WriterOfTemporaryFile(std::string_view fileName,
                                                   std::string_view targetName);

// Whether a process with that id runs (one implementation per system).
bool ProcessRunning(unsigned long processId);

// Removes the temporary files of `path` whose writer no longer runs. Quiet:
// a folder that cannot be read or a file that cannot be removed is left.
void RemoveStaleTemporaryFiles(const std::string& path);

}  // namespace pp::qs::detail

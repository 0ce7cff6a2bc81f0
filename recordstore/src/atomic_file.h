// Writing a file so that a failure part-way never destroys the old one: the
// bytes go to a temporary file in the same folder, which is flushed to disk
// and then renamed over the old file. Until Commit the old file is untouched;
// a writer destroyed without Commit removes its temporary file, and one
// killed before either is cleaned up by the next (temporary_files.h).
//
// One implementation per system: atomic_file_posix.cpp and
// atomic_file_win32.cpp. Paths are UTF-8 (quillstack/file_name.h).
#pragma once

#include <string>
#include <string_view>

namespace pp::qs::detail {

class TAtomicFile {
 public:
  // Creates the temporary file; raises TQSFailure when it cannot, or when
  // path names a file that is read-only or not a regular file.
  explicit TAtomicFile(std::string path);
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  void Write(std::string_view bytes);
  // Flushes the data to disk and renames the temporary file over path.
  void Commit();

 private:
  void RefuseReadOnlyTarget() const;
#ifndef _WIN32
  // The file the bytes replace: FPath, or the regular file a link names.
  std::string ResolveTarget() const;
#endif
  [[noreturn]] void Fail(const std::string& action) const;

  std::string FPath;
  std::string FTempPath;
#ifdef _WIN32
  void* FHandle = nullptr;  // a Win32 HANDLE; void* keeps <windows.h> out of this header
#else
  std::string FTarget;
  int FDescriptor = -1;
#endif
};

}  // namespace pp::qs::detail

/*
 * Makes and recognises the names of temporary files written beside a target, and deletes stale
 * ones. WriterOfTemporaryFile reverses TemporaryName's format. RemoveStaleTemporaryFiles scans the
 * target's folder, parses each name that way, and removes only regular files whose writer no
 * longer runs.
 */
#include "temporary_files.h"

#include <atomic>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "quillstack/file_name.h"

namespace pp::qs::detail {
namespace {

constexpr std::string_view kMark = ".tmp-";

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string TemporaryName(const std::string& path, unsigned long processId) {
  // Static and atomic, so concurrent saves within one process get distinct names.
  static std::atomic<unsigned> counter{0};
  return path + std::string(kMark) + std::to_string(processId) + "-" + std::to_string(counter++);
}

std::optional<unsigned long> WriterOfTemporaryFile(std::string_view fileName,
                                                   std::string_view targetName) {
  // For target "t.db", "t.db.tmp-12-3" yields 12; "t.db2.tmp-12-3" fails the mark check.
  if (!fileName.starts_with(targetName)) return std::nullopt;
  fileName.remove_prefix(targetName.size());
  if (!fileName.starts_with(kMark)) return std::nullopt;
  fileName.remove_prefix(kMark.size());
  const std::size_t dash = fileName.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pid = fileName.substr(0, dash);
  // Both parts must be non-empty digits, so "t.db.tmp-12-" yields nothing.
  if (!AllDigits(pid) || !AllDigits(fileName.substr(dash + 1))) return std::nullopt;
  unsigned long value = 0;
  // A pid too large for unsigned long means no match.
  if (std::from_chars(pid.data(), pid.data() + pid.size(), value).ec != std::errc()) return std::nullopt;
  return value;
}

void RemoveStaleTemporaryFiles(const std::string& path) {
  namespace fs = std::filesystem;
  // A save through a symbolic link writes beside the file it names.
  std::error_code resolving;
  fs::path target = fs::canonical(PathOfFileName(path), resolving);
  if (resolving) target = PathOfFileName(path);
  const std::string targetName = FileNameOfPath(target.filename());
  fs::path folder = target.parent_path();
  // A bare file name has no parent, so the current folder is scanned.
  if (folder.empty()) folder = ".";
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::optional<unsigned long> writer =
        WriterOfTemporaryFile(FileNameOfPath(it->path().filename()), targetName);
    std::error_code ignored;
    // symlink_status inspects the entry itself, so a symbolic link is never removed.
    if (writer && !ProcessRunning(*writer) &&
        it->symlink_status(ignored).type() == fs::file_type::regular)
      fs::remove(it->path(), ignored);
  }
}

}  // namespace pp::qs::detail

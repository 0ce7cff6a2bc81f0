// The record store's reports while the game reads one of its files: each
// is shown in the game's error box, preceded by the file's name, since the
// record store's own text ("<DATABASE>:Open:...") does not say which file
// it means. The reports are counted, so the reader can tell a file that
// loaded cleanly from one that did not. While no file is being read, a
// report still reaches the player in a box, without a name.
#pragma once

#include <string>

namespace pp::program {

class RecordStoreReports {
 public:
  explicit RecordStoreReports(std::string fileName);
  ~RecordStoreReports();
  RecordStoreReports(const RecordStoreReports&) = delete;
  RecordStoreReports& operator=(const RecordStoreReports&) = delete;

  int Count() const { return count_; }

  // The handler for the time between files: the box, with no name.
  static void InstallUnnamed();

 private:
  std::string fileName_;
  int count_ = 0;
};

}  // namespace pp::program

// databuilder OUTDIR [--contact-sheet FILE]
// Writes every asset of the game data file into OUTDIR.
#include <cstdio>
#include <exception>
#include <string>

#include "pp/databuilder/gamedata.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--contact-sheet")) {
    std::fprintf(stderr, "usage: %s OUTDIR [--contact-sheet FILE]\n", argv[0]);
    return 2;
  }
  try {
    pp::databuilder::WriteGameData(argv[1]);
    if (argc == 4) pp::databuilder::WriteContactSheet(argv[1], argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "databuilder: %s\n", e.what());
    return 1;
  }
  return 0;
}

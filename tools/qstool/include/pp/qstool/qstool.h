// qstool: reads and writes Quillstack files, for players who mod the game
// and for our own tests.
//
//   qstool list FILE              tables, fields (name, type, width), record counts
//   qstool dump FILE [--json]     every record's values; raw data as size and SHA-256
//   qstool unpack FILE DIR        the assets of a data file, inflated, into DIR
//   qstool pack DIR FILE          a data file from the files in DIR
//
// Every command raises ToolError with a message for the user on bad input.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>

#include "quillstack/quillstack.h"

namespace pp::qstool {

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void List(const std::string& file, std::ostream& out);
void Dump(const std::string& file, bool json, std::ostream& out);
void Unpack(const std::string& file, const std::string& dir, std::ostream& out);
void Pack(const std::string& dir, const std::string& file, std::ostream& out);

// Loads a database or table file; any report of the record store is an error.
std::unique_ptr<qs::TQuillstack> LoadOrFail(const std::string& file);

// The extension an asset's content shows (".3ds", ".bmp", ".png", ".wav",
// ".mod", ".xm"), or "" when it shows none of them.
std::string ExtensionFor(std::span<const std::uint8_t> bytes);

std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace pp::qstool

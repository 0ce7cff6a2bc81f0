// The record store's fixed report texts, in one table. A report reaches the
// caller as "<table or <DATABASE>>:<section>:<text>" through OnError, the
// message box and LastError.
//
// Their spelling ("Unknow", "alredy", "founded", the section
// "SetFieldRawDdata") is part of the interface that files and callers see:
// programs compare these texts and users have read them for years, so they
// stay exactly as they are; correcting one is a change of interface.
#pragma once

#include <string>

namespace pp::qs::detail {

inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Stands for the table's name in a report that belongs to no table.
inline constexpr const char* kDatabaseReportName = "<DATABASE>";

// The component's reports.
inline constexpr const char* kNoNameGiven = "No name given";
inline constexpr const char* kFileNotFound = "Given file not found";
inline constexpr const char* kNotADatabaseOrTableFile = "Given file is not a quillstack database or table file";

// A table's reports about its file.
inline constexpr const char* kMemStreamNotReady = "memStream not ready";
inline constexpr const char* kNotATableFile = "Given file is not a quillstack table file";
inline constexpr const char* kWrongPassCode = "Wrong PassCode";

// A table's reports about fields and records.
inline constexpr const char* kFieldSeparatorFound = "Field separator founded on given value";
inline constexpr const char* kInvalidSelection = "Invalid FSelection structure";
inline constexpr const char* kFieldDuplicated = "Field duplicated on params";
// The section under which SetFieldRawData reports an unknown field name.
inline constexpr const char* kSetFieldRawDataUnknownSection = "SetFieldRawDdata";

inline std::string NameAlreadyUsed(const std::string& name) { return "Name " + Quoted(name) + " alredy used"; }
inline std::string UnknowField(const std::string& name) { return "Unknow field " + Quoted(name); }
inline std::string MustBeRawData(const std::string& name) { return "Must be RawData type for field " + Quoted(name); }
inline std::string IncompatibleValue(const std::string& name) {
  return "Incompatible association field/value for field " + Quoted(name);
}
// Load and Save refuse what is not a file on disk (a device, a pipe, a
// link to either).
inline std::string NotARegularFile(const std::string& path) { return path + " is not a regular file"; }
// A failure raised inside a public operation, reported by RunOperation.
inline std::string UnknowError(const std::string& text) { return "Unknow Error - " + Quoted(text); }

}  // namespace pp::qs::detail

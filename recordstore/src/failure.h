// Failures raised inside record-store operations. Every public operation
// catches what is raised inside it and reports it as
// "Unknow Error - " + the failure's text in double quotes.
#pragma once

#include <stdexcept>
#include <string>

namespace pp::qs::detail {

class TQSFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

inline std::string UnknowError(const std::string& text) { return "Unknow Error - " + Quoted(text); }

}  // namespace pp::qs::detail

// Failures raised inside record-store operations. Every public operation
// catches what is raised inside it and reports it as an "Unknow Error"
// (report_texts.h) with the failure's text in double quotes.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "report_texts.h"

namespace pp::qs::detail {

class TQSFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs body as one public operation of a table or component: the outermost
// operation clears lastError (one operation may call others), and a failure
// raised inside is handed to report as an "Unknow Error" message.
inline void RunOperation(int& depth, std::string& lastError, const std::function<void()>& body,
                         const std::function<void(const std::string& msg)>& report) {
  if (depth++ == 0) lastError.clear();
  struct TDepth {
    int& depth;
    ~TDepth() { --depth; }
  } leave{depth};  // also when a handler throws out of a report
  try {
    body();
  } catch (const std::exception& failure) {
    report(UnknowError(failure.what()));
  } catch (...) {
    report(UnknowError("unknown failure"));
  }
}

}  // namespace pp::qs::detail

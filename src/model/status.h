// The outcome of a step that can fail, carried from the core to the shell: success, or what
// failed (the command line, or one of the run's two streams), why, and the input line it is
// about (0 for none). The core never prints; the shell alone turns a failed Status into its
// message.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace lossless {

class Status {
 public:
  enum class Subject { kCommandLine, kInput, kOutput };

  Status() = default;  // success
  static Status inputError(std::string reason, int64_t lineNumber = 0) {
    return Status(Subject::kInput, std::move(reason), lineNumber);
  }
  static Status outputError(std::string reason) {
    return Status(Subject::kOutput, std::move(reason), 0);
  }
  static Status usageError(std::string reason) {
    return Status(Subject::kCommandLine, std::move(reason), 0);
  }
  // The outcome of system calls by the errno value they left: ok for 0.
  static Status fromErrno(Subject subject, int error) {
    return error == 0 ? Status() : Status(subject, std::strerror(error), 0);
  }

  bool ok() const { return !failed_; }
  Subject subject() const { return subject_; }
  const std::string& reason() const { return reason_; }
  int64_t lineNumber() const { return lineNumber_; }
  // "LINE: reason" when the failure is about one line, else the reason.
  std::string toString() const {
    return lineNumber_ > 0 ? std::to_string(lineNumber_) + ": " + reason_ : reason_;
  }

 private:
  Status(Subject subject, std::string reason, int64_t lineNumber)
      : failed_(true), subject_(subject), reason_(std::move(reason)), lineNumber_(lineNumber) {}

  bool failed_ = false;
  Subject subject_ = Subject::kInput;
  std::string reason_;
  int64_t lineNumber_ = 0;
};

}  // namespace lossless

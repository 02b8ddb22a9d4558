// The output file written by a thread of its own, so that reading and parsing the input go on
// while the file system takes each line. Lines reach the file in the order given, each by one
// write of its own as OutputFile makes it; messages queued between them reach their descriptor
// in the same order. Once a write fails, nothing queued after it is written or printed, as if
// the run had stopped at that line. Where no thread can be started, everything is done at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "driver/output_file.h"

namespace lossless {

class LineWriter : public LineSink {
 public:
  explicit LineWriter(OutputFile& output, bool threaded = true);
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  // Writes everything still queued, so a run ended by an exception leaves the same file.
  ~LineWriter() override;

  // Queues the line; false once an earlier write is known to have failed.
  bool writeLine(std::string_view line) override;
  bool waitWritten() override;
  // Waits for everything queued, then gives the output file's status.
  Status writeStatus() const override;
  // Queues bytes for another descriptor (a message for standard error), unless a write failed.
  void writeMessage(int fd, std::string_view message);
  // Passes on what is queued without waiting for a batch to fill: the input is about to wait.
  void handOver();
  // Passes on what is queued without waiting even for the thread to take the last batch:
  // nothing more is read, so nothing more can pile up behind it.
  void startWriting() override;
  // Waits for everything queued, then closes the output file.
  bool close();

 private:
  struct Entry {
    int fd;      // kOutputFile or a descriptor
    size_t end;  // where the entry's bytes end in the batch
  };
  struct Batch {
    std::string bytes;  // the entries back to back, each line with its LF
    std::vector<Entry> entries;
    // Adds a line (fd kOutputFile) or a message.
    void add(int fd, std::string_view entry);
    void clear();
    // Takes every entry of `later` after its own, leaving `later` empty.
    void append(Batch& later);
  };
  static constexpr int kOutputFile = -1;

  void queue(int fd, std::string_view bytes);
  void writeBatch(const Batch& batch);
  void waitIdle() const;
  void run();

  OutputFile& output_;
  Batch filling_;  // the run's side
  Batch handed_;   // passed on, not yet taken
  Batch working_;  // the thread's side
  bool busy_ = false;
  bool stopping_ = false;
  std::atomic<bool> failed_{false};
  std::atomic<bool> waiting_{false};  // the thread has nothing to write
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::thread thread_;
};

}  // namespace lossless

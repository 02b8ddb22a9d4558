// The output file written by a thread of its own, so that reading and parsing the input go on
// while the file system takes each line. Lines reach the file in the order given, each by one
// write of its own as OutputFile makes it. Messages queued between them reach their descriptor
// in the same order, each once the lines queued before it are in the file: those queued with a
// batch of lines leave after all of its lines, a run of them to one descriptor by one write as
// far as it lands whole (on a pipe, PIPE_BUF bytes), so that many lines' messages cost one
// system call rather than one each. Once a line's write fails, nothing queued after that line
// is written or printed, as if the run had stopped there, and every message queued before it
// still is. Where no thread can be started, everything is done at once.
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
  // Bytes queued for another descriptor than the output file: [begin, end) of the batch's
  // message bytes, queued once `after` bytes of its lines were.
  struct Message {
    int fd;
    size_t after;
    size_t begin;
    size_t end;
  };
  struct Batch {
    // The lines, each with its LF. A line holds no LF of its own, as it comes from the input
    // cut at them, so the LFs tell the lines apart.
    std::string lines;
    // The messages back to back, apart from the lines, so that those of many lines leave in
    // one write.
    std::string messageBytes;
    std::vector<Message> messages;
    // A line too long for a batch, written after everything else, from where its caller holds
    // it until it is written.
    std::string_view longLine;
    bool empty() const { return lines.empty() && messages.empty() && longLine.empty(); }
    size_t size() const { return lines.size() + messageBytes.size(); }
    void makeMessageRoom(size_t count);
    void addLine(std::string_view line);
    void addMessage(int fd, std::string_view message);
    void clear();
    // Takes everything of `later` after its own, leaving `later` empty.
    void append(Batch& later);
  };
  void queued();
  void writeBatch(const Batch& batch);
  // Writes the batch's lines, each by a write of its own, up to the first that fails; returns
  // the bytes of those written.
  size_t writeLines(const Batch& batch);
  // Writes the messages queued once no more than `written` bytes of the lines were, those of
  // one descriptor in a row by one write, as far as it lands whole among other processes'.
  void writeMessages(const Batch& batch, size_t written);
  // The most bytes that one write to `fd` lands whole, found anew only when the descriptor
  // changes, and without allocating: the thread has nowhere to report a failure to.
  size_t wholeWriteBytes(int fd);
  void waitIdle() const;
  void run();

  OutputFile& output_;
  Batch filling_;  // the run's side
  Batch handed_;   // passed on, not yet taken
  Batch working_;  // the thread's side
  // The descriptor last written a message and wholeWriteBytes of it, the writing side's alone.
  int wholeWriteFd_ = -1;
  size_t wholeWriteBytes_ = 0;
  bool busy_ = false;
  bool stopping_ = false;
  std::atomic<bool> failed_{false};
  std::atomic<bool> waiting_{false};  // the thread has nothing to write
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::thread thread_;
};

}  // namespace lossless

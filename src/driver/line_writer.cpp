#include "driver/line_writer.h"

#include <algorithm>
#include <system_error>

namespace lossless {
namespace {

// A batch is passed on at this size: a hand-over costs a wake-up of the other thread, so it
// is made once for many lines, and while the input is read the file lags it by three batches
// at most.
constexpr size_t kBatchBytes = 1 << 16;
// While the thread waits for lines, a batch goes as soon as it holds this much: the file
// system's time is the run's, and a thread left waiting for a full batch wastes it.
constexpr size_t kWaitingBatchBytes = 1 << 12;

}  // namespace

void LineWriter::Batch::clear() {
  // A batch that a long line grew gives its memory back, or three of them would keep it.
  if (bytes.capacity() > 2 * kBatchBytes) {
    std::string().swap(bytes);
  } else {
    bytes.clear();
  }
  entries.clear();
}

void LineWriter::Batch::add(int fd, std::string_view entry) {
  // Room first: out of memory, the batch is left as it was, every entry still whole.
  if (entries.size() == entries.capacity()) {
    entries.reserve(std::max<size_t>(64, 2 * entries.size()));
  }
  bool isLine = fd == kOutputFile;
  size_t size = bytes.size() + entry.size() + (isLine ? 1 : 0);
  if (size > bytes.capacity()) bytes.reserve(std::max(size, 2 * bytes.capacity()));
  bytes.append(entry);
  // A line gets its LF here, where it is copied anyway, rather than in a copy of its own.
  if (isLine) bytes.push_back('\n');
  entries.push_back({fd, bytes.size()});
}

void LineWriter::Batch::append(Batch& later) {
  if (entries.empty()) {
    std::swap(*this, later);
    return;
  }
  // Room first, so that out of memory the batch is left as it was.
  entries.reserve(entries.size() + later.entries.size());
  size_t base = bytes.size();
  bytes.append(later.bytes);
  for (const Entry& entry : later.entries) entries.push_back({entry.fd, base + entry.end});
  later.clear();
}

LineWriter::LineWriter(OutputFile& output, bool threaded) : output_(output) {
  if (!threaded) return;
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No thread to be had: every line is written as it comes.
  }
}

LineWriter::~LineWriter() {
  handOver();
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool LineWriter::writeLine(std::string_view line) {
  if (failed_.load()) return false;
  queue(kOutputFile, line);
  return !failed_.load();
}

void LineWriter::writeMessage(int fd, std::string_view message) {
  if (!failed_.load()) queue(fd, message);
}

void LineWriter::queue(int fd, std::string_view bytes) {
  // A long line waits for the lines before it, the last long one among them, to be written:
  // one copy at most is held, and it is written while the next line is read.
  bool isLong = bytes.size() > kBatchBytes;
  if (isLong) waitIdle();
  filling_.add(fd, bytes);
  size_t queued = filling_.bytes.size();
  if (!thread_.joinable() || queued >= kBatchBytes ||
      (queued >= kWaitingBatchBytes && waiting_.load(std::memory_order_relaxed))) {
    handOver();
  }
}

void LineWriter::handOver() {
  if (filling_.entries.empty()) return;
  if (!thread_.joinable()) {
    writeBatch(filling_);
    filling_.clear();
    return;
  }
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return handed_.entries.empty(); });
    std::swap(handed_, filling_);
  }
  changed_.notify_all();
}

void LineWriter::startWriting() {
  if (filling_.entries.empty() || !thread_.joinable()) return handOver();
  {
    std::lock_guard lock(mutex_);
    handed_.append(filling_);
  }
  changed_.notify_all();
}

bool LineWriter::waitWritten() {
  handOver();
  waitIdle();
  return !failed_.load();
}

void LineWriter::waitIdle() const {
  if (!thread_.joinable()) return;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return handed_.entries.empty() && !busy_; });
}

Status LineWriter::writeStatus() const {
  waitIdle();
  return output_.writeStatus();
}

bool LineWriter::close() { return waitWritten() && output_.close(); }

void LineWriter::writeBatch(const Batch& batch) {
  size_t begin = 0;
  for (const Entry& entry : batch.entries) {
    if (failed_.load()) return;
    std::string_view bytes(batch.bytes.data() + begin, entry.end - begin);
    begin = entry.end;
    if (entry.fd != kOutputFile) {
      writeAll(entry.fd, bytes);
    } else if (!output_.writeEndedLine(bytes)) {
      failed_.store(true);
    }
  }
}

void LineWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    waiting_.store(true, std::memory_order_relaxed);
    changed_.wait(lock, [this] { return !handed_.entries.empty() || stopping_; });
    waiting_.store(false, std::memory_order_relaxed);
    if (handed_.entries.empty()) return;
    std::swap(handed_, working_);
    busy_ = true;
    lock.unlock();
    changed_.notify_all();
    writeBatch(working_);
    working_.clear();
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace lossless

#include "driver/line_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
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
// A batch's bytes are given room for any batch shorter than kBatchBytes at once, so that they
// are never moved as they grow: untouched, the room costs no memory.
constexpr size_t kBatchRoom = 2 * kBatchBytes;

// Room first: out of memory, the bytes are left as they were, every line and message still
// whole.
void makeRoom(std::string& bytes, size_t count) {
  size_t size = bytes.size() + count;
  if (size > bytes.capacity()) bytes.reserve(std::max({size, 2 * bytes.capacity(), kBatchRoom}));
}

// A batch that a long message grew gives its memory back, or three of them would keep it.
void clearBytes(std::string& bytes) {
  if (bytes.capacity() > kBatchRoom) {
    std::string().swap(bytes);
  } else {
    bytes.clear();
  }
}

}  // namespace

void LineWriter::Batch::clear() {
  clearBytes(lines);
  clearBytes(messageBytes);
  messages.clear();
  longLine = {};
}

// Room first for the list of messages too, for the same reason; growing by doubling keeps many
// messages from being copied again at each one.
void LineWriter::Batch::makeMessageRoom(size_t count) {
  size_t size = messages.size() + count;
  if (size > messages.capacity()) messages.reserve(std::max(size, 2 * messages.capacity()));
}

void LineWriter::Batch::addLine(std::string_view line) {
  makeRoom(lines, line.size() + 1);
  lines.append(line);
  // A line gets its LF here, where it is copied anyway, rather than in a copy of its own.
  lines.push_back('\n');
}

void LineWriter::Batch::addMessage(int fd, std::string_view message) {
  makeMessageRoom(1);
  makeRoom(messageBytes, message.size());
  size_t begin = messageBytes.size();
  messages.push_back({fd, lines.size(), begin, begin + message.size()});
  messageBytes.append(message);
}

void LineWriter::Batch::append(Batch& later) {
  if (empty()) {
    std::swap(*this, later);
    return;
  }
  // Room first, so that out of memory the batch is left as it was.
  makeMessageRoom(later.messages.size());
  makeRoom(lines, later.lines.size());
  makeRoom(messageBytes, later.messageBytes.size());
  size_t linesBase = lines.size(), messagesBase = messageBytes.size();
  lines.append(later.lines);
  messageBytes.append(later.messageBytes);
  for (const Message& message : later.messages) {
    messages.push_back({message.fd, linesBase + message.after, messagesBase + message.begin,
                        messagesBase + message.end});
  }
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
  if (line.size() > kBatchBytes) {
    // Written from the caller's own bytes, after the lines before it, and waited for: a copy
    // would hold as much memory again as the line, up to the line limit.
    filling_.longLine = line;
    handOver();
    waitIdle();
  } else {
    filling_.addLine(line);
    queued();
  }
  return !failed_.load();
}

void LineWriter::writeMessage(int fd, std::string_view message) {
  if (failed_.load()) return;
  filling_.addMessage(fd, message);
  queued();
}

void LineWriter::queued() {
  size_t queued = filling_.size();
  if (!thread_.joinable() || queued >= kBatchBytes ||
      (queued >= kWaitingBatchBytes && waiting_.load(std::memory_order_relaxed))) {
    handOver();
  }
}

void LineWriter::handOver() {
  if (filling_.empty()) return;
  if (!thread_.joinable()) {
    writeBatch(filling_);
    filling_.clear();
    return;
  }
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return handed_.empty(); });
    std::swap(handed_, filling_);
  }
  changed_.notify_all();
}

void LineWriter::startWriting() {
  if (filling_.empty() || !thread_.joinable()) return handOver();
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
  changed_.wait(lock, [this] { return handed_.empty() && !busy_; });
}

Status LineWriter::writeStatus() const {
  waitIdle();
  return output_.writeStatus();
}

bool LineWriter::close() { return waitWritten() && output_.close(); }

void LineWriter::writeBatch(const Batch& batch) {
  if (failed_.load()) return;
  size_t written = writeLines(batch);
  if (written == batch.lines.size() && !batch.longLine.empty() &&
      !output_.writeLine(batch.longLine)) {
    failed_.store(true);
  }
  writeMessages(batch, written);
}

size_t LineWriter::writeLines(const Batch& batch) {
  const char* bytes = batch.lines.data();
  size_t begin = 0, end = batch.lines.size();
  while (begin < end) {
    const void* lf = std::memchr(bytes + begin, '\n', end - begin);
    size_t next = static_cast<size_t>(static_cast<const char*>(lf) - bytes) + 1;
    if (!output_.writeEndedLine(std::string_view(bytes + begin, next - begin))) {
      failed_.store(true);
      break;
    }
    begin = next;
  }
  return begin;
}

void LineWriter::writeMessages(const Batch& batch, size_t written) {
  const std::vector<Message>& messages = batch.messages;
  size_t count = 0;
  while (count < messages.size() && messages[count].after <= written) ++count;
  for (size_t first = 0, last = 0; first < count; first = last) {
    int fd = messages[first].fd;
    size_t begin = messages[first].begin, most = wholeWriteBytes(fd);
    // A message longer than a whole write can be still goes in one.
    do {
      ++last;
    } while (last < count && messages[last].fd == fd && messages[last].end - begin <= most);
    writeAll(fd,
             std::string_view(batch.messageBytes).substr(begin, messages[last - 1].end - begin));
  }
}

size_t LineWriter::wholeWriteBytes(int fd) {
  if (fd == wholeWriteFd_) return wholeWriteBytes_;
  // A pipe or socket lands a write of PIPE_BUF bytes at most whole among other writers' (a
  // standard error shared by runs: "2>&1 |"); a file or a terminal takes any write whole.
  struct stat status {};
  bool shared = ::fstat(fd, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
  wholeWriteFd_ = fd;
  wholeWriteBytes_ = shared ? size_t{PIPE_BUF} : SIZE_MAX;
  return wholeWriteBytes_;
}

void LineWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    waiting_.store(true, std::memory_order_relaxed);
    changed_.wait(lock, [this] { return !handed_.empty() || stopping_; });
    waiting_.store(false, std::memory_order_relaxed);
    if (handed_.empty()) return;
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

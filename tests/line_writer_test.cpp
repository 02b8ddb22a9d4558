// The output file written from a thread of its own: everything queued lands in order, nothing
// queued after a failed write lands at all while everything before it does, and a writer
// dropped mid-run still writes what it was given; in both modes, with the thread and without
// one.
#include "driver/line_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "scratch_directory.h"

namespace lossless {
namespace {

// Messages go to a pipe, read back once the writer is done.
class MessagePipe {
 public:
  MessagePipe() { EXPECT_EQ(::pipe(ends_), 0); }
  ~MessagePipe() {
    for (int end : ends_) ::close(end);
  }
  int in() const { return ends_[1]; }
  std::string read() {
    ::close(ends_[1]);
    ends_[1] = -1;
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(ends_[0], buffer, sizeof buffer)) > 0;)
      text.append(buffer, got);
    return text;
  }

 private:
  int ends_[2] = {-1, -1};
};

class LineWriterTest : public ScratchDirectory {
 protected:
  static void open(OutputFile& output, const std::string& path) {
    struct stat other {};
    ASSERT_EQ(output.open(path, other), OutputOpening::kOpened) << path;
  }
  std::string path(bool threaded) const { return (dir_ / (threaded ? "t" : "u")).string(); }
};

static const bool kModes[] = {true, false};

// Also with lines started on their way as they come: while the thread still writes earlier
// ones, they join the batch it has yet to take, behind what that batch holds. Lines too long
// for a batch, written from the caller's bytes, keep their place too.
TEST_F(LineWriterTest, LinesAndMessagesLandInOrderAcrossManyBatches) {
  for (bool threaded : kModes) {
    for (bool startEarly : {false, true}) {
      SCOPED_TRACE(std::string(threaded ? "threaded" : "unthreaded") +
                   (startEarly ? ", started early" : ""));
      OutputFile output;
      open(output, path(threaded));
      MessagePipe messages;
      std::string expected, expectedMessages;
      {
        LineWriter writer(output, threaded);
        for (int i = 0; i < 30000; ++i) {
          std::string line = (i % 7000 == 3 ? std::string(100000, 'x') : "line ") +
                             std::to_string(i);
          ASSERT_TRUE(writer.writeLine(line));
          expected += line + "\n";
          if (i % 1000 == 0) {
            writer.writeMessage(messages.in(), std::to_string(i) + ";");
            expectedMessages += std::to_string(i) + ";";
          }
          if (startEarly && i % 3 == 0) writer.startWriting();
        }
        EXPECT_TRUE(writer.waitWritten());
        EXPECT_EQ(readFile(path(threaded)), expected);
        ASSERT_TRUE(writer.writeLine("last"));
        EXPECT_TRUE(writer.close());
      }
      EXPECT_EQ(readFile(path(threaded)), expected + "last\n");
      EXPECT_EQ(messages.read(), expectedMessages);
    }
  }
}

TEST_F(LineWriterTest, NothingQueuedAfterAFailedWriteLands) {
  for (bool threaded : kModes) {
    OutputFile output;
    open(output, "/dev/full");
    MessagePipe messages;
    LineWriter writer(output, threaded);
    writer.writeMessage(messages.in(), "before;");
    writer.writeLine("refused");
    writer.writeMessage(messages.in(), "after;");
    EXPECT_FALSE(writer.waitWritten()) << threaded;
    EXPECT_FALSE(writer.writeLine("later")) << threaded;
    EXPECT_EQ(writer.writeStatus().reason(), "No space left on device") << threaded;
    EXPECT_EQ(messages.read(), "before;") << threaded;
  }
}

// The messages of a batch leave after its lines; a line that fails part way through the batch
// still lets out those queued before it, and only those.
TEST_F(LineWriterTest, FailedLineInABatchKeepsTheMessagesBeforeIt) {
  struct rlimit limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  struct rlimit small = limit;
  small.rlim_cur = 10;
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  for (bool threaded : kModes) {
    SCOPED_TRACE(threaded ? "threaded" : "unthreaded");
    OutputFile output;
    open(output, path(threaded));
    MessagePipe messages;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    {
      LineWriter writer(output, threaded);
      writer.writeLine("first");
      writer.writeMessage(messages.in(), "1;");
      writer.writeLine("second");
      writer.writeMessage(messages.in(), "2;");
      writer.writeLine("third");
      EXPECT_FALSE(writer.waitWritten());
      EXPECT_EQ(writer.writeStatus().reason(), "File too large");
    }
    ::setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(readFile(path(threaded)), "first\n");
    EXPECT_EQ(messages.read(), "1;");
  }
  std::signal(SIGXFSZ, previous);
}

TEST_F(LineWriterTest, DroppedWriterStillWritesWhatItWasGiven) {
  for (bool threaded : kModes) {
    OutputFile output;
    open(output, path(threaded));
    {
      LineWriter writer(output, threaded);
      writer.writeLine("one");
      writer.writeLine("two");
    }
    EXPECT_EQ(readFile(path(threaded)), "one\ntwo\n") << threaded;
  }
}

}  // namespace
}  // namespace lossless

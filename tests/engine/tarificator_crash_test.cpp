// A load killed at random points (SIGKILL) while it appends: the working file keeps every record
// written before, holds only whole records of the interrupted load (or a cut-short last one that the
// next start reports), and the next load goes on from there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "tarificator_fixture.h"

namespace zunda {
namespace {

using test::ateusLine;

class EngineCrash : public test::EngineFixture {};

// The input line a stored record came from (its number carries the line's index).
int lineIndex(const TPhoneX& r) { return std::stoi(r.number().substr(2)); }

TEST_F(EngineCrash, KilledWhileAppendingKeepsEveryWholeRecord) {
  install();
  (void)TzuDM2002::shared();  // parsed once here, not in every child
  constexpr int kLines = 20000;
  std::vector<std::string> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i)
    lines.push_back(ateusLine(i % 2 ? "20" : "21", "4", "54" + padLeft(std::to_string(i), 7, '0'), 10 + i % 500));
  fs::path in = input("big.zu", lines);
  const fs::path tf = files->FileOfKind("tf");

  std::mt19937 rng(7);
  int torn = 0, reported = 0;
  std::string kept;  // the whole records before the round
  for (int round = 0; round < 12; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      TTarificator e(*files);
      e.LoadingMode = TLoadingMode::lmFileUpdateOnly;
      bool started = e.InternalExchangeInit();
      char go = 1;
      if (::write(ready[1], &go, 1) != 1 || !started) ::_exit(2);
      int count = 0;
      e.LoadFromData(in.string(), count, false);
      ::_exit(0);
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1);
    ::close(ready[0]);
    ::usleep(std::uniform_int_distribution<unsigned>(0, 40000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    std::string bytes = readFileBytes(tf).value_or("");
    if (bytes.size() % TPhoneX::kSize) ++torn;
    ASSERT_EQ(bytes.substr(0, kept.size()), kept) << "round " << round << ": a stored record changed";
    // The records of this round are the input's first lines, in order.
    std::size_t whole = bytes.size() / TPhoneX::kSize;
    int expected = 0;
    for (std::size_t i = kept.size() / TPhoneX::kSize; i < whole; ++i) {
      TPhoneX r = TPhoneX::fromBytes(std::string_view(bytes).substr(i * TPhoneX::kSize, TPhoneX::kSize));
      ASSERT_EQ(lineIndex(r), expected++) << "round " << round << ", record " << i;
      ASSERT_EQ(r.duration(), 10 + (expected - 1) % 500);
    }

    // The next start reports a cut-short record; the next load cuts it off before appending.
    TTarificator next(*files);
    next.OnTornTail = [&](const std::string&, std::uint64_t, std::int64_t) { ++reported; };
    ASSERT_TRUE(next.InternalExchangeInit());
    kept = bytes.substr(0, whole * TPhoneX::kSize);
  }
  EXPECT_EQ(reported, torn);

  // A load that is not interrupted appends the whole file after what the killed ones left.
  TTarificator last(*files);
  last.LoadingMode = TLoadingMode::lmFileUpdateOnly;
  ASSERT_TRUE(last.InternalExchangeInit());
  int count = 0;
  ASSERT_TRUE(last.LoadFromData(in.string(), count, false));
  std::string bytes = readFileBytes(tf).value_or("");
  ASSERT_EQ(bytes.size(), kept.size() + kLines * TPhoneX::kSize);
  EXPECT_EQ(bytes.substr(0, kept.size()), kept);
  EXPECT_EQ(lineIndex(TPhoneX::fromBytes(std::string_view(bytes).substr(kept.size(), TPhoneX::kSize))), 0);
}

}  // namespace
}  // namespace zunda

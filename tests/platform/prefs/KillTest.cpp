/*
 * Kills a writing process again and again and checks that the store kept what it had confirmed.
 * The child writes three keys in a loop and reports each write through a pipe; the parent reads
 * some reports, kills the child, drains the pipe and compares the reopened store with the highest
 * values reported.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/WriteAck.h"
#include "tests/platform/prefs/TempFolder.h"

namespace engine {
namespace {

// Runs in the child and leaves through _exit, so the forked copy does not run the parent's exit
// handlers. A report goes out only after its write has returned.
[[noreturn]] void Writer(const std::filesystem::path& dir, int fd) {
  try {
    auto store = PreferenceStore::Open(dir);
    auto send = [fd](char key, int value) {
      if (!SendAck(fd, {key, value})) _exit(4);
    };
    for (int seq = store->GetInt("seq") + 1;; ++seq) {
      store->SetInt("seq", seq);
      send('s', seq);
      send('t', store->AddInt("total", 1));
      store->SetString("text", std::to_string(seq));
      send('x', seq);
    }
  } catch (...) {
    _exit(3);
  }
}

struct Reported {
  int seq = 0;
  int total = 0;
  int text = 0;

  // 's' for "seq", 't' for "total", 'x' for "text".
  void Take(const WriteAck& report) {
    (report.key == 's' ? seq : report.key == 't' ? total : text) = report.value;
  }
};

// A writer killed at a random moment, again and again on one folder: every write it
// was told had returned must be there on the next open, and nothing is set aside.
TEST(KillTest, EveryReportedWriteSurvivesSigkill) {
  TempFolder folder;
  LogCapture log;
  std::mt19937 random(20240611);
  Reported reported;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      Writer(folder.Path(), fds[1]);
    }
    ::close(fds[1]);

    int reportsBeforeKill = std::uniform_int_distribution<int>(1, 30)(random);
    auto extraDelay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(random));
    WriteAck report;
    for (int i = 0; i < reportsBeforeKill && ReadAck(fds[0], report); ++i) reported.Take(report);
    // Spins, as a sleep could easily overrun a delay of at most 400 microseconds.
    for (auto until = std::chrono::steady_clock::now() + extraDelay;
         std::chrono::steady_clock::now() < until;) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;
    while (ReadAck(fds[0], report)) reported.Take(report);
    ::close(fds[0]);

    // The child has been reaped, so the folder is free again. This store closes at the end of the
    // round, before the next child opens the folder.
    auto store = PreferenceStore::Open(folder.Path());
    int seq = store->GetInt("seq");
    EXPECT_GE(seq, reported.seq);
    // One ahead is allowed, because the kill may fall between a write's return and its report.
    EXPECT_LE(seq, reported.seq + 1);
    EXPECT_GE(store->GetInt("total"), reported.total);
    EXPECT_LE(store->GetInt("total"), reported.total + 1);
    int text = std::stoi(store->GetString("text", "0"));
    EXPECT_GE(text, reported.text);
    // The text is written last in each pass, from that pass's seq, so it may lag behind but not
    // lead.
    EXPECT_LE(text, seq);
    // What survived beyond the reports is the new starting point.
    reported = {seq, store->GetInt("total"), text};
    if (HasFailure()) break;
  }
  EXPECT_GT(reported.seq, 200);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

}  // namespace
}  // namespace engine

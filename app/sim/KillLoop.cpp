/*
 * Tests that a write, once acknowledged, survives the sudden death of its process. The parent runs
 * the program as a child, which writes rising numbers to the store and reports each through a pipe
 * after the write returns. The parent kills it, drains the pipe, opens the same folder itself and
 * compares what it finds with the last numbers reported. What it finds becomes the floor for the
 * next round.
 */
#include "KillLoop.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/WriteAck.h"

namespace {

// The latest number reported for each key: the least the store must hold afterwards.
struct Acked {
  int cash = 0;
  int sensitivity = 0;
  int mode = 0;
  // 'c' CurrentCash (an integer added to), 's' Sensitivity (a float), 'm' ModePref (a text).
  void Take(const engine::WriteAck& ack) { (ack.key == 'c' ? cash : ack.key == 's' ? sensitivity : mode) = ack.value; }
};

}  // namespace

void WriteLoop(const std::filesystem::path& dataDir, int fd) {
  try {
    auto store = engine::PreferenceStore::Open(dataDir);
    engine::PlayerPrefs::Bind(store.get());
    auto tell = [fd](char key, int value) {
      // With no one to tell, the writer ends at once; _exit skips destructors and static clean-up.
      if (!engine::SendAck(fd, {key, value})) _exit(4);
    };
    // Goes on from what the store holds, so the numbers only rise and a lower one found later
    // means a lost write. With 41 stored, n is 42 and all three keys go to 42.
    for (int n = engine::PlayerPrefs::GetInt("CurrentCash") + 1;; ++n) {
      tell('c', engine::PlayerPrefs::AddInt("CurrentCash", 1));
      engine::PlayerPrefs::SetFloat("Sensitivity", static_cast<float>(n));
      tell('s', n);
      engine::PlayerPrefs::SetString("ModePref", std::to_string(n));
      tell('m', n);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("write loop: ") + e.what());
    _exit(3);
  }
}

int KillLoop::Run(std::ostream& out) const {
  // The seed fixes the waits before each kill, 0 to 149,999 microseconds, but not what the child
  // is doing when the signal lands.
  std::mt19937_64 random(seed);
  int lost = 0;
  int unreadable = 0;
  int failedStarts = 0;
  long long acks = 0;
  int duringWrites = 0;
  Acked acked;
  for (int round = 0; round < kills; ++round) {
    // Rounds 0, 10, 20 and so on. The acknowledged numbers are dropped with the folder, or the
    // empty store would count as lost writes.
    if (round % 10 == 0) {
      std::error_code ignored;
      std::filesystem::remove_all(dataDir, ignored);
      acked = {};
    }
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("kill loop: no pipe");
    pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("kill loop: cannot start the writer");
    if (child == 0) {
      ::close(fds[0]);
      ::dup2(fds[1], 3);
      std::string dir = dataDir.string();
      ::execl(program.c_str(), program.c_str(), "--data-dir", dir.c_str(), "write-loop", "--fd", "3",
              static_cast<char*>(nullptr));
      // Reached only when execl fails; the parent then sees an exit instead of a signal and counts
      // a failed start.
      _exit(127);
    }
    ::close(fds[1]);
    // From the first instant (the store being opened or made) to well into the writes.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 150'000));
    ::kill(child, SIGKILL);
    engine::WriteAck ack;
    long long before = acks;
    // Reports sent before the kill are still in the pipe. The parent has closed its own write end,
    // so reading stops once the child's is gone.
    while (engine::ReadAck(fds[0], ack)) {
      acked.Take(ack);
      ++acks;
    }
    duringWrites += acks > before;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) ++failedStarts;

    engine::LogCapture log;
    try {
      auto store = engine::PreferenceStore::Open(dataDir);
      for (const auto& line : log.Lines()) unreadable += line.text.find("could not be read") != std::string::npos;
      const int cash = store->GetInt("CurrentCash");
      const int sensitivity = static_cast<int>(store->GetFloat("Sensitivity"));
      const int mode = std::atoi(store->GetString("ModePref").c_str());
      // More than was acknowledged is fine, as the child may die between a write and its report.
      // With 57 reported, 58 passes and 56 is a loss.
      if (cash < acked.cash || sensitivity < acked.sensitivity || mode < acked.mode) {
        ++lost;
        out << "round " << round << ": acknowledged CurrentCash " << acked.cash << ", Sensitivity "
            << acked.sensitivity << ", ModePref " << acked.mode << "; found " << cash << ", " << sensitivity
            << ", " << mode << "\n";
      }
      // What the killed writer committed without telling counts as acknowledged from here.
      acked = {cash, sensitivity, mode};
    } catch (const std::exception& e) {
      // The acknowledged numbers stay as they are, so a later round on the same folder is still
      // held to them.
      ++unreadable;
      out << "round " << round << ": " << e.what() << "\n";
    }
  }
  out << kills << " kills (" << duringWrites << " after the first write, the rest while starting), " << acks
      << " acknowledged writes, " << lost << " lost acknowledged writes, " << unreadable << " unreadable stores";
  if (failedStarts) out << " (" << failedStarts << " writers ended before the kill)";
  out << std::endl;
  return lost == 0 && unreadable == 0 && failedStarts == 0 ? 0 : 1;
}

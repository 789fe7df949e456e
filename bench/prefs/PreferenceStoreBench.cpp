// Durable writes against the floor of a bare SQLite commit with the same pragmas, and
// reads from memory. Set PREFS_BENCH_DIR to measure on another disk than the
// temporary folder's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
  const char* chosen = std::getenv("PREFS_BENCH_DIR");
  fs::path base = chosen ? fs::path(chosen) : fs::temp_directory_path();
  std::string pattern = (base / "prefs-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// Times each call on its own, so that the median and the tail show beside the mean.
template <typename Op>
void TimeEach(benchmark::State& state, Op op) {
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    op();
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

// A store in a fresh folder, removed afterwards.
struct BenchStore {
  fs::path dir = BenchFolder();
  std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::Open(dir);
  ~BenchStore() {
    store.reset();
    fs::remove_all(dir);
  }
};

void BM_DurableSetInt(benchmark::State& state) {
  BenchStore bench;
  int cash = 0;
  TimeEach(state, [&] { bench.store->SetInt("CurrentCash", ++cash); });
}
BENCHMARK(BM_DurableSetInt)->Unit(benchmark::kMicrosecond);

void BM_DurableAddInt(benchmark::State& state) {
  BenchStore bench;
  TimeEach(state, [&] { bench.store->AddInt("CurrentCash", 100); });
}
BENCHMARK(BM_DurableAddInt)->Unit(benchmark::kMicrosecond);

void BM_GetIntFromMemory(benchmark::State& state) {
  // About the size of the game's key catalogue with a dozen guns.
  BenchStore bench;
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i)
    keys.push_back("Gun" + std::to_string(i % 12) + "Upgrade" + std::to_string(i));
  for (const auto& key : keys) bench.store->SetInt(key, 1);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.store->GetInt(keys[next]));
    next = next + 1 == keys.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_GetIntFromMemory);

// The same file, pragmas, table and upsert as the store, without the store around it.
void BM_BareSqliteCommit(benchmark::State& state) {
  fs::path dir = BenchFolder();
  sqlite3* db = nullptr;
  sqlite3_open_v2((dir / "prefs.db").c_str(), &db,
                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_exec(
      db,
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID",
      nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v3(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  int cash = 0;
  TimeEach(state, [&] {
    sqlite3_bind_text(upsert, 1, "CurrentCash", -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 3, ++cash);
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_reset(upsert);
  });
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  fs::remove_all(dir);
}
BENCHMARK(BM_BareSqliteCommit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

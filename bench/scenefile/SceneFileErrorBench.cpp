// What a broken or unusual scene file costs to refuse or to read, against a plain parse
// of the same text: a syntax error at the very end of 1 MB and 8 MB files, and a 4 MB
// file behind a byte order mark. Each should cost about what the parse costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <simdjson.h>

#include "platform/core/SceneFileReader.h"
#include "platform/scenefile/JsonDocument.h"

namespace {

// One object a line, about `bytes` long; `tail` closes it.
std::string Scene(size_t bytes, const std::string& tail) {
  std::string text = "{ \"objects\": [\n";
  for (int i = 0; text.size() < bytes; ++i) {
    text += "  { \"name\": \"Box" + std::to_string(i) + "\", \"position\": [1, 2, 3], \"layer\": 4 },\n";
  }
  return text + "  { \"name\": \"Last\" }\n" + tail;
}

std::filesystem::path Written(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / ("scenefile-error-bench-" + name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

void Read(benchmark::State& state, const std::string& text, bool fails) {
  const auto path = Written(std::to_string(text.size()) + (fails ? "-bad" : "-good"), text);
  for (auto _ : state) {
    try {
      engine::JsonDocument doc(path, "scene.json");
      benchmark::DoNotOptimize(doc.root());
      if (fails) state.SkipWithError("loaded");
    } catch (const engine::SceneLoadError&) {
      if (!fails) state.SkipWithError("refused");
    }
  }
  simdjson::dom::parser parser;
  auto start = std::chrono::steady_clock::now();
  (void)parser.parse(text);
  state.counters["parse_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
  std::filesystem::remove(path);
}

void BM_SyntaxErrorAtTheEnd(benchmark::State& state) {
  Read(state, Scene(static_cast<size_t>(state.range(0)) << 20, "] "), true);
}
void BM_ByteOrderMark(benchmark::State& state) {
  Read(state, "\xEF\xBB\xBF" + Scene(4 << 20, "] }\n"), false);
}
void BM_NoByteOrderMark(benchmark::State& state) { Read(state, Scene(4 << 20, "] }\n"), false); }

}  // namespace

BENCHMARK(BM_SyntaxErrorAtTheEnd)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ByteOrderMark)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoByteOrderMark)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

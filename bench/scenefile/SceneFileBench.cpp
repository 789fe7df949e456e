// Loading a 10,000-object scene file through the scene manager, against parsing the
// same text into a document and freeing it (the floor no loader over that parser goes
// below), and against parsing it into a full nlohmann document, as the loader once did.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenefile/JsonSceneLoader.h"

namespace {

// Covers plain numbers, a string, an object reference, a component reference and an event, so
// loading one exercises several kinds of field. Unit() writes a value for each of them.
class BenchUnit : public engine::Behaviour {
  ENGINE_COMPONENT(BenchUnit)
 public:
  int health = 0;
  float speed = 0;
  std::string label;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<BenchUnit> buddy;
  engine::SceneEvent onHit;
  // Does nothing when called; it exists so that the onHit entries have an operation to name.
  void Hit() {}
};

class BenchMarker : public engine::Component {
  ENGINE_COMPONENT(BenchMarker)
 public:
  engine::Vec3 offset;
  std::vector<engine::Ref<engine::SceneObject>> links;
};

ENGINE_DEFINE_COMPONENT(BenchUnit, engine::Behaviour)
ENGINE_DEFINE_COMPONENT(BenchMarker, engine::Component)

void BenchUnit::Reflect(engine::TypeBuilder<BenchUnit>& t) {
  // These names must match the keys Unit() writes into the "BenchUnit" component.
  t.Field("health", &BenchUnit::health)
      .Field("speed", &BenchUnit::speed)
      .Field("label", &BenchUnit::label)
      .Field("target", &BenchUnit::target)
      .Field("buddy", &BenchUnit::buddy)
      .Field("onHit", &BenchUnit::onHit);
  // Unit() refers to this operation as "BenchUnit.Hit", so the type name and this string have to
  // change together with it.
  t.Op("Hit", &BenchUnit::Hit);
}

void BenchMarker::Reflect(engine::TypeBuilder<BenchMarker>& t) {
  t.Field("offset", &BenchMarker::offset).Field("links", &BenchMarker::links);
}

constexpr int kGroups = 2500;  // each a root with three children: 10,000 objects

// Builds one object as a JSON tree. In these nested braces nlohmann makes an object of a list
// whose entries are all pairs led by a string, and an array of any other, so {target, buddy}
// becomes an array of two strings. The index only varies the numbers: i = 250 gives position (50,
// 0, 2), rotation 250 and health 105.
nlohmann::json Unit(const std::string& name, const std::string& target, const std::string& buddy, int i) {
  return {{"name", name},
          {"position", {i % 100, 0, i / 100}},
          {"rotation", {0, i % 360, 0}},
          {"components",
           {{{"type", "BenchUnit"},
             {"health", 100 + i % 7},
             {"speed", 1.5},
             {"label", name},
             {"target", target},
             {"buddy", buddy},
             {"onHit", {{{"target", buddy}, {"operation", "BenchUnit.Hit"}}}}},
            {{"type", "BenchMarker"}, {"offset", {0, 1, 0}}, {"links", {target, buddy}}}}}};
}

// One root object a line, as an exporting editor writes them.
std::string SceneText(const nlohmann::json& objects) {
  std::string text = "{ \"objects\": [\n";
  // dump() without an indent keeps each root on one line. The last one gets no comma, since JSON
  // allows none before the closing bracket.
  for (size_t i = 0; i < objects.size(); ++i) text += "  " + objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
  return text + "] }\n";
}

// Every object carries two components and six references, most of them forward.
std::string PlainScene() {
  nlohmann::json objects = nlohmann::json::array();
  for (int g = 0; g < kGroups; ++g) {
    const std::string group = "Group" + std::to_string(g);
    // Wraps round, so Group2499 points back to Group0 and every name written here exists in the
    // scene.
    const std::string next = "Group" + std::to_string((g + 1) % kGroups);
    nlohmann::json root = Unit(group, next + "/Unit2", next, g);
    for (int u = 0; u < 3; ++u) {
      const std::string buddy = group + "/Unit" + std::to_string((u + 1) % 3);
      // The first push_back turns the missing "children" value from null into an array. The index
      // runs on across groups, up to 2499 * 3 + 2 = 7499.
      root["children"].push_back(Unit("Unit" + std::to_string(u), next, buddy, g * 3 + u));
    }
    objects.push_back(std::move(root));
  }
  return SceneText(objects);
}

// The same objects as 2,500 instances of one four-object template.
std::string TemplatedScene(std::string& templateText) {
  // The paths inside the template name no group, because the same text serves every instance; each
  // instance's override then points its Unit1 at the next group.
  nlohmann::json root = Unit("Group", "Unit2", "Unit0", 0);
  for (int u = 0; u < 3; ++u) root["children"].push_back(Unit("Unit" + std::to_string(u), ".", "Unit" + std::to_string((u + 1) % 3), u));
  templateText = nlohmann::json{{"object", root}}.dump(2);
  nlohmann::json objects = nlohmann::json::array();
  for (int g = 0; g < kGroups; ++g) {
    objects.push_back({{"template", "templates/group.json"},
                       {"name", "Group" + std::to_string(g)},
                       {"position", {g % 50, 0, g / 50}},
                       {"overrides",
                        {{{"path", "Unit1"},
                          {"type", "BenchUnit"},
                          {"fields", {{"target", "Group" + std::to_string((g + 1) % kGroups)}}}}}}});
  }
  return SceneText(objects);
}

// Owns a temporary directory holding the generated scenes, from construction until its destructor
// removes it.
class Content {
 public:
  Content() {
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer that ends with them.
    std::string pattern = (std::filesystem::temp_directory_path() / "scenefile-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    std::string templ;
    // Keeps the very text that goes to disk, so the parse benchmarks work on the same bytes as the
    // loader.
    Write("scenes/plain.json", plain_ = PlainScene());
    // Must come before the next line: this call also fills templ.
    Write("scenes/templated.json", TemplatedScene(templ));
    Write("templates/group.json", templ);
  }
  ~Content() {
    // With an error code remove_all reports a failed removal instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::filesystem::path& root() const { return root_; }
  const std::string& plain() const { return plain_; }

 private:
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root_ / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the text is flushed before a
    // benchmark opens the file.
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }
  std::filesystem::path root_;
  std::string plain_;
};

// Built on the first call and kept until the program exits. The benchmarks call it before their
// timed loops, so generating and writing the scenes is not measured.
Content& Files() {
  static Content content;
  return content;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Counts only the processor time of the calling thread; time spent waiting or on other threads is
// left out.
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The loader's parse: a fresh parser and document for the file's text, then freed.
void ParseDocument(const std::string& text) {
  // Being local, the parser allocates its buffers anew on each call; a reused one would keep them
  // and make the floor look lower.
  simdjson::dom::parser parser;
  simdjson::dom::document document;
  simdjson::dom::element root;
  // get() returns a nonzero error code on failure, and aborting keeps a failed parse from being
  // reported as a fast one.
  if (parser.parse_into_document(document, text).get(root)) std::abort();
  benchmark::DoNotOptimize(root);
}

// Parsing the text into a document and freeing it again, best of three.
double ParseSeconds(const std::string& text) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    auto start = std::chrono::steady_clock::now();
    ParseDocument(text);
    best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
  }
  return best;
}

// `floorText`, when given, is the scene's text: the load is reported as a multiple of parsing it.
void LoadSceneNow(benchmark::State& state, const std::string& path, const std::string* floorText) {
  BenchUnit::StaticType();
  BenchMarker::StaticType();
  // Declared outside the loop so that it outlives each engine that is handed its address.
  engine::JsonSceneLoader loader(Files().root());
  size_t objects = 0;
  double total = 0, totalCpu = 0, best = 1e9;
  for (auto _ : state) {
    // Each iteration loads into a new engine. Building and destroying it fall outside both clocks.
    auto e = std::make_unique<engine::Engine>();
    e->scenes().SetLoader(&loader);
    e->scenes().SetBuildList({{"Bench", path}});
    // The processor clock is read outside the wall clock's span, so its own calls do not add to
    // the wall time.
    const double startCpu = ThreadCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    e->scenes().LoadSceneNow(0);
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    totalCpu += ThreadCpuSeconds() - startCpu;
    state.SetIterationTime(seconds);
    total += seconds;
    best = std::min(best, seconds);
    objects = e->AllObjects().size();
  }
  state.counters["objects"] = static_cast<double>(objects);
  // The fastest load, and the mean by processor time, which other programs on a shared
  // machine inflate the least.
  state.counters["best_ms"] = best * 1e3;
  state.counters["cpu_ms"] = state.iterations() > 0 ? totalCpu / static_cast<double>(state.iterations()) * 1e3 : 0;
  if (floorText && state.iterations() > 0) {
    const double parse = ParseSeconds(*floorText);
    state.counters["parse_ms"] = parse * 1e3;
    // Mean load time over the best parse time: 10 loads taking 0.6 s in all against a 0.02 s parse
    // give 0.06 / 0.02 = 3.
    state.counters["x_parse"] = total / static_cast<double>(state.iterations()) / parse;
  }
}

void BM_LoadSceneNow_Plain(benchmark::State& state) { LoadSceneNow(state, "scenes/plain.json", &Files().plain()); }
// Without a floor text this run reports no parse_ms or x_parse.
void BM_LoadSceneNow_Templated(benchmark::State& state) { LoadSceneNow(state, "scenes/templated.json", nullptr); }

void BM_ParseOnly_Plain(benchmark::State& state) {
  const std::string& text = Files().plain();
  for (auto _ : state) ParseDocument(text);
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ParseOnly_Plain_Nlohmann(benchmark::State& state) {
  const std::string& text = Files().plain();
  // The parsed document is a temporary, so freeing it is timed along with the parse.
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace

// Manual time makes the library use the SetIterationTime values, not the whole loop body with its
// engine set-up.
BENCHMARK(BM_LoadSceneNow_Plain)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneNow_Templated)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly_Plain_Nlohmann)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

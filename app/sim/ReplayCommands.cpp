/*
 * Records a level from a script, or plays a recording back and compares the two. Both commands go
 * through LevelRun, which sets up the same fresh start, so that only the source of the controls
 * differs: script steps when recording, the file's inputs when replaying. InputRecording is
 * attached to the engine for the whole run and keeps the frame count and the first differing
 * digest. The commands turn the errors they expect into a message and an exit code.
 */
#include "ReplayCommands.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>

#include "app/replay/InputRecording.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayStart.h"
#include "app/replay/ReplayState.h"
#include "game/core/GameConstantsLocal.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/StoreError.h"
#include "platform/scenario/ScenarioArgs.h"
#include "platform/scenario/ScenarioContext.h"
#include "platform/scenario/ScenarioError.h"
#include "platform/scenario/ScenarioRunner.h"
#include "platform/scenario/ScenarioSession.h"

namespace fs = std::filesystem;

namespace {

// Owns a new folder under the system's temporary one and removes it with all its contents at the
// end.
struct Scratch {
  Scratch() {
    // mkdtemp writes the unique name over the six X's in place, so the string holds the real path
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "commando-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for the replay");
    dir = pattern;
  }
  ~Scratch() {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  fs::path dir;
};

// One level played on a fresh store: the start, then `drive` on the running game.
class LevelRun {
 public:
  // `name` is the file that messages of failed expectations name.
  LevelRun(const ReplayFile& header, engine::ScenarioSetup setup, const ReplayFile* playback, const std::string& name,
           std::ostream& out)
      : recording_(header.frameSeconds, playback), out_(out) {
    // Every run starts from the game's first state, as a fresh process would.
    game::GameConstantsLocal::ResetToProcessStart();
    // Runs before the session exists, so a control still held from earlier play cannot reach the
    // first frame.
    engine::Input::Current().ReleaseAll();
    setup.dataDir = scratch_.dir / "data";
    setup.seed = header.seed;
    // The caller's own hook is kept and runs first. The new one holds `this`, so it has to be in
    // the setup before the session is built, and the run must stay at its address.
    auto launch = setup.onEngineStart;
    setup.onEngineStart = [this, launch](engine::Engine& e) {
      if (launch) launch(e);
      recording_.Attach(e);
    };
    session_ = std::make_unique<engine::ScenarioSession>(setup);
    context_ = std::make_unique<engine::ScenarioContext>(*session_, out_, log_, name);
    session_->SetFrameSeconds(header.frameSeconds);
    // The order matters: the confirmation looks for a button in the loaded scene after one frame
    // has run. That frame belongs to the start when recording and when replaying alike.
    try {
      ReplayStart::Load(session_->engine(), header);
      session_->RunFrames(1);
      ReplayStart::Confirm(session_->engine(), header);
    } catch (const ReplayStartError& e) {
      // Passed on as a ScenarioError, the type both commands already catch.
      throw engine::ScenarioError(std::string("(the level's start): ") + e.what());
    }
  }

  // Runs a script's lines; a script error or a refusal of the game throws ScenarioError.
  void Steps(const engine::ScenarioScript& script) {
    // Stops at the first step that throws; failed expectations are counted by the context instead
    // and read through failed().
    for (const auto& step : script.steps) {
      context_->SetLine(step.line);
      const engine::ScenarioCommand& command = *step.match.command;
      // The tokens that named the command are skipped, so it sees only its arguments.
      engine::ScenarioArgs args(command, std::span(step.line.tokens).subspan(step.match.firstArgument));
      try {
        command.run(*context_, args);
      } catch (const std::exception& e) {
        throw engine::ScenarioError(script.file + ":" + std::to_string(step.line.number) + ": " +
                                    engine::ScenarioError::OneLine(e.what()));
      }
    }
  }

  // The target is a total that includes the start: if that took 1 frame and 500 are wanted, 499
  // more run. A total already reached runs none.
  void RunTo(int64_t frames) {
    while (recording_.frames() < frames) session_->RunFrames(1);
  }

  const InputRecording& recording() const { return recording_; }
  void Fill(ReplayFile& file) const { recording_.Fill(file, session_->engine()); }
  int failed() const { return context_->failed(); }
  ReplayState State() const { return ReplayState::Capture(session_->engine()); }

 private:
  // Members are destroyed in reverse order, and this order relies on it: the context goes before
  // the session it refers to, the session before the recording attached to its engine, and the
  // scratch folder only after the session that keeps its data there.
  engine::LogCapture log_;
  Scratch scratch_;
  InputRecording recording_;
  std::ostream& out_;
  std::unique_ptr<engine::ScenarioSession> session_;
  std::unique_ptr<engine::ScenarioContext> context_;
};

// Padded to 16 digits, so digests line up: 255 gives 00000000000000ff.
std::string Hex(uint64_t v) {
  char b[20];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}

}  // namespace

// Returns 0 when the file is written, 1 when the script's expectations failed, and 2 when the
// request or the run could not be carried out.
int RecordLevel(const RecordRequest& request, engine::ScenarioSetup setup, std::ostream& out, std::ostream& err) {
  ReplayFile file;
  file.program = ReplayFile::kProgram;
  file.seed = request.seed;
  file.frameSeconds = request.frameSeconds;
  file.mode = request.mode;
  file.level = request.level;
  file.scene = ReplayStart::SceneOf(request.mode);
  file.driver = request.script;
  if (file.scene.empty()) {
    err << "commando-sim record: no mode \"" << request.mode
        << "\" (Day, Night, ChiefRescue, CommandoNight, Airstrike, StoryMode, Activity, FreeMode)" << std::endl;
    return 2;
  }
  try {
    // Loaded before the level is started, so a bad script fails without building a game.
    engine::ScenarioScript driver = engine::ScenarioRunner::Load(request.script);
    // No playback: the controls come from the script's steps.
    LevelRun run(file, setup, nullptr, request.script, out);
    run.Steps(driver);
    // Checked before anything is written, so an earlier recording under the same name stays as it
    // was.
    if (run.failed() > 0) {
      err << request.script << ": " << run.failed() << " expectations failed; nothing recorded" << std::endl;
      return 1;
    }
    // Adds the results to the header set above, including the frame count and the summary used
    // below.
    run.Fill(file);
    if (file.frames == 0) throw engine::ScenarioError(request.script + ": the level ran no frame; nothing to record");
    file.Write(request.out);
    out << request.out << ": " << file.frames << " frames, " << file.endSummary << std::endl;
    return 0;
  } catch (const engine::StoreError& e) {
    err << "commando-sim record: the scratch preference store cannot be used: " << e.what() << std::endl;
  } catch (const engine::ScenarioError& e) {
    err << e.what() << std::endl;
  } catch (const ReplayFileError& e) {
    err << e.what() << std::endl;
  }
  return 2;
}

// Returns 0 when the replay matches, 1 when it differs, and 2 when it could not be read or
// started.
int ReplayLevel(const std::string& path, engine::ScenarioSetup setup, std::ostream& out, std::ostream& err) {
  try {
    ReplayFile file = ReplayFile::Read(path);
    // The scene is derived again from the mode and must agree with the file. The test for empty
    // comes first because an unknown mode and an empty scene would otherwise match.
    if (ReplayStart::SceneOf(file.mode).empty() || ReplayStart::SceneOf(file.mode) != file.scene) {
      err << path << ": mode \"" << file.mode << "\" is not played in scene \"" << file.scene << "\"" << std::endl;
      return 2;
    }
    // Only a note: another version may still replay the same, and the digests decide.
    if (file.program != ReplayFile::kProgram) {
      out << path << ": recorded by " << file.program << ", replayed by " << ReplayFile::kProgram << std::endl;
    }
    // The file serves twice, as the header that starts the level and as the source of its
    // controls.
    LevelRun run(file, setup, &file, path, out);
    // A recording shorter than the start itself cannot be compared, since its last frame has
    // already gone by.
    if (run.recording().frames() > file.frames) {
      err << path << ": the level's start takes " << run.recording().frames() << " frames, more than the "
          << file.frames << " recorded" << std::endl;
      return 2;
    }
    run.RunTo(file.frames);
    ReplayState end = run.State();
    const auto& differs = run.recording().firstDifference();
    // Both must hold: a run can stray midway and still end in the same state, or match at each
    // digest and part after the last one.
    if (end.Digest() == file.endDigest && !differs) {
      out << path << ": " << file.frames << " frames, the same as recorded: " << end.Summary() << std::endl;
      return 0;
    }
    out << path << ": the replay differs from the recording";
    if (differs) {
      // A digest is taken at the end of its frame, hence the + 1: frame 49 at 0.02 s a frame is
      // second 1.
      out << " from frame " << differs->frame << " (second " << (differs->frame + 1) * file.frameSeconds
          << "), digest " << Hex(differs->digest);
    } else {
      out << " at its end";
    }
    out << "\n  recorded: " << file.endSummary << "\n  replayed: " << end.Summary() << std::endl;
    return 1;
  } catch (const ReplayFileError& e) {
    err << e.what() << std::endl;
  } catch (const engine::StoreError& e) {
    err << "commando-sim replay: the scratch preference store cannot be used: " << e.what() << std::endl;
  } catch (const engine::ScenarioError& e) {
    err << path << ": the level cannot be started: " << e.what() << std::endl;
  }
  return 2;
}

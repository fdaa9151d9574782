// floodbite: the game's executable. Plays in a window, or headless for tests, CI and demos.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/BalanceCommand.h"
#include "app/GameSetup.h"
#include "app/HeadlessRun.h"
#include "app/ReplayRun.h"
#include "app/SaveFolder.h"
#include "app/SaveTool.h"
#ifdef FB_HAS_WINDOW
#include "app/WindowModule.h"
#endif
#include "game/core/StoreKey.h"
#include "game/core/StringKeys.h"

namespace {

namespace fs = std::filesystem;

// Pads the first two columns to fixed widths that match the header: 24 for the member, and 21 plus
// the two quotes, so 23, for the hashed name. A 10-character member gets 14 spaces, and one of 24
// or more gets a single space.
int ListKeys() {
  std::cout << "member                  hashed name            store key\n";
  for (auto& m : game::StringKeys::Members()) {
    // The length is compared before subtracting because sizes are unsigned: 24 minus a longer
    // length would wrap to a huge count of spaces.
    std::cout << m.member << std::string(m.member.size() < 24 ? 24 - m.member.size() : 1, ' ')
              << '"' << m.hashedName << '"'
              << std::string(m.hashedName.size() < 21 ? 21 - m.hashedName.size() : 1, ' ')
              << m.storeKey << "\n";
  }
  // Plain keys are stored under their own name, so the same text fills the first and last columns.
  for (const std::string& plain : PlainPrefKeys())
    std::cout << plain << std::string(plain.size() < 24 ? 24 - plain.size() : 1, ' ')
              << "(plain name)           " << plain << "\n";
  std::cout << "time                    (not a key)            " << game::StringKeys::time << "\n";
  return 0;
}

// Serves both the `demo` subcommand and the fallback when no window can be opened. The options
// come in by value, so the script, folder and seed set here do not reach the caller. Returns 2
// when the save folder cannot be chosen or held, otherwise the headless run's status.
int RunDemo(HeadlessRunOptions o) {
  // Replaces a script given on the command line: the demo plays the one in the content folder in
  // use.
  o.script =
      ((o.run.contentDir.empty() ? DefaultContentDir() : o.run.contentDir) / "demo" / "demo.scn")
          .string();
  SaveFolder save = SaveFolder::Choose(SaveUse::Demo, o.run.saveDir, std::cerr);
  if (!save.ok()) return 2;
  o.run.saveDir = save.path();
  // Must stay in scope until RunHeadless returns, since what HoldSaveFolder puts in it is let go
  // at the end of this function.
  std::shared_ptr<void> hold;
  if (!HoldSaveFolder(o.run.saveDir, hold)) return 2;
  // The footer of the demo's help states this default too, so change both together.
  if (!o.run.seed) o.run.seed = 1;
  o.faultsFail = true;
  std::cout << "Floodbite demo: a headless autopilot plays a session and says what happens.\n";
  int rc = RunHeadless(o);
  std::cout << (rc == 0 ? "demo finished\n" : "demo stopped early\n");
  return rc;
}

// --scene takes a path as the shell gives it (a path inside the content folder, as older
// commands wrote it, still works); the loader wants it relative to the content folder.
std::optional<std::string> SceneInContent(const std::string& given, const fs::path& contentDir) {
  // Passing an error code keeps these filesystem calls from throwing on a bad path. The code
  // itself is not read: a path that could not be resolved comes back empty and fails the file
  // tests below.
  std::error_code ec;
  // Both paths are made absolute, with links and dot-dot parts resolved, so the purely textual
  // comparison further down compares like with like.
  fs::path content = fs::weakly_canonical(fs::absolute(contentDir, ec), ec);
  fs::path full = fs::weakly_canonical(fs::absolute(given, ec), ec);
  // The path as the shell sees it is tried first, so a file in the current folder wins over one of
  // the same name in the content folder.
  if (!fs::is_regular_file(full, ec)) {
    fs::path inContent = fs::weakly_canonical(content / given, ec);
    // The relative test matters because joining an absolute path onto `content` discards `content`
    // altogether.
    if (fs::path(given).is_relative() && fs::is_regular_file(inContent, ec)) {
      full = inContent;
    } else {
      std::cerr << "floodbite: --scene " << given << ": no such file (tried " << full.string()
                << " and " << inContent.string() << ")\n";
      return std::nullopt;
    }
  }
  // With content /g/content, the file /g/content/scenes/a.json gives scenes/a.json, while
  // /g/other/a.json gives ../other/a.json and is refused. An empty result means no relative path
  // exists. Emptiness is tested first because an empty path has no first element to read.
  fs::path rel = full.lexically_relative(content);
  if (rel.empty() || *rel.begin() == "..") {
    std::cerr << "floodbite: --scene " << full.string() << " is not inside the content folder "
              << content.string() << "\n";
    return std::nullopt;
  }
  // The generic form uses forward slashes on every platform.
  return rel.generic_string();
}

// CLI11's own range check lets NaN through.
CLI::Validator Finite(double lo, double hi) {
  // CLI11 takes an empty string from a validator as acceptance and other text as the error to
  // show. The bounds are captured by value because the validator outlives this call.
  return CLI::Validator(
      [lo, hi](std::string& s) -> std::string {
        // Plain decimal only: no hexadecimal, no "inf", nothing after the number.
        double v = 0;
        // Parsing stops at the first character that does not fit, so "60fps" yields 60 with `end`
        // at the "f", and "0x10" yields 0 with `end` at the "x". Comparing `end` with the end of
        // the text refuses both. Exponents such as "1e3" are accepted.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size()) return "not a number: " + s;
        // from_chars does accept "nan" and "inf". Comparisons with NaN are false, so the range
        // tests alone would not stop it.
        if (!std::isfinite(v) || v < lo || v > hi)
          return "must be a number from " + CLI::detail::to_string(lo) + " to " +
                 CLI::detail::to_string(hi) + ", not " + s;
        return {};
      },
      "", "FINITE");
}

// Whole numbers that fit the option, without wrapping "-1" into a huge seed.
template <class T>
CLI::Validator Whole(const char* range) {
  // `range` is only message text. The real limits come from T, so the two must be kept in step at
  // each use.
  return CLI::Validator(
      [range](std::string& s) -> std::string {
        T v{};
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // For an unsigned T the minus sign itself fails to parse; for a signed T "-1" parses and
        // the last test refuses it. A value too big for T, such as 18446744073709551616 for a
        // 64-bit seed, sets `ec`.
        if (ec != std::errc() || end != s.data() + s.size() || v < T{})
          return std::string("must be a whole number ") + range + ", not " + s;
        return {};
      },
      "", "WHOLE");
}

// "1920x1080" to its width and height; none unless both are whole numbers in range.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  int w = 0, h = 0;
  // Splits at the first "x" only. "1920x1080x2" leaves "1080x2" as the height, which is refused
  // because parsing stops before its end.
  auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto whole = [](std::string_view s, int& v) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
  };
  if (!whole(std::string_view(text).substr(0, x), w) ||
      !whole(std::string_view(text).substr(x + 1), h))
    return std::nullopt;
  // Also catches negative numbers, which parse as whole. "800x200" fails because 200 is under 240.
  // The error text of --size repeats these limits.
  if (w < 320 || h < 240 || w > 7680 || h > 4320) return std::nullopt;
  return std::make_pair(w, h);
}

}  // namespace

// Works in a fixed order: parse, refuse clashing options, fill the run options, answer the tool
// subcommands, decide between window and headless, claim a save folder, then play. Usage errors
// and a save folder that cannot be had give status 2.
int main(int argc, char** argv) {
  CLI::App app{"Floodbite: steer a shark through a flooded city on short timed missions."};
  app.set_help_flag("-h,--help", "Show this help");
  // Options may come before or after the subcommand.
  app.fallthrough();
  // The options below are bound to these variables by reference and filled in by parse, so the
  // variables must outlive that call and hold their defaults before it.
  HeadlessRunOptions run;
  bool headless = false, echoLog = false;
  std::string contentDir, saveDir;
  double fps = 60;
  uint64_t seed = 0;
  auto* seedOpt = app.add_option("--seed", seed, "Fixed random seed")
                      ->check(Whole<uint64_t>("from 0 to 18446744073709551615"));
  app.add_flag("--headless", headless, "Run the same game without a window");
  app.add_option("--script", run.script, "Scenario script to play");
  app.add_option("--frames", run.frames, "Stop after N frames")
      ->check(Whole<long long>("from 0 to 9223372036854775807"));
  app.add_option("--seconds", run.seconds, "Stop after S seconds (default 10 without a script)")
      ->check(Finite(0, 1e7));
  app.add_option("--fps", fps, "Headless frame rate")->check(Finite(1, 1000));
  auto* saveOpt = app.add_option("--save-dir", saveDir, "Where saved progress lives");
  app.add_option("--content", contentDir, "Content folder (scenes, templates, settings)");
  app.add_option("--scene", run.scene, "Open this scene file (inside the content folder)");
  app.add_option("--record", run.record, "Write the session's input to a replay file");
  auto* replayOpt = app.add_option("--replay", run.replay,
                                   "Play a replay file (headless, or visibly in a window)");
  app.add_flag("--log", echoLog, "Print debug log lines as \"[frame N] LEVEL text\"");
  std::string screenshot;
  bool hasWindow = false, fullscreen = false, offscreen = false;
  app.add_option("--screenshot", screenshot,
                 "Save a PNG of the window after --frames N (default 60)");
  app.add_flag("--fullscreen", fullscreen, "Start in fullscreen (F11 toggles)");
  std::string size;
  app.add_option("--size", size, "Window size WIDTHxHEIGHT (screenshots play at 1280x720 without)")
      ->check(CLI::Validator(
          [](std::string& s) -> std::string {
            return ParseWindowSize(s) ? ""
                                      : "must be WIDTHxHEIGHT from 320x240 to 7680x4320, not " + s;
          },
          "", "WxH"));
  app.add_flag("--offscreen", offscreen, "Render the window build without a desktop");
  app.add_flag("--has-window", hasWindow, "Exit 0 when a window can be opened here");

  auto* demo =
      app.add_subcommand("demo", "Headless autopilot through a session, with a transcript");
  // Its options are the game's (parsed before or after `demo`), so its own help names them.
  demo->footer(
      "Game options it takes (before or after demo):\n"
      "  --seed UINT                 Fixed random seed (default 1)\n"
      "  --save-dir TEXT             Play on this folder (it must hold no progress yet)\n"
      "  --content TEXT              Content folder (its demo/demo.scn is played)\n"
      "  --record TEXT               Write the session's input to a replay file\n"
      "  --fps FLOAT                 Headless frame rate\n"
      "  --log                       Print debug log lines as \"[frame N] LEVEL text\"");
  auto* keys = app.add_subcommand("keys", "Every preference key: member, hashed name, store key");
  auto* key = app.add_subcommand("key", "The store key of TEXT");
  std::string keyText;
  key->add_option("TEXT", keyText, "UTF-8 text")->required();
  auto* save = app.add_subcommand(
      "save", "Inspect and edit saved progress: show | set NAME VALUE [--raw] | reset");
  std::vector<std::string> saveArgs;
  bool raw = false;
  save->add_flag("--raw", raw,
                 "set: take NAME as a store key even when the game reads no such key");
  save->add_option("ARGS", saveArgs, "show | set NAME VALUE | reset")->allow_extra_args();
  // Lets --raw come after the words, as in `save set NAME VALUE --raw`.
  save->positionals_at_end(false);

  auto* balance = app.add_subcommand(
      "balance", "Play every level with idle, random and autopilot players; table, plot, targets");
  BalanceOptions bal;
  balance->add_option("--seeds", bal.seeds, "Seeds per level and player (default 10)")
      ->check(CLI::Range(1, 1000));
  balance->add_option("--jobs", bal.jobs, "Runs at once (default: one per core)")
      ->check(CLI::Range(1, 1024));
  balance->add_option("--out", bal.out, "Folder for the plot, table and runs (default balance)");
  balance->add_option("--only", bal.only, "Comma-separated level keys or rows (\"Loop 1\")");
  // One run of one level, in a child process the report starts.
  balance->add_option("--play", bal.play)->group("");
  // An empty group name keeps an option out of the help text while it still parses.
  balance->add_option("--player", bal.player)->group("");

  try {
    // CallForHelp derives from ParseError, so it has to be caught first; otherwise asking for help
    // would end with status 2. For real errors app.exit prints the message, and its own code is
    // dropped in favour of 2.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  // Later code reads an empty string as "option not given". Without this check, --replay "" would
  // quietly start an ordinary session.
  for (auto [name, value] : {std::pair{"--script", &run.script},
                             {"--replay", &run.replay},
                             {"--record", &run.record},
                             {"--scene", &run.scene},
                             {"--screenshot", &screenshot}})
    if (app.get_option(name)->count() && value->empty()) {
      std::cerr << "floodbite: " << name << " needs a file\n";
      return 2;
    }
  if (*saveOpt && saveDir.empty()) {
    std::cerr << "floodbite: --save-dir needs a folder (an empty one would mean the default)\n";
    return 2;
  }
  // The seed is tested by whether the option was given, not by its value, so --seed 0 is refused
  // too. Testing the strings by value is enough, since empty ones were turned away above.
  if (*replayOpt &&
      (!run.script.empty() || !run.scene.empty() || *seedOpt || !run.record.empty() || *demo)) {
    std::cerr << "floodbite: --replay plays what the file holds: it takes no --script, --scene, "
                 "--seed, --record or demo\n";
    return 2;
  }
  if (run.frames && *run.frames < 0) {
    std::cerr << "floodbite: --frames must not be negative\n";
    return 2;
  }

  run.run.contentDir = contentDir;
  run.run.saveDir = saveDir;
  run.run.fps = fps;
  run.run.echoLog = echoLog;
  if (*seedOpt) run.run.seed = seed;
  // This comes before the subcommands are dispatched, so a --scene that cannot be resolved ends
  // those with status 2 as well.
  if (!run.scene.empty()) {
    auto rel =
        SceneInContent(run.scene, contentDir.empty() ? DefaultContentDir() : fs::path(contentDir));
    if (!rel) return 2;
    run.scene = *rel;
  }

  // If several subcommands are named, the first one tested here runs and the others are ignored.
  if (*keys) return ListKeys();
  if (*key) {
    const auto& plain = PlainPrefKeys();
    // Plain keys must not be hashed. The notice goes to stderr, so stdout carries just the key in
    // both cases and can be captured by a script.
    if (std::find(plain.begin(), plain.end(), keyText) == plain.end()) {
      std::cout << game::StoreKey(keyText) << "\n";
      return 0;
    }
    std::cerr << "floodbite: " << keyText << " is a plain key, stored under its own name\n";
    std::cout << keyText << "\n";
    return 0;
  }
  // Makes the same folder choice as a player's own window session, so the tool works on that
  // progress.
  if (*save)
    return RunSaveTool(saveArgs, SaveFolder::Choose(SaveUse::Play, saveDir, std::cerr).path(), raw);
  if (*demo) return RunDemo(run);
  if (*balance) {
    bal.contentDir = contentDir.empty() ? DefaultContentDir() : fs::path(contentDir);
    // Tests the option rather than the value, so an explicit --seed 0 is kept.
    bal.seed = *seedOpt ? seed : 1;
    return BalanceCommand::Run(bal);
  }

  bool window = false;
#ifdef FB_HAS_WINDOW
  // Answers through the exit status alone, before a save folder is chosen.
  if (hasWindow) return WindowModule::Available() ? 0 : 1;
  // --headless overrules everything else. --screenshot and --offscreen pick the window without
  // asking whether a display is available; that question is left for plain runs.
  window = !headless && (!screenshot.empty() || offscreen || WindowModule::Available());
#else
  if (hasWindow) return 1;
#endif
  // In a build with a window, --screenshot forces `window` on unless --headless is given, so the
  // second message appears only in builds without one.
  if (!screenshot.empty() && !window) {
    std::cerr << "floodbite: --screenshot needs a window run"
              << (headless ? " (drop --headless)" : " (this build has no window)") << "\n";
    return 2;
  }
  // Applies when nothing in particular was asked for; with a script, scene or replay the run goes
  // on headless instead. It has to come before the folder choice below because RunDemo chooses and
  // holds its own.
  if (!window && !headless && run.script.empty() && run.scene.empty() && run.replay.empty())
    return RunDemo(run);  // no display: the headless demo shows what the game does

  // Only a player's own window session reaches their progress.
  const SaveUse use = !run.replay.empty()   ? SaveUse::Replay
                      : !window             ? SaveUse::Headless
                      : !run.script.empty() ? SaveUse::Script
                                            : SaveUse::Play;
  // The first matching case above wins: a replay counts as Replay even in a window, and a window
  // run with a script as Script. A window run with only --scene still counts as Play.
  SaveFolder saveFolder = SaveFolder::Choose(use, saveDir, std::cerr);
  if (!saveFolder.ok()) return 2;
  run.run.saveDir = saveFolder.path();
  // Lives until main returns, so the folder stays held for the whole run. Being declared after
  // `saveFolder`, it is released before it.
  std::shared_ptr<void> hold;
  if (!HoldSaveFolder(run.run.saveDir, hold)) return 2;
#ifdef FB_HAS_WINDOW
  if (window) {
    WindowRunOptions w;
    w.run = run.run;
    w.script = run.script;
    w.scene = run.scene;
    w.frames = run.frames;
    w.seconds = run.seconds;
    w.screenshot = screenshot;
    w.fullscreen = fullscreen;
    w.offscreen = offscreen;
    // The text already passed this same parser as the option's check, so no value here means
    // --size was not given and the default width and height stand.
    if (auto wh = ParseWindowSize(size)) w.size = wh;
    w.record = run.record;
    w.replay = run.replay;
    // A screenshot is taken after a frame count, so one is needed even when --seconds was given.
    // An explicit --frames is kept.
    if (!screenshot.empty() && !w.frames) w.frames = 60;
    return WindowModule::Run(w);
  }
#endif
  // Reached only without a window; a replay in a window was handed over through `w.replay` above.
  if (!run.replay.empty()) return RunReplay(run);
  return RunHeadless(run);
}

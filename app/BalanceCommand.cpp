/*
 * Measures game balance by starting its own executable once per level, player and seed, and
 * turning the printed results into a report. Run lists the runs up front and lets worker threads
 * take them by index; a child started with --play ends in PlayOne, whose single line the parent
 * parses back. After the threads have joined, the main thread alone prints the table, writes the
 * files and picks the exit status.
 */
#include "app/BalanceCommand.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/BalancePlan.h"
#include "app/BalanceReport.h"
#include "app/BalanceRun.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr BalancePlayer kPlayers[] = {BalancePlayer::Idle, BalancePlayer::Random,
                                      BalancePlayer::Autopilot};

// Runs `argv` with its output (stdout and stderr) read back; the exit status in `status`.
std::string Output(const std::vector<std::string>& argv, int& status) {
  int fds[2];
  status = -1;
  // Close-on-exec keeps these ends out of children that other workers spawn at the same moment; a
  // stray copy of the write end would delay end-of-file here until that other child exits. The
  // dup2 copies on 1 and 2 do not carry the flag, so this child keeps its output.
  if (pipe2(fds, O_CLOEXEC) != 0) return "balance: no pipe";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  std::vector<char*> args;
  // The pointers borrow argv's strings, which outlive the spawn call; the null entry ends the
  // list.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end before reading, or read would never report end-of-file.
  close(fds[1]);
  std::string out;
  if (rc == 0) {
    char buf[4096];
    ssize_t n;
    // Drained before waitpid, because a child with more output than the pipe holds would block and
    // never exit.
    while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
      if (n > 0) out.append(buf, static_cast<size_t>(n));
    int ws = 0;
    while (waitpid(pid, &ws, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal gives 128 plus the signal number, as in shells: signal 9 becomes
    // 137.
    status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + (WIFSIGNALED(ws) ? WTERMSIG(ws) : 0);
  } else {
    out = "balance: could not start " + argv[0];
  }
  close(fds[0]);
  return out;
}

// Items match whole and untrimmed: "loop:2:5" picks one type's level, "Loop 5" picks that level
// under every type.
bool Wanted(const BalanceCase& c, const std::string& only) {
  if (only.empty()) return true;
  std::istringstream s(only);
  std::string item;
  while (std::getline(s, item, ','))
    if (item == c.key || item == c.group) return true;
  return false;
}

}  // namespace

int BalanceCommand::PlayOne(const BalanceOptions& o) {
  auto c = BalancePlan::FromKey(o.play);
  auto player = BalanceRun::PlayerNamed(o.player);
  if (!c || !player) {
    std::cerr << "floodbite balance: --play takes a level key and --player idle|random|autopilot\n";
    return 2;
  }
  std::cout << BalanceRun(o.contentDir, *c, *player, o.seed).Play().Line() << "\n";
  return 0;
}

int BalanceCommand::Run(const BalanceOptions& o) {
  if (!o.play.empty()) return PlayOne(o);
  auto plan = BalancePlan::Discover(o.contentDir);
  if (!plan) {
    std::cerr << "floodbite balance: the menu could not be opened to find the levels\n";
    return 2;
  }
  std::vector<BalanceReport::Run> runs;
  for (const BalanceCase& c : plan->cases)
    if (Wanted(c, o.only))
      for (BalancePlayer p : kPlayers)
        for (int s = 1; s <= o.seeds; ++s) runs.push_back({c, p, static_cast<uint64_t>(s), {}});
  if (runs.empty()) {
    std::cerr << "floodbite balance: no level matches --only " << o.only << "\n";
    return 2;
  }
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::cerr << "floodbite balance: cannot find its own executable: " << ec.message() << "\n";
    return 2;
  }
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
  int jobs = o.jobs > 0 ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
  jobs = std::min<int>(jobs, static_cast<int>(runs.size()));
  // A case has three players times the seeds, so 90 runs at 10 seeds divide back to 3. A seed
  // count of zero cannot get here, since it leaves the list empty.
  std::cerr << "balance: " << runs.size() << " runs (" << runs.size() / 3 / o.seeds
            << " levels, 3 players, " << o.seeds << " seeds) on " << jobs << " processes\n";

  std::atomic<size_t> next{0}, done{0};
  std::mutex progress;
  const bool tty = isatty(2);
  int shownPercent = -1;
  auto worker = [&] {
    // The atomic counter gives an index to one worker alone, and runs is not resized meanwhile, so
    // r.result is written without the lock.
    for (size_t i; (i = next++) < runs.size();) {
      BalanceReport::Run& r = runs[i];
      std::vector<std::string> argv = {exe.string(), "balance",
                                       "--play",     r.c.key,
                                       "--player",   BalanceRun::Name(r.player),
                                       "--seed",     std::to_string(r.seed)};
      if (!o.contentDir.empty()) {
        argv.push_back("--content");
        argv.push_back(o.contentDir.string());
      }
      int status = 0;
      std::string out = Output(argv, status);
      // A readable result line decides success; the exit status serves just the error text.
      auto parsed = BalanceResult::Parse(out);
      if (parsed) {
        r.result = *parsed;
      } else {
        std::string tail = out.size() > 300 ? out.substr(out.size() - 300) : out;
        std::replace(tail.begin(), tail.end(), '\n', ' ');
        r.result.error = "exit status " + std::to_string(status) + ": " + tail;
      }
      size_t n = ++done;
      std::lock_guard lock(progress);
      int percent = static_cast<int>(100 * n / runs.size());
      // A terminal gets one line rewritten in place. A log gets a new line when the tens change,
      // so 19 to 20 percent prints and 20 to 21 does not, and at the last run.
      if (tty) {
        std::cerr << "\rbalance: " << n << "/" << runs.size() << " runs, " << percent << "%  "
                  << std::flush;
      } else if (percent / 10 != shownPercent / 10 || n == runs.size()) {
        std::cerr << "balance: " << n << "/" << runs.size() << " runs, " << percent << "%\n";
      }
      shownPercent = percent;
    }
  };
  std::vector<std::thread> pool;
  for (int j = 0; j < jobs; ++j) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (tty) std::cerr << "\n";

  for (const auto& r : runs)
    if (!r.result.error.empty())
      std::cerr << "balance: " << r.c.key << " " << BalanceRun::Name(r.player) << " seed " << r.seed
                << ": " << r.result.error << "\n";

  // The report takes its own copy, as the list is still needed for the CSV below.
  BalanceReport report(runs);
  std::ostringstream table;
  report.PrintTable(table);
  auto misses = report.Misses();
  std::cout << table.str();

  fs::create_directories(o.out, ec);
  std::ofstream(o.out / "balance.svg") << report.Svg();
  std::ofstream(o.out / "balance.txt") << table.str();
  {
    std::ofstream csv(o.out / "runs.csv");
    // The error column holds a fixed marker; the raw text, which may contain quotes, went to
    // stderr above.
    csv << "key,level,type,player,seed,end,won,bus,clock,left,kills,damage,error\n";
    for (const auto& r : runs)
      csv << r.c.key << "," << r.c.group << "," << r.c.typeName << "," << BalanceRun::Name(r.player)
          << "," << r.seed << "," << r.result.end << "," << r.result.won << "," << r.result.bus
          << "," << r.result.clock << "," << r.result.left << "," << r.result.kills << ","
          << r.result.damage << ",\"" << (r.result.error.empty() ? "" : "not reached") << "\"\n";
  }
  // Opening for append tests that the plot can be written without cutting it short, and also
  // catches a directory that could not be created.
  if (!std::ofstream(o.out / "balance.svg", std::ios::app)) {
    std::cerr << "floodbite balance: cannot write to " << o.out.string() << "\n";
    return 2;
  }
  std::cout << "plot: " << (o.out / "balance.svg").string() << ", table and runs beside it\n";
  if (misses.empty()) {
    std::cout << "every target holds\n";
    return 0;
  }
  std::cout << misses.size() << " target(s) missed:\n";
  for (const auto& m : misses) std::cout << "  " << m << "\n";
  return 1;
}

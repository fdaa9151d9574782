/*
 * Drives PreferenceStore, an int-valued key store saved as JSON, through real files in a scratch
 * folder. The fixture gives each test a fresh folder, a default file path and a sink that gathers
 * the store's warnings, so a test can judge memory, disk and warnings together. The usual path is
 * to open a store, change it, flush, then open a second store on the same file and compare. Later
 * tests cover rejected files, locking, failed saves and links, and the last two fork: one to try
 * the lock from another process, one to kill a writer in the middle of its work.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// The stream closes on return, so the bytes are in the file before a store opens it. Binary mode
// and truncation make the file hold exactly these bytes.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A missing file reads as an empty string, so callers that compare contents first establish that
// the file exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Moved-aside copies of `file`, sorted by name.
std::vector<fs::path> CorruptCopies(const fs::path& file) {
  std::vector<fs::path> copies;
  const std::string prefix = file.filename().string() + ".corrupt-";
  // The folder must exist, because this form of the iterator throws when it can't open it.
  // Matching is by name alone, so a moved-aside folder counts as a copy too.
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    if (entry.path().filename().string().rfind(prefix, 0) == 0) copies.push_back(entry.path());
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
    // result is read back from the same variable.
    std::string pattern = ::testing::TempDir() + "fb_prefs_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }
  PreferenceStore::WarningSink Sink() {
    // The sink refers to the fixture, so stores must not outlive the test. Stores in one test add
    // to the same list, which makes warning counts cumulative unless the test clears it.
    return [this](const std::string& w) { warnings_.push_back(w); };
  }

  fs::path dir_;
  fs::path file_;
  std::vector<std::string> warnings_;
};

TEST_F(PreferenceStoreTest, ReadsWithAndWithoutDefault) {
  // No file exists yet, which counts as an empty save and not as a problem worth a warning.
  PreferenceStore store(file_, Sink());
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_FALSE(store.IsDirty());
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("a"), 0);
  EXPECT_EQ(store.GetInt("a", 7), 7);

  store.SetInt("a", -3);
  EXPECT_TRUE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("a"), -3);
  EXPECT_EQ(store.GetInt("a", 7), -3);  // a stored value wins over the default, even 0
  store.SetInt("a", 0);
  EXPECT_EQ(store.GetInt("a", 7), 0);
  EXPECT_TRUE(store.IsDirty());
  EXPECT_FALSE(fs::exists(file_)) << "nothing reaches the disk before a flush";

  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(store.IsDirty());
  store.SetInt("a", 0);  // same value: nothing to save
  EXPECT_FALSE(store.IsDirty());
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferenceStoreTest, RoundTripAcrossInstances) {
  // Neither folder exists, so the flush has to create the whole path.
  const fs::path file = dir_ / "new" / "folder" / "prefs.json";
  {
    PreferenceStore store(file, Sink());
    store.SetInt("-952553405", 1500);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    // The key mixes a two-byte UTF-8 letter, quotes and a newline, so it survives only if escaping
    // and parsing agree.
    store.SetInt("Kl\xC3\xA4ssen \"quoted\"\n", 4);
    ASSERT_TRUE(store.Flush());
  }
  for (auto& entry : fs::directory_iterator(file.parent_path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

  PreferenceStore again(file, Sink());
  EXPECT_EQ(again.Entries().size(), 4u);
  EXPECT_EQ(again.GetInt("-952553405"), 1500);
  EXPECT_EQ(again.GetInt("min"), INT_MIN);
  EXPECT_EQ(again.GetInt("max"), INT_MAX);
  EXPECT_EQ(again.GetInt("Kl\xC3\xA4ssen \"quoted\"\n"), 4);
  EXPECT_FALSE(again.IsDirty());
  EXPECT_EQ(again.File(), file);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferenceStoreTest, UnknownKeysAreKept) {
  WriteFile(file_, R"({"Privacy": 1, "someone else's key": 42, "-12": -7})");
  {
    PreferenceStore store(file_, Sink());
    EXPECT_EQ(store.GetInt("someone else's key"), 42);
    // Flushing after one change must write the whole map back; saving only the keys set here would
    // drop the three read from the file.
    store.SetInt("mine", 5);
    ASSERT_TRUE(store.Flush());
  }
  PreferenceStore again(file_, Sink());
  EXPECT_EQ(again.GetInt("Privacy"), 1);
  EXPECT_EQ(again.GetInt("someone else's key"), 42);
  EXPECT_EQ(again.GetInt("-12"), -7);
  EXPECT_EQ(again.GetInt("mine"), 5);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferenceStoreTest, DeletionsAreSaved) {
  {
    PreferenceStore store(file_, Sink());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Flush());
    store.DeleteKey("a");
    // Deleting a key that isn't there must be harmless. The store is dirty below because "a"
    // really went.
    store.DeleteKey("absent");
    EXPECT_TRUE(store.IsDirty());
    ASSERT_TRUE(store.Flush());
  }
  {
    PreferenceStore store(file_, Sink());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    store.DeleteAll();
    ASSERT_TRUE(store.Flush());
  }
  PreferenceStore store(file_, Sink());
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_TRUE(warnings_.empty()) << "an empty object is a valid save";
}

TEST_F(PreferenceStoreTest, CorruptFilesAreMovedAsideAndPlayStartsFromDefaults) {
  // Each entry must be refused as a whole. The integer cases sit one step outside the int range:
  // 2147483648 is INT_MAX + 1 and -2147483649 is INT_MIN - 1. The size case is valid JSON padded
  // with spaces to kMaxFileBytes + 8 bytes, so only its length can cause the refusal.
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"garbage",
       "\x7f"
       "ELF\x01\x02 not json at all"},
      {"truncated JSON", R"({"1099313834": 12, "371857150)"},
      {"empty file", ""},
      {"text value", R"({"a": 1, "b": "2"})"},
      {"fractional value", R"({"a": 1.5})"},
      {"boolean value", R"({"a": true})"},
      {"nested value", R"({"a": {"b": 1}})"},
      {"above 32 bits", R"({"a": 2147483648})"},
      {"below 32 bits", R"({"a": -2147483649})"},
      {"beyond 64 bits", R"({"a": 99999999999999999999})"},
      {"array", "[1, 2, 3]"},
      {"bare number", "5"},
      {"null", "null"},
      {"invalid UTF-8 in a key", "{\"\xff\": 1}"},
      {"a key twice", R"({"a": 1, "b": 2, "a": 3})"},
      {"above the size cap", "{\"a\": 1" + std::string(PreferenceStore::kMaxFileBytes, ' ') + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The index within the table names the folder, so "garbage" uses "0" and "null" uses "12".
    // This needs c to be a reference into the array, not a copy.
    const fs::path folder = dir_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    const fs::path file = folder / "prefs.json";
    WriteFile(file, c.bytes);
    warnings_.clear();

    PreferenceStore store(file, Sink());
    // Fatal on mismatch, because the next line reads the first element.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("moved aside"), std::string::npos) << warnings_[0];
    EXPECT_TRUE(store.Entries().empty());
    // The text value case holds a valid "a" of 1, yet the default 9 must come back: nothing is
    // salvaged from a refused file.
    EXPECT_EQ(store.GetInt("a", 9), 9);
    EXPECT_FALSE(fs::exists(file));
    const auto copies = CorruptCopies(file);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), c.bytes) << "the copy keeps the original bytes";

    store.SetInt("a", 3);
    ASSERT_TRUE(store.Flush());
    // This opens while the first store is still alive; reading the fresh save must work and add no
    // second warning.
    PreferenceStore again(file, Sink());
    EXPECT_EQ(again.GetInt("a"), 3);
    EXPECT_EQ(warnings_.size(), 1u);
  }
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAside) {
  fs::create_directory(file_);  // a folder where the file should be
  PreferenceStore store(file_, Sink());
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("moved aside"), std::string::npos) << warnings_[0];
  EXPECT_EQ(CorruptCopies(file_).size(), 1u);
  // Moving the folder aside has freed the name, so the save can now create a regular file there.
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Flush());
}

// Only regular files are read (a FIFO would block the open for ever); a read-only store reports
// what it found and leaves it in place.
TEST_F(PreferenceStoreTest, OnlyRegularFilesAreReadAndReadOnlyStoresMoveNothing) {
  const struct {
    const char* label;
    // Lambdas without captures convert to this pointer type. They return void, which ASSERT_EQ
    // requires of the function it is used in.
    void (*make)(const fs::path&);
  } cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"corrupt file", [](const fs::path& p) { WriteFile(p, "{broken"); }},
  };
  for (const auto& c : cases) {
    for (auto access : {PreferenceStore::Access::ReadOnly, PreferenceStore::Access::ReadWrite}) {
      SCOPED_TRACE(std::string(c.label) +
                   (access == PreferenceStore::Access::ReadOnly ? " read-only" : " read-write"));
      // The access value is part of the name, so the read-write pass doesn't meet what the
      // read-only pass left in place.
      const fs::path folder = dir_ / (std::string(c.label) + std::to_string(int(access)));
      fs::create_directory(folder);
      const fs::path file = folder / "prefs.json";
      c.make(file);
      warnings_.clear();
      PreferenceStore store(file, Sink(), access);
      ASSERT_EQ(warnings_.size(), 1u);
      EXPECT_TRUE(store.Entries().empty());
      if (access == PreferenceStore::Access::ReadOnly) {
        EXPECT_NE(warnings_[0].find("left where it is"), std::string::npos) << warnings_[0];
        // symlink_status looks at the name itself without opening it or following a link.
        EXPECT_TRUE(fs::exists(fs::symlink_status(file)));
        EXPECT_TRUE(CorruptCopies(file).empty());
        // The change gives Flush something to save, so its refusal comes from the access mode.
        store.SetInt("a", 1);
        EXPECT_FALSE(store.Flush()) << "a read-only store never writes";
      } else {
        EXPECT_NE(warnings_[0].find("moved aside"), std::string::npos) << warnings_[0];
        EXPECT_EQ(CorruptCopies(file).size(), 1u);
      }
    }
  }
}

// A writing store holds the folder's lock; another sees it held. Temporary files of writers that
// died are cleared by the next store that holds the lock, and only by it.
TEST_F(PreferenceStoreTest, TheLockShowsARunningGameAndStaleTemporariesGo) {
  fs::path stale = file_;
  // Appending with += adds no separator, giving a sibling named prefs.json.tmp-999999.
  stale += ".tmp-999999";
  WriteFile(stale, "{}");
  {
    PreferenceStore game(file_, Sink());
    EXPECT_FALSE(game.heldElsewhere());
    EXPECT_FALSE(fs::exists(stale));
    // Put back while the lock is held, so that the next store has something it must leave alone.
    WriteFile(stale, "{}");
    PreferenceStore tool(file_, Sink());
    EXPECT_TRUE(tool.heldElsewhere());
    EXPECT_TRUE(fs::exists(stale)) << "only the holder of the lock clears temporaries";
    PreferenceStore moved(std::move(game));
    // Had the move dropped the lock, this store would have taken it and reported the folder free.
    PreferenceStore again(file_, Sink());
    EXPECT_TRUE(again.heldElsewhere()) << "the lock moves with the store";
  }
  // The stores of the inner block are gone, so this one gets the lock and clears the temporary
  // they left.
  PreferenceStore after(file_, Sink());
  EXPECT_FALSE(after.heldElsewhere());
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferenceStoreTest, EarlierCorruptCopiesAreNeverOverwritten) {
  // Back to back these usually land in the same second and need the numbered suffixes.
  for (const char* bytes : {"first", "second", "third"}) {
    WriteFile(file_, bytes);
    PreferenceStore store(file_, Sink());
  }
  EXPECT_EQ(warnings_.size(), 3u);
  std::vector<std::string> contents;
  for (const auto& copy : CorruptCopies(file_)) contents.push_back(ReadFile(copy));
  // Copies come sorted by name, which need not follow the order they were made in, so the contents
  // are sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(PreferenceStoreTest, FailedFlushReportsFalseKeepsDataAndRetries) {
  // Tests run as root, so a read-only folder would not stop the write; a file in place of the
  // folder does.
  const fs::path blocker = dir_ / "blocker";
  WriteFile(blocker, "in the way");
  const fs::path file = blocker / "prefs.json";

  PreferenceStore store(file, Sink());
  EXPECT_TRUE(warnings_.empty()) << "a folder that cannot exist means nothing is saved yet";
  store.SetInt("cash", 1500);
  EXPECT_FALSE(store.Flush());
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_TRUE(store.IsDirty());
  EXPECT_EQ(store.GetInt("cash"), 1500);
  EXPECT_FALSE(store.Flush());
  // Warnings mark changes of state: the first failure adds one, the repeat none, and the recovery
  // below adds the second.
  EXPECT_EQ(warnings_.size(), 1u) << "a retry failing the same way says nothing new";

  fs::remove(blocker);
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.IsDirty());
  ASSERT_EQ(warnings_.size(), 2u);
  EXPECT_NE(warnings_[1].find("saved again"), std::string::npos) << warnings_[1];
  PreferenceStore again(file, Sink());
  EXPECT_EQ(again.GetInt("cash"), 1500);
  EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(PreferenceStoreTest, InvalidUtf8KeyDoesNotBreakTheSave) {
  PreferenceStore store(file_, Sink());
  // A file with this raw byte in a key is refused as corrupt, so the save must write the key in
  // another form. The test checks that both entries survive, not what the key becomes.
  store.SetInt("bad \xff key", 1);
  store.SetInt("good", 2);
  ASSERT_TRUE(store.Flush());
  PreferenceStore again(file_, Sink());
  EXPECT_EQ(again.GetInt("good"), 2);
  EXPECT_EQ(again.Entries().size(), 2u);
  EXPECT_TRUE(warnings_.empty());
}

// A linked save stays linked: the file it points to gets the progress.
TEST_F(PreferenceStoreTest, SavesThroughALink) {
  const fs::path real = dir_ / "elsewhere" / "real.json";
  fs::create_directories(real.parent_path());
  WriteFile(real, R"({"cash": 5})");
  // The relative target resolves against the link's own folder, which is dir_.
  fs::create_symlink(fs::path("elsewhere") / "real.json", file_);
  PreferenceStore store(file_, Sink());
  EXPECT_EQ(store.GetInt("cash"), 5);
  store.SetInt("cash", 7);
  ASSERT_TRUE(store.Flush());
  // Renaming a temporary file over the link would leave a regular file here and the real one
  // unchanged at 5.
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(PreferenceStore(real, Sink()).GetInt("cash"), 7);
  EXPECT_TRUE(warnings_.empty());
}

// A game holds its folder for its whole process: stores it opens again (a restart) hold it with
// it, another process finds it held, and releasing the hold frees the folder.
TEST_F(PreferenceStoreTest, AProcessHoldsItsFolderAcrossStores) {
  // Starts as true so that the false below proves the call set it.
  bool elsewhere = true;
  std::shared_ptr<void> hold = PreferenceStore::HoldForProcess(file_, elsewhere);
  ASSERT_TRUE(hold);
  EXPECT_FALSE(elsewhere);
  EXPECT_EQ(PreferenceStore::HoldForProcess(file_, elsewhere), hold);
  {
    PreferenceStore first(file_, Sink());
    EXPECT_FALSE(first.heldElsewhere());
  }
  PreferenceStore restarted(file_, Sink());
  EXPECT_FALSE(restarted.heldElsewhere());
  restarted.SetInt("a", 1);
  EXPECT_TRUE(restarted.Flush());

  const pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // A fork shares the parent's memory, so only the lock itself can say: try it as a new
    // process would.
    fs::path lock = file_;
    lock += ".lock";
    // flock belongs to the open file description, so the child opens its own; an inherited
    // descriptor would share the parent's lock and succeed. LOCK_NB makes a held lock fail at once
    // with EWOULDBLOCK, the one outcome that exits with 0.
    const int fd = ::open(lock.c_str(), O_RDWR);
    ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process saw it free";

  hold.reset();
  PreferenceStore after(file_, Sink());
  EXPECT_FALSE(after.heldElsewhere());
  EXPECT_TRUE(warnings_.empty());
}

// Child side of the crash test: sets every key to the same counter and flushes, forever.
[[noreturn]] void RunWriter(const fs::path& file, const std::vector<std::string>& keys) {
  bool warned = false;
  PreferenceStore store(file, [&warned](const std::string&) { warned = true; });
  // Exit codes 3 here and 2 below tell the parent which step failed, since it expects the child to
  // end only by a signal.
  if (warned) ::_exit(3);
  // Counting goes on from the saved value: after a save of 41 the next writer starts with 42. That
  // lets the parent demand that values never fall between rounds.
  int value = store.GetInt(keys[0]);
  for (;;) {
    ++value;
    // All keys get the same value before each flush, so a file with differing values would be a
    // mix of two saves.
    for (const auto& key : keys) store.SetInt(key, value);
    if (!store.Flush()) ::_exit(2);
  }
}

TEST_F(PreferenceStoreTest, WriterKilledAtAnyMomentLeavesAWholeFile) {
  std::vector<std::string> keys;
  for (int i = 0; i < 20; ++i) keys.push_back("key" + std::to_string(i));
  // The seed is put in the trace so that a failing run's delays can be repeated.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMicros(500, 8000);

  int last = 0;
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    // RunWriter never returns, so the child can't run on into the parent's checks.
    if (child == 0) RunWriter(file_, keys);
    ::usleep(static_cast<useconds_t>(delayMicros(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;

    // Opened only after waitpid has confirmed the writer's end, and closed at the end of the
    // round, before the next fork.
    PreferenceStore store(file_, Sink());
    ASSERT_TRUE(warnings_.empty()) << warnings_[0];
    if (store.Entries().empty()) {
      // An empty store is fine only while no round has yet seen a save, as when the kill lands
      // before the first flush completes.
      ASSERT_EQ(last, 0) << "a saved file disappeared";
      continue;
    }
    ASSERT_EQ(store.Entries().size(), keys.size());
    const int value = store.GetInt(keys[0]);
    for (const auto& [key, v] : store.Entries()) ASSERT_EQ(v, value) << key;
    // Equal is allowed, because a writer may die before it completes a new save.
    ASSERT_GE(value, last) << "saved progress went backwards";
    last = value;
  }
  // Without this, sixty rounds that all ended before the first save would pass and prove nothing.
  EXPECT_GT(last, 0) << "the writer never finished a flush";
  EXPECT_TRUE(CorruptCopies(file_).empty());
}

}  // namespace
}  // namespace fb

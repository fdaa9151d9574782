#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

namespace fb {

namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

// Quoted and escaped, so a hostile name cannot put control characters into the log.
std::string Describe(const fs::path& path) {
  using nlohmann::json;
  return json(path.string()).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Writes `text` to `path` and forces it to disk. Returns an error description, or nothing.
std::optional<std::string> WriteDurably(const fs::path& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int err = errno;
    return "cannot create " + Describe(path) + ": " + ErrnoText(err);
  }
  if (!WriteAll(fd, text)) {
    const int err = errno;
    ::close(fd);
    return "cannot write " + Describe(path) + ": " + ErrnoText(err);
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return "cannot sync " + Describe(path) + ": " + ErrnoText(err);
  }
  // A failed close can mean lost data on some file systems, so it counts.
  if (::close(fd) != 0) {
    const int err = errno;
    return "cannot close " + Describe(path) + ": " + ErrnoText(err);
  }
  return std::nullopt;
}

// The rename is durable only once the folder entry itself is on disk.
std::optional<std::string> SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    return "cannot open folder " + Describe(folder) + ": " + ErrnoText(err);
  }
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  if (rc != 0) return "cannot sync folder " + Describe(folder) + ": " + ErrnoText(err);
  return std::nullopt;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "00000000-000000";
  if (::localtime_r(&now, &local) != nullptr) {
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  }
  return text;
}

bool PathTaken(const fs::path& path) {
  std::error_code ec;
  // symlink_status, so a dangling link also counts as taken and is never replaced.
  const fs::file_status status = fs::symlink_status(path, ec);
  return fs::exists(status);
}

// What `file` stands for once links are followed: a link is kept and its target replaced, so
// the link goes on naming the saved data. Nothing, with the reason, for a loop of links.
std::optional<fs::path> FollowLinks(fs::path file, std::string& error) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
    fs::path target = fs::read_symlink(file, ec);
    if (ec) {
      error = "cannot read the link " + Describe(file) + ": " + ec.message();
      return std::nullopt;
    }
    file = target.is_absolute() ? target : file.parent_path() / target;
  }
  error = "too many levels of links at " + Describe(file);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ReplaceFileAtomically(const fs::path& given, std::string_view text) {
  std::string linkError;
  const std::optional<fs::path> target = FollowLinks(given, linkError);
  if (!target) return linkError;
  const fs::path& file = *target;
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  // One temporary file per process: a second writer (the save tool while the game runs) never
  // truncates the file this one is about to rename into place.
  fs::path temp = file;
  temp += ".tmp-" + std::to_string(::getpid());

  std::optional<std::string> error;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create folder " + Describe(folder) + ": " + ec.message();
  } else if ((error = WriteDurably(temp, text))) {
    ::unlink(temp.c_str());
  } else if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    error = "cannot rename " + Describe(temp) + " over " + Describe(file) + ": " + ErrnoText(err);
    ::unlink(temp.c_str());
  } else {
    error = SyncFolder(folder);
  }
  return error;
}

std::optional<fs::path> MoveAsideCorrupt(const fs::path& file, std::string& error) {
  fs::path base = file;
  base += ".corrupt-" + Timestamp();
  fs::path target = base;
  // Earlier copies are evidence of earlier failures; never overwrite one.
  for (int n = 2; PathTaken(target) && n < 10000; ++n) {
    target = base;
    target += "-" + std::to_string(n);
  }
  int err = EEXIST;
  if (!PathTaken(target)) err = ::rename(file.c_str(), target.c_str()) == 0 ? 0 : errno;
  if (err != 0) {
    error = ErrnoText(err);
    return std::nullopt;
  }
  return target;
}

}  // namespace fb

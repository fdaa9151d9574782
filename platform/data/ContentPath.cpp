/*
 * Turns file names from scene data into paths under the content folder and reads files up to a
 * size limit. Resolve checks the name as text and then follows links on disk; Read loads the
 * resulting path through ReadRegularFile and turns its reason for failing into a DataError.
 */
#include "platform/data/ContentPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/data/DataError.h"

namespace fb {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) {
  return std::error_code(err, std::generic_category()).message();
}

std::string MegaBytes(size_t bytes) {
  return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MB"
                             : std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> ReadRegularFile(const fs::path& file, size_t maxBytes,
                                           std::string& error, bool pipes) {
  // O_NONBLOCK makes opening a FIFO without a writer return at once instead of waiting. The kind
  // of file is then checked on the open descriptor, so what was checked is what gets read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = ErrnoText(errno);
    return std::nullopt;
  }
  struct stat info {};
  const bool ok = ::fstat(fd, &info) == 0;
  if (ok && pipes && S_ISFIFO(info.st_mode)) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);  // a pipe's writer is on its way
  } else if (!ok || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = S_ISDIR(info.st_mode) ? "it is a folder" : "not a regular file";
    return std::nullopt;
  }
  std::string text;
  const std::string tooBig = "larger than " + MegaBytes(maxBytes);
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    ::close(fd);
    error = tooBig;
    return std::nullopt;
  }
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText(errno);
      ::close(fd);
      return std::nullopt;
    }
    text.append(buffer, static_cast<size_t>(n));
    // The reported size can be out of date, and for a pipe it says nothing of what will come, so
    // the limit is applied again after each chunk.
    if (text.size() > maxBytes) {  // it grew while being read
      ::close(fd);
      error = tooBig;
      return std::nullopt;
    }
  }
  ::close(fd);
  return text;
}

fs::path ContentPath::Resolve(const fs::path& contentDir, const std::string& name,
                              const char* what) {
  fs::path rel(name);
  if (name.empty() || rel.is_absolute())
    throw DataError("'" + name + "' is not " + what + " inside the content folder");
  // Compares whole path parts: "a..b" passes, while "a/../b" is refused even though it would end
  // up inside.
  for (const auto& part : rel)
    if (part == "..") throw DataError("'" + name + "' leaves the content folder");
  fs::path full = (contentDir / rel).lexically_normal();
  // The name stays inside; a link on the way may not lead out.
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(full, ec);
  const fs::path root = fs::weakly_canonical(contentDir, ec);
  if (!ec) {
    // With the root at /c, a file really at /c/x gives "x" and passes; one at /d/x gives "../d/x"
    // and is refused.
    const fs::path inside = real.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..")
      throw DataError("'" + name + "' is a link that leads out of the content folder");
  }
  return full;
}

std::string ContentPath::Read(const fs::path& full, const std::string& name) {
  std::string error;
  std::optional<std::string> text = ReadRegularFile(full, kMaxFileBytes, error);
  if (!text) throw DataError(name + ": cannot read file: " + error);
  return std::move(*text);
}

}  // namespace fb

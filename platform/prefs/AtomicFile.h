#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fb {

// Replaces `file` with `text` so that a crash or power loss leaves either the old or the new file,
// never a torn one: writes "<file>.tmp-<pid>" in the same folder, fsyncs it, renames it over the
// file and fsyncs the folder; creates the folder if needed. A link is kept: the file it points
// to is the one replaced. Nothing on success, else the fault.
std::optional<std::string> ReplaceFileAtomically(const std::filesystem::path& file,
                                                 std::string_view text);

// Renames an unusable `file` to "<file>.corrupt-YYYYMMDD-HHMMSS" ("-2", "-3"... when taken; an
// earlier copy is never replaced). The new name, or nothing with the reason in `error`.
std::optional<std::filesystem::path> MoveAsideCorrupt(const std::filesystem::path& file,
                                                      std::string& error);

}  // namespace fb

#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

/// The folder `file` lies in: its parent, or "." for a bare file name.
[[nodiscard]] std::filesystem::path FolderOf(const std::filesystem::path& file);
/// Writes all of `bytes` to the open file `fd`, retrying interrupted writes; false (errno set) on an error.
bool WriteAll(int fd, std::string_view bytes);
/// Replaces `file` with `bytes` in one step: written to a temporary file beside it (a name of this write's
/// own, "<file>.tmp-XXXXXX", so that no two writers share one), synced, renamed over
/// it, and the folder synced, so a crash or a power cut leaves either the old file or the new one whole.
/// Missing folders are made. Returns false, with an error line starting with `who`, when it failed; the
/// old file then stays.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& bytes, std::string_view who);
/// Removes the temporary files of `file` that writes killed half-way left behind (call only while no
/// other writer can be at work on it), logging each as `who`.
void RemoveTemporaryFiles(const std::filesystem::path& file, std::string_view who);

}  // namespace eng

#include "common/files/temporary_files.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <random>
#include <vector>

namespace tal {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarker = ".taltmp.";
constexpr std::size_t kRandomLetters = 6;

bool alphanumeric(std::string_view text) {
  for (const char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool process_runs(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH); }

fs::path temporary_name(const fs::path& target) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  // Both bounds are inclusive, and sizeof counts the closing null, so the last letter is at sizeof
  // - 2.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string suffix(kMarker);
  suffix += std::to_string(::getpid());
  suffix += '.';
  for (std::size_t i = 0; i < kRandomLetters; ++i) suffix += kLetters[pick(source)];
  fs::path name = target;
  name += suffix;
  return name;
}

pid_t temporary_owner(std::string_view file_name) {
  const std::size_t marker = file_name.rfind(kMarker);
  if (marker == std::string_view::npos || marker == 0) return 0;
  const std::string_view rest = file_name.substr(marker + kMarker.size());
  const std::size_t point = rest.find('.');
  // At most nine digits, so that the number built below cannot overflow a 32-bit pid_t.
  if (point == std::string_view::npos || point == 0 || point > 9) return 0;
  const std::string_view digits = rest.substr(0, point);
  const std::string_view letters = rest.substr(point + 1);
  if (letters.size() != kRandomLetters || !alphanumeric(letters)) return 0;
  pid_t pid = 0;
  for (const char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

void remove_leftover_temporaries(const fs::path& folder, FileSystem& files) {
  std::vector<std::string> names;
  try {
    names = files.list(folder);
  } catch (const FileSystemError&) {
    return;
  }
  for (const std::string& name : names) {
    const pid_t owner = temporary_owner(name);
    if (owner <= 0 || owner == ::getpid() || process_runs(owner)) continue;
    const fs::path path = folder / name;
    try {
      const FileStatus status = files.status(path);
      if (status.kind != FileKind::kRegular) continue;
      files.unlink(path);
    } catch (const FileSystemError&) {
      // Only litter: passed over.
    }
  }
}

}  // namespace tal

#include "common/files/set_journal.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <random>
#include <utility>

#include "common/files/unfinished_writes.h"

namespace tal {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "TAL FILE SET 1";
constexpr std::string_view kPrefix = ".taljournal.";
constexpr std::size_t kRandomLetters = 6;

bool plain(unsigned char c) { return c > ' ' && c < 0x7f && c != '%'; }

std::string encoded(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (plain(byte)) {
      text += c;
    } else {
      text += '%';
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    }
  }
  return text;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The name a field stands for, or nothing when it is not one written by
// encoded(), or names no file of the folder itself.
std::optional<std::string> decoded(std::string_view field) {
  std::string name;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (plain(byte)) {
      name += field[i];
      continue;
    }
    if (byte != '%' || i + 2 >= field.size()) return std::nullopt;
    const int high = hex_value(field[i + 1]);
    const int low = hex_value(field[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    name += static_cast<char>(high * 16 + low);
    i += 2;
  }
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return name;
}

std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    const std::size_t blank = line.find(' ');
    fields.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) break;
    line.remove_prefix(blank + 1);
  }
  return fields;
}

std::optional<std::uintmax_t> length_of(std::string_view field) {
  if (field.empty() || field.size() > 19) return std::nullopt;
  std::uintmax_t value = 0;
  for (const char c : field) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + static_cast<std::uintmax_t>(c - '0');
  }
  return value;
}

std::optional<JournalEntry> entry_of(std::string_view line) {
  const std::vector<std::string_view> fields = fields_of(line);
  if (fields.size() < 2) return std::nullopt;
  const std::optional<std::string> name = decoded(fields[1]);
  if (!name) return std::nullopt;
  JournalEntry entry = JournalEntry::create(*name);
  if (fields[0] == "append" && fields.size() == 3) {
    const auto length = length_of(fields[2]);
    if (!length) return std::nullopt;
    entry.kind = JournalEntry::Kind::kAppend;
    entry.old_length = *length;
  } else if (fields[0] == "create" && fields.size() == 2) {
    entry.kind = JournalEntry::Kind::kCreate;
  } else if (fields[0] == "remove" && fields.size() == 2) {
    entry.kind = JournalEntry::Kind::kRemove;
  } else if (fields[0] == "replace" && fields.size() == 3) {
    const std::optional<std::string> temporary = decoded(fields[2]);
    if (!temporary) return std::nullopt;
    entry.kind = JournalEntry::Kind::kReplace;
    entry.temporary = *temporary;
  } else {
    return std::nullopt;
  }
  return entry;
}

std::string random_letters() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string letters;
  for (std::size_t i = 0; i < kRandomLetters; ++i) letters += kLetters[pick(source)];
  return letters;
}

}  // namespace

std::string journal_header() { return std::string(kHeader) + "\n"; }

std::string journal_line(const JournalEntry& entry) {
  switch (entry.kind) {
    case JournalEntry::Kind::kAppend:
      return "append " + encoded(entry.name) + " " + std::to_string(entry.old_length) + "\n";
    case JournalEntry::Kind::kCreate:
      return "create " + encoded(entry.name) + "\n";
    case JournalEntry::Kind::kReplace:
      return "replace " + encoded(entry.name) + " " + encoded(entry.temporary) + "\n";
    case JournalEntry::Kind::kRemove:
      return "remove " + encoded(entry.name) + "\n";
  }
  return {};
}

JournalContents parse_journal(std::string_view text) {
  JournalContents contents;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) break;  // cut short
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (first) {
      first = false;
      if (line != kHeader) return {};
      continue;
    }
    if (line == "commit") {
      contents.committed = true;
    } else if (line == "abort") {
      contents.aborted = true;
    } else if (const std::optional<JournalEntry> entry = entry_of(line)) {
      bool known = false;
      for (JournalEntry& earlier : contents.entries) {
        if (earlier.name == entry->name) {
          earlier = *entry;
          known = true;
        }
      }
      if (!known) contents.entries.push_back(*entry);
    }
  }
  return contents;
}

pid_t journal_owner(std::string_view file_name) {
  if (!file_name.starts_with(kPrefix)) return 0;
  const std::string_view rest = file_name.substr(kPrefix.size());
  const std::size_t point = rest.find('.');
  if (point == std::string_view::npos || point == 0 || point > 9) return 0;
  const std::string_view letters = rest.substr(point + 1);
  if (letters.size() != kRandomLetters) return 0;
  for (const char c : letters) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return 0;
  }
  pid_t pid = 0;
  for (const char c : rest.substr(0, point)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

SetJournal::SetJournal(FileSystem& files, fs::path folder) : files_(files), folder_(std::move(folder)) {
  if (folder_.empty()) folder_ = ".";
}

SetJournal::~SetJournal() { leave(); }

void SetJournal::record(std::string_view lines) {
  if (fd_ < 0) {
    for (int attempt = 0; fd_ < 0; ++attempt) {
      path_ = folder_ / (std::string(kPrefix) + std::to_string(::getpid()) + "." + random_letters());
      try {
        fd_ = files_.create_exclusive(path_, 0644);
      } catch (const FileSystemError& error) {
        path_.clear();
        if (error.number() != EEXIST || attempt == 99) throw;
      }
    }
    slot_ = register_temporary(path_.c_str());
    files_.write(fd_, journal_header());
    files_.write(fd_, lines);
    files_.sync(fd_);
    // The journal's name must be on the disk before what it undoes.
    const int dir = files_.open_folder(folder_);
    try {
      files_.sync(dir);
    } catch (const FileSystemError& error) {
      close_quietly(files_, dir);
      if (error.number() != EINVAL && error.number() != EROFS) throw;
      return;
    }
    files_.close(dir);
    return;
  }
  files_.write(fd_, lines);
  files_.sync(fd_);
}

void SetJournal::leave() noexcept {
  unregister_temporary(std::exchange(slot_, -1));
  if (fd_ >= 0) close_quietly(files_, std::exchange(fd_, -1));
}

bool SetJournal::remove() noexcept {
  leave();
  if (path_.empty()) return true;
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      files_.unlink(path_);
      path_.clear();
      return true;
    } catch (const FileSystemError& error) {
      if (error.number() == ENOENT) {
        path_.clear();
        return true;
      }
    }
  }
  return false;
}

}  // namespace tal

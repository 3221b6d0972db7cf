#include "common/files/faulty_file_system.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/temporary_files.h"

namespace tal {

void FaultyFileSystem::check_open(const std::filesystem::path& path) const {
  const std::string name = path.filename().string();
  std::string target = name;
  // Cutting at the last marker gives the replaced file's name, so denying "a.csv" also denies
  // "a.csv.taltmp." plus any suffix that temporary_owner accepts.
  if (temporary_owner(name) > 0) target = name.substr(0, name.rfind(".taltmp."));
  if (denied_.contains(name) || denied_.contains(target)) throw FileSystemError(FileOperation::kOpen, EACCES);
}

void FaultyFileSystem::step(FileOperation operation) {
  ++operations_;
  if (killing_operation_ && operations_ == *killing_operation_) ::kill(::getpid(), SIGKILL);
  if (failing_operation_ && operations_ == *failing_operation_) throw FileSystemError(operation, operation_error_);
}

int FaultyFileSystem::open_for_reading(const std::filesystem::path& path) {
  step(FileOperation::kOpen);
  check_open(path);
  return real_.open_for_reading(path);
}

int FaultyFileSystem::open_for_append(const std::filesystem::path& path) {
  step(FileOperation::kOpen);
  check_open(path);
  return real_.open_for_append(path);
}

int FaultyFileSystem::create_exclusive(const std::filesystem::path& path, mode_t permissions) {
  step(FileOperation::kCreate);
  check_open(path);
  return real_.create_exclusive(path, permissions);
}

void FaultyFileSystem::write(int file, std::string_view bytes) {
  step(FileOperation::kWrite);
  ++writes_;
  if (failing_write_ && writes_ == *failing_write_) throw FileSystemError(FileOperation::kWrite, write_error_);
  if (disk_left_) {
    const std::size_t fits = static_cast<std::size_t>(std::min<std::uintmax_t>(*disk_left_, bytes.size()));
    real_.write(file, bytes.substr(0, fits));
    *disk_left_ -= fits;
    if (fits < bytes.size()) throw FileSystemError(FileOperation::kWrite, ENOSPC);
    return;
  }
  real_.write(file, bytes);
}

// A close that fails lets the file go all the same, as the system's does.
void FaultyFileSystem::close(int file) {
  try {
    step(FileOperation::kClose);
  } catch (const FileSystemError&) {
    close_quietly(real_, file);
    throw;
  }
  real_.close(file);
}

void FaultyFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  step(FileOperation::kRename);
  if (rename_error_) throw FileSystemError(FileOperation::kRename, *rename_error_);
  real_.rename(from, to);
}

}  // namespace tal

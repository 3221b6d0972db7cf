// A file system that fails on purpose, for tests: it passes every call to
// the real one (or another) and fails the ones it was told to, as a disk,
// a folder's permissions or another file system would. What it does not
// fail is done for real, so that what a failure leaves on the disk can be
// looked at afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "common/files/file_system.h"

namespace tal {

class FaultyFileSystem : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& real = system_files()) : real_(real) {}

  // The n-th write from now (1 the next) fails with `error`, nothing of it
  // written.
  void fail_write(long n, int error = EIO) {
    failing_write_ = writes_ + n;
    write_error_ = error;
  }
  // The disk is full once `bytes` more bytes are written: the write that
  // reaches it writes what fits and then fails with ENOSPC, as do the
  // writes after it.
  void fill_disk_after(std::uintmax_t bytes) { disk_left_ = bytes; }
  // Opening a file of this name, in any folder and for any purpose, fails
  // with EACCES; so does creating a temporary file that is to replace it.
  void deny_open(std::string file_name) { denied_.insert(std::move(file_name)); }
  // Every rename fails with `error` (EXDEV, EIO), nothing renamed.
  void fail_renames(int error) { rename_error_ = error; }
  // The n-th operation of any kind from now (1 the next: an open, a read,
  // a sync, a status...) fails with `error`, nothing of it done (a close
  // lets the file go, as the system's does); the ones after it are done
  // again.
  void fail_operation(long n, int error = EIO) {
    failing_operation_ = operations_ + n;
    operation_error_ = error;
  }
  // The process is killed (SIGKILL) as the n-th operation from now begins,
  // as kill -9 or a power cut would stop it there.
  void kill_at_operation(long n) { killing_operation_ = operations_ + n; }

  long writes() const { return writes_; }
  long operations() const { return operations_; }
  // Whether the operation given to fail_operation() was reached.
  bool failed_operation() const { return failing_operation_ && operations_ >= *failing_operation_; }

  int open_for_reading(const std::filesystem::path& path) override;
  int open_for_append(const std::filesystem::path& path) override;
  int create_exclusive(const std::filesystem::path& path, mode_t permissions) override;
  int open_folder(const std::filesystem::path& path) override {
    step(FileOperation::kOpen);
    return real_.open_folder(path);
  }
  std::size_t read(int file, std::span<char> bytes) override {
    step(FileOperation::kRead);
    return real_.read(file, bytes);
  }
  void write(int file, std::string_view bytes) override;
  void sync(int file) override {
    step(FileOperation::kSync);
    real_.sync(file);
  }
  void sync_file_system(int folder) override {
    step(FileOperation::kSync);
    real_.sync_file_system(folder);
  }
  void close(int file) override;
  void truncate(int file, std::uintmax_t length) override {
    step(FileOperation::kTruncate);
    real_.truncate(file, length);
  }
  void rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  void unlink(const std::filesystem::path& path) override {
    step(FileOperation::kUnlink);
    real_.unlink(path);
  }
  FileStatus status(const std::filesystem::path& path) override {
    step(FileOperation::kStatus);
    return real_.status(path);
  }
  FileStatus target_status(const std::filesystem::path& path) override {
    step(FileOperation::kStatus);
    return real_.target_status(path);
  }
  FileStatus status(int file) override {
    step(FileOperation::kStatus);
    return real_.status(file);
  }
  std::vector<std::string> list(const std::filesystem::path& folder) override {
    step(FileOperation::kList);
    return real_.list(folder);
  }
  void make_folder(const std::filesystem::path& path, mode_t permissions) override {
    step(FileOperation::kOpen);
    real_.make_folder(path, permissions);
  }
  void remove_folder(const std::filesystem::path& path) override {
    step(FileOperation::kUnlink);
    real_.remove_folder(path);
  }
  void copy_permissions(int file, const FileStatus& from) override {
    step(FileOperation::kPermissions);
    real_.copy_permissions(file, from);
  }

 private:
  // Counts the operation, and kills the process or fails it when its turn
  // has come.
  void step(FileOperation operation);

  // Throws EACCES when the name, or the file a temporary name stands for,
  // is denied.
  void check_open(const std::filesystem::path& path) const;

  FileSystem& real_;
  long writes_ = 0;
  std::optional<long> failing_write_;
  int write_error_ = EIO;
  std::optional<std::uintmax_t> disk_left_;
  std::set<std::string> denied_;
  std::optional<int> rename_error_;
  long operations_ = 0;
  std::optional<long> failing_operation_;
  int operation_error_ = EIO;
  std::optional<long> killing_operation_;
};

}  // namespace tal

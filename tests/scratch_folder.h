// A scratch working folder of its own, for tests and benchmarks alike:
// nothing here needs a test framework.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

namespace tal::testing {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline fs::path source_path(const std::string& relative) { return fs::path(TAL_SOURCE_DIR) / relative; }

class ScratchFolder {
 public:
  // A new folder under the system's temporary folder whose name starts with
  // `prefix`; created exclusively, so that parallel runs never share one
  // and nothing planted at a known name is used. Removed with all it holds
  // when the object goes.
  explicit ScratchFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw fs::filesystem_error("cannot make a scratch folder", std::error_code(errno, std::generic_category()));
    }
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  void write(const std::string& name, const std::string& bytes) const { write_file(path_ / name, bytes); }
  std::string read(const std::string& name) const { return read_file(path_ / name); }
  bool has(const std::string& name) const { return fs::exists(path_ / name); }
  // The names the folder holds, for telling that nothing else was left.
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(path_)) found.insert(entry.path().filename().string());
    return found;
  }
  // Copies a file of the repository (data/ or tests/decks/) into the folder.
  void copy_in(const std::string& relative, const std::string& name) const {
    fs::copy_file(source_path(relative), path_ / name, fs::copy_options::overwrite_existing);
  }

 private:
  fs::path path_;
};

}  // namespace tal::testing

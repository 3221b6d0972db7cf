#include "tl/practice_files.h"

#include <algorithm>
#include <system_error>

#include "common/card_text.h"
#include "common/text_file.h"

namespace tal::menu {

namespace fs = std::filesystem;

namespace {

bool is_doc_name(const std::string& name) {
  return name.size() > 4 && upper_case(name.substr(name.size() - 4)) == ".DOC";
}

// Whether the folder holds the name, as typed or in another letter case.
bool holds(const fs::path& folder, const std::string& name) {
  std::error_code error;
  return fs::exists(typed_file(folder, name), error);
}

// Removes the files this copy made; a file that cannot be removed stays.
void undo_copies(const fs::path& working_folder, const std::vector<std::string>& copied) {
  for (const std::string& name : copied) {
    try {
      delete_file(working_folder / name);
    } catch (const FileError&) {
    }
  }
}

}  // namespace

std::vector<std::string> suite_file_names(const fs::path& data_folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(data_folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    const std::string name = it->path().filename().string();
    if (is_doc_name(name) && !it->is_directory(kind)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool offer_applies(const fs::path& working_folder) {
  std::error_code error;
  fs::directory_iterator it(working_folder, error);
  if (error) return false;  // a folder that cannot be listed is not offered files
  for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
    if (it->path().filename().string().front() != '.') return false;
  }
  return !error;
}

std::vector<std::string> missing_files(const std::vector<std::string>& names, const fs::path& working_folder) {
  std::vector<std::string> missing;
  for (const std::string& name : names) {
    if (!holds(working_folder, name)) missing.push_back(name);
  }
  return missing;
}

std::vector<std::string> copy_missing_files(const fs::path& data_folder, const std::vector<std::string>& names,
                                            const fs::path& working_folder) {
  std::vector<std::string> copied;
  try {
    for (const std::string& name : missing_files(names, working_folder)) {
      const std::string bytes = read_bytes(data_folder / name);
      // Looked at again just before the write: a file that appeared
      // meanwhile is the operator's and is kept.
      if (holds(working_folder, name)) continue;
      write_text_file(working_folder / name, WriteMode::kReplace, bytes);
      copied.push_back(name);
    }
  } catch (const FileError&) {
    undo_copies(working_folder, copied);
    throw;
  }
  return copied;
}

}  // namespace tal::menu

#include "tl/practice_files.h"

#include <algorithm>

#include "common/text/card_text.h"
#include "common/files/text_file.h"

namespace tal::menu {

namespace fs = std::filesystem;

namespace {

bool is_doc_name(const std::string& name) {
  return name.size() > 4 && upper_case(name.substr(name.size() - 4)) == ".DOC";
}

bool is_scans_name(const std::string& name) { return upper_case(name) == kPracticeScansFolder; }

// Whether the folder holds the name, as typed or in another letter case.
bool holds(FileSystem& files, const fs::path& folder, const std::string& name) {
  return file_exists(files, typed_file(folder, name, files));
}

// Whether the name leads to a folder, through any links.
bool is_folder(FileSystem& files, const fs::path& path) {
  try {
    return files.target_status(path).kind == FileKind::kFolder;
  } catch (const FileSystemError&) {
    return false;
  }
}

// Removes a folder this copy made and the files in it; what cannot be
// removed stays.
void remove_copied_folder(FileSystem& files, const fs::path& folder) {
  try {
    for (const std::string& name : files.list(folder)) {
      try {
        delete_file(folder / name, files);
      } catch (const FileError&) {
      }
    }
    files.remove_folder(folder);
  } catch (const FileSystemError&) {
  }
}

// Removes the files and folders this copy made; a file that cannot be
// removed stays.
void undo_copies(FileSystem& files, const fs::path& working_folder, const std::vector<std::string>& copied) {
  for (const std::string& name : copied) {
    if (is_folder(files, working_folder / name)) {
      remove_copied_folder(files, working_folder / name);
      continue;
    }
    try {
      delete_file(working_folder / name, files);
    } catch (const FileError&) {
    }
  }
}

bool is_regular(FileSystem& files, const fs::path& path) {
  try {
    return files.target_status(path).kind == FileKind::kRegular;
  } catch (const FileSystemError&) {
    return false;
  }
}

// The regular files of a data folder, in name order.
std::vector<std::string> files_in(FileSystem& files, const fs::path& folder, const std::string& name) {
  std::vector<std::string> found;
  try {
    for (const std::string& entry : files.list(folder)) {
      if (is_regular(files, folder / entry)) found.push_back(entry);
    }
  } catch (const FileSystemError& failure) {
    throw FileError("cannot read the folder " + name + ": " + failure.what(), failure.missing());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A data folder copied as a new folder of the working folder, with every
// regular file it holds; a failure takes the copy back.
void copy_folder(FileSystem& files, const fs::path& from, const fs::path& to, const std::string& name) {
  const std::vector<std::string> inside = files_in(files, from, name);
  try {
    files.make_folder(to);
  } catch (const FileSystemError& failure) {
    throw FileError("cannot make the folder " + name + ": " + failure.what());
  }
  try {
    for (const std::string& file : inside) {
      write_text_file(to / file, WriteMode::kReplace, read_bytes(from / file, kLargestTextBytes, files), files);
    }
  } catch (const FileError&) {
    remove_copied_folder(files, to);
    throw;
  }
}

}  // namespace

std::vector<std::string> suite_file_names(const fs::path& data_folder, FileSystem& files) {
  std::vector<std::string> names;
  try {
    for (const std::string& name : files.list(data_folder)) {
      const bool folder = is_folder(files, data_folder / name);
      if (folder ? is_scans_name(name) : is_doc_name(name)) names.push_back(name);
    }
  } catch (const FileSystemError&) {
    // A folder that cannot be listed offers what was found.
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool offer_applies(const fs::path& working_folder, FileSystem& files) {
  try {
    for (const std::string& name : files.list(working_folder)) {
      if (name.front() != '.') return false;
    }
    return true;
  } catch (const FileSystemError&) {
    return false;  // a folder that cannot be listed is not offered files
  }
}

std::vector<std::string> missing_files(const std::vector<std::string>& names, const fs::path& working_folder,
                                       FileSystem& files) {
  std::vector<std::string> missing;
  for (const std::string& name : names) {
    if (!holds(files, working_folder, name)) missing.push_back(name);
  }
  return missing;
}

std::vector<std::string> copy_missing_files(const fs::path& data_folder, const std::vector<std::string>& names,
                                            const fs::path& working_folder, FileSystem& files) {
  std::vector<std::string> copied;
  try {
    for (const std::string& name : missing_files(names, working_folder, files)) {
      if (is_folder(files, data_folder / name)) {
        copy_folder(files, data_folder / name, working_folder / name, name);
        copied.push_back(name);
        continue;
      }
      const std::string bytes = read_bytes(data_folder / name, kLargestTextBytes, files);
      // Looked at again just before the write: a file that appeared
      // meanwhile is the operator's and is kept.
      if (holds(files, working_folder, name)) continue;
      write_text_file(working_folder / name, WriteMode::kReplace, bytes, files);
      copied.push_back(name);
    }
  } catch (const FileError&) {
    undo_copies(files, working_folder, copied);
    throw;
  }
  return copied;
}

}  // namespace tal::menu

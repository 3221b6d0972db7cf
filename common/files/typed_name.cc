#include "common/files/typed_name.h"

#include "common/files/text_file.h"

namespace tal {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileHere = "Please give the name of a file in this folder (no /, and not . or ..).";
constexpr const char* kFolderHere = "Please give the name of a folder in this folder (no /, and not . or ..).";
constexpr const char* kNotAFile = " is not a file: a folder, device or pipe cannot be read or replaced.";

}  // namespace

bool names_a_file_here(std::string_view reply) {
  return reply.find('/') == std::string_view::npos && reply != "." && reply != "..";
}

NameLeadsTo what_is_at(const fs::path& path, FileSystem& files) {
  try {
    switch (files.target_status(path).kind) {
      case FileKind::kRegular:
        return NameLeadsTo::kFile;
      case FileKind::kFolder:
        return NameLeadsTo::kFolder;
      case FileKind::kLink:  // not given through links; taken as the other kinds
      case FileKind::kOther:
        return NameLeadsTo::kOtherKind;
    }
  } catch (const FileSystemError& error) {
    if (error.missing()) return NameLeadsTo::kNothing;
  }
  return NameLeadsTo::kUnknown;
}

TypedName typed_name(const fs::path& folder, const std::string& reply, FileSystem& files) {
  if (!names_a_file_here(reply)) return {NameLeadsTo::kOtherFolder, {}};
  if (reply.empty()) return {NameLeadsTo::kNothing, {}};
  fs::path path = typed_file(folder, reply, files);
  const NameLeadsTo leads_to = what_is_at(path, files);
  return {leads_to, std::move(path)};
}

std::optional<std::string> file_name_refusal(const TypedName& name, std::string_view reply) {
  switch (name.leads_to) {
    case NameLeadsTo::kOtherFolder:
      return kFileHere;
    case NameLeadsTo::kFolder:
    case NameLeadsTo::kOtherKind:
      return std::string(reply) + kNotAFile;
    case NameLeadsTo::kFile:
    case NameLeadsTo::kNothing:
    case NameLeadsTo::kUnknown:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> folder_name_refusal(const TypedName& name) {
  if (name.leads_to == NameLeadsTo::kOtherFolder) return kFolderHere;
  return std::nullopt;
}

}  // namespace tal

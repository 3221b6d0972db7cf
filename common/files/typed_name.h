// The file a reply to a file-name prompt names, and why a reply is refused.
// Every name typed at a prompt is a name of the working folder: a reply
// with a `/` in it, or `.` or `..`, names another folder (or one of the
// folders themselves) and is refused before anything is looked up. A name
// that exists but is no regular file, itself or through symbolic links (a
// folder, a device, a named pipe, a socket), is refused too. It is told by
// the file system's status alone, never opened: a device may give bytes
// without end, a pipe none for ever, and replacing either would put a
// regular file in its place. A link that leads to a regular file is a name
// of the folder and may be read; whether a link may be written is the rule
// of the file sets (file_set.h), which refuse every link.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/files/file_system.h"

namespace tal {

enum class NameLeadsTo {
  kFile,         // a regular file, itself or through links
  kNothing,      // no file of that name (a link to nothing included), or an empty reply
  kOtherFolder,  // a `/` in the reply, or `.` or `..`
  kFolder,       // a folder, itself or through links
  kOtherKind,    // a device, a named pipe or a socket, itself or through links
  kUnknown,      // its status cannot be had (no permission, a loop of links): opening it says why
};

struct TypedName {
  NameLeadsTo leads_to = NameLeadsTo::kNothing;
  // The file meant (typed_file: the name as typed, else the one file of
  // the folder whose name differs only in letter case); empty for a name
  // of another folder or an empty reply.
  std::filesystem::path path;
};

// Whether a reply can be a name of the working folder: no `/`, and not `.`
// or `..`. An empty reply can (each prompt gives it its own meaning).
bool names_a_file_here(std::string_view reply);

// What the file at `path` is, by its status alone (through any links).
NameLeadsTo what_is_at(const std::filesystem::path& path, FileSystem& files);

// What a reply names in the working folder `folder`.
TypedName typed_name(const std::filesystem::path& folder, const std::string& reply, FileSystem& files);

// The message line for a reply at a prompt that reads or writes a file,
// when the reply is refused: a name of another folder, or an existing name
// that is no regular file. Nothing for a file, a missing name or an
// unknown one, which each prompt goes on with in its own way.
std::optional<std::string> file_name_refusal(const TypedName& name, std::string_view reply);

// The same at a prompt for a folder of the working folder (a folder of
// scans): only a name of another folder is refused here; a name that is
// no folder is the prompt's own message.
std::optional<std::string> folder_name_refusal(const TypedName& name);

}  // namespace tal

// The team graph program's run from the introduction to the hand-over.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/console/bye_reply.h"
#include "common/files/file_set.h"
#include "common/text/card_text.h"
#include "common/contest/graph_template.h"
#include "common/console/hand_over.h"
#include "common/program/print_file_choice.h"
#include "common/files/text_file.h"
#include "common/files/typed_name.h"
#include "talgraph/point_listing.h"
#include "talgraph/print_copy.h"
#include "talgraph/screens.h"
#include "talgraph/talgraph.h"
#include "talgraph/team_graph.h"
#include "talgraph/team_picture.h"
#include "talgraph/team_points.h"
#include "talgraph/team_tables.h"

namespace tal::talgraph {

namespace {

// The file the operator means by a reply: the example file for an empty
// one, PRINT.FIL for that name in any case, otherwise the reply as typed.
// Whether the name leads to a regular file, through any links.
bool is_regular_file(FileSystem& files, const std::filesystem::path& path) {
  try {
    return files.target_status(path).kind == FileKind::kRegular;
  } catch (const FileSystemError&) {
    return false;
  }
}

std::string table_file_name(const std::string& reply) {
  if (reply.empty()) return kExampleFile;
  if (upper_case(reply) == kPrintFile) return kPrintFile;
  return reply;
}

// The file a reply names in this folder, or nothing after its refusal (a
// name of another folder, or of no regular file, is never opened).
std::optional<std::filesystem::path> unless_refused(Session& session, const TypedName& typed, const std::string& name) {
  if (const std::optional<std::string> refusal = file_name_refusal(typed, name)) {
    show_name_refused(session.console, *refusal);
    return std::nullopt;
  }
  return typed.path;
}

// The file to read for a named file: the copy of PRINT.FIL (made now), or
// nothing after a refused name or a failed copy. BYE hands over to the
// menu program.
std::optional<std::filesystem::path> file_to_read(Session& session, const std::string& name) {
  Console& console = session.console;
  if (name == kPrintFile) {
    const std::filesystem::path print = session.file(kPrintFile);
    if (!unless_refused(session, {what_is_at(print, session.files), print}, kPrintFile)) return std::nullopt;
    show_creating_copy(console);
    try {
      copy_print_file(session.file(kPrintFile), session.file(kPrintCopyFile), session.files);
      session.summary.wrote(kPrintCopyFile);
    } catch (const FileError& error) {
      show_copy_failed(console, error.what());
      return std::nullopt;
    }
    return session.file(kPrintCopyFile);
  }
  if (is_bye(name)) hand_over();
  return unless_refused(session, typed_name(session.folder, name, session.files), name);
}

// A table file by the name the operator gave it, and its lines.
struct TableFile {
  std::string name;
  std::vector<std::string> lines;
};

// The lines of a table file, or nothing after the screen has said why the
// file cannot be read (text after its Ctrl-Z, more than the largest text,
// a read error).
std::optional<std::vector<std::string>> table_lines(Session& session, const std::filesystem::path& path) {
  try {
    return read_lines(path, kLargestTextBytes, session.files);
  } catch (const FileError& error) {
    show_table_unreadable(session.console, error.what());
    return std::nullopt;
  }
}

// The file the operator names, asking again until one opens and reads.
TableFile read_table_file(Session& session) {
  for (;;) {
    const std::string name = table_file_name(ask_table_file(session.console));
    const std::optional<std::filesystem::path> path = file_to_read(session, name);
    if (path && is_regular_file(session.files, *path)) {
      if (std::optional<std::vector<std::string>> lines = table_lines(session, *path)) return {name, std::move(*lines)};
    }
    show_correct_name_wanted(session.console);
  }
}

// The graphs of a run and their pictures form one set of files: PRINT.FIL
// grows by every graph of the run or by none, and the pictures are those
// of this run, put in place with the graphs.
struct RunFiles {
  explicit RunFiles(FileSystem& files) : set(files) {}
  FileSet set;
  int pictures = 0;  // the numbered pictures the run has made
};

// Puts the run's graphs and pictures in place, and with them removes the
// numbered pictures an earlier run with more tables left, so that the
// pictures are all this run's or all the earlier ones'. A folder of such a
// name is no picture: it is named on the screen and passed over.
void put_in_place(Session& session, RunFiles& files) {
  for (int stale = files.pictures + 1; files.pictures > 0; ++stale) {
    const std::filesystem::path path = session.file(team_picture_file(stale));
    FileKind kind = FileKind::kOther;
    try {
      kind = session.files.status(path).kind;
    } catch (const FileSystemError&) {
      break;  // no such picture: the earlier run's end
    }
    if (kind == FileKind::kFolder) {
      show_stale_picture_kept(session.console, path.filename().string());
    } else {
      files.set.remove(path);
    }
  }
  files.set.commit();
}

// The team graph template (the working folder's copy, else the suite's),
// or a hand-over after a message when it is missing or short: a graph
// without its scale line would not be known as one by a later run. The graphs made before it are kept.
std::vector<std::string> graph_template(Session& session, RunFiles& files) {
  GraphTemplateFile file = read_graph_template(session.suite_folder(kGraphTemplateFile), kGraphTemplateFile, session.files);
  if (!file.complete()) {
    put_in_place(session, files);
    show_graph_template_unusable(session.console, file);
    hand_over();
  }
  return std::move(file.lines);
}

// The table's graph for PRINT.FIL, then its picture, into the run's files.
void graph_table(Session& session, RunFiles& files, TeamTable& table, int graph_number) {
  Console& console = session.console;
  const TeamGraph picture = team_picture(table);  // in row order, before the sort
  order_by_score(table.points);
  show_point_listing(console, point_listing(table.points));
  const std::vector<std::string> graph = graph_template(session, files);
  const std::vector<std::string> lines =
      graph_lines(table.points, graph, [&](int score) { show_plot_progress(console, score); });
  ReportFile print = ReportFile::append(session.file(kPrintFile), session.files);
  print.print(team_graph_section(table, graph, lines));
  print.close_into(files.set);
  session.summary.wrote(kPrintFile);
  session.write_beside(files.set, team_picture_file(graph_number), team_plot_svg(picture));
  files.pictures = graph_number;
}

}  // namespace

void run(Session& session) {
  show_introduction(session.console);
  const TableFile file = read_table_file(session);
  TableSearch found = search_tables(file.lines);
  if (found.tables.empty() && found.earlier_graphs == 0) {
    // Nothing to graph, and nothing graphed before: say so, write nothing.
    show_no_table(session.console, file.name);
    session.summary.note("No AVERAGE OF ALL SCORES table was found in " + file.name + ".");
  } else {
    RunFiles files(session.files);
    int graph_number = 0;
    for (TeamTable& table : found.tables) graph_table(session, files, table, ++graph_number);
    put_in_place(session, files);
    show_closing(session.console);
  }
  hand_over();
}

}  // namespace tal::talgraph

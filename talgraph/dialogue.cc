// The team graph program's run from the introduction to the hand-over.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "common/beside_reports.h"
#include "common/bye_reply.h"
#include "common/card_text.h"
#include "common/graph_template.h"
#include "common/hand_over.h"
#include "common/print_file_choice.h"
#include "common/text_file.h"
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

// The file to read for a reply: the example file for an empty reply, the
// copy of PRINT.FIL for PRINT.FIL in any case (made now), or nothing after
// a failed copy. BYE hands over to the menu program.
std::optional<std::filesystem::path> file_to_read(Session& session, std::string reply) {
  Console& console = session.console;
  if (reply.empty()) reply = kExampleFile;
  if (upper_case(reply) == kPrintFile) {
    show_creating_copy(console);
    try {
      copy_print_file(session.file(kPrintFile), session.file(kPrintCopyFile));
    } catch (const FileError& error) {
      show_copy_failed(console, error.what());
      return std::nullopt;
    }
    return session.file(kPrintCopyFile);
  }
  if (is_bye(reply)) hand_over();
  return typed_file(session.folder, reply);
}

// The lines of the file the operator names, asking again until one opens.
// A file that exists but cannot be read ends the run with the reason.
std::vector<std::string> read_table_file(Session& session) {
  for (;;) {
    const std::optional<std::filesystem::path> path = file_to_read(session, ask_table_file(session.console));
    std::error_code error;
    if (path && std::filesystem::is_regular_file(*path, error)) return read_lines(*path);
    show_correct_name_wanted(session.console);
  }
}

// The team graph template, or a hand-over after a message when it is
// missing or short: a graph without its scale line would not be known as
// one by a later run.
std::vector<std::string> graph_template(Session& session) {
  GraphTemplateFile file = read_graph_template(session.folder, kGraphTemplateFile);
  if (!file.complete()) {
    show_graph_template_unusable(session.console, file);
    hand_over();
  }
  return std::move(file.lines);
}

// The n-th graph's picture, replacing the one of an earlier run. The first
// picture of a run also clears the numbered pictures an earlier run with
// more tables left, so the pictures are always those of one run.
void write_team_picture(Session& session, const TeamGraph& picture, int graph_number) {
  const bool written =
      write_beside_reports(session.console, session.file(team_picture_file(graph_number)), team_plot_svg(picture));
  if (!written || graph_number != 1) return;
  int stale = 2;
  while (delete_file(session.file(team_picture_file(stale)))) ++stale;
}

// The table's graph appended to PRINT.FIL, then its picture.
void graph_table(Session& session, TeamTable& table, int graph_number) {
  Console& console = session.console;
  const TeamGraph picture = team_picture(table);  // in row order, before the sort
  order_by_score(table.points);
  show_point_listing(console, point_listing(table.points));
  const std::vector<std::string> graph = graph_template(session);
  const std::vector<std::string> lines =
      graph_lines(table.points, graph, [&](int score) { show_plot_progress(console, score); });
  ReportFile print = ReportFile::append(session.file(kPrintFile));
  print.print(team_graph_section(table, graph, lines));
  print.close();
  write_team_picture(session, picture, graph_number);
}

}  // namespace

void run(Session& session) {
  show_introduction(session.console);
  int graph_number = 0;
  for (TeamTable& table : team_tables(read_table_file(session))) graph_table(session, table, ++graph_number);
  show_closing(session.console);
  hand_over();
}

}  // namespace tal::talgraph

/*
 * Hands the dialogue, its help texts and a not-written message to program_main, whose result
 * becomes the exit status.
 */
#include "common/program/session.h"
#include "talreport/help_texts.h"
#include "talreport/talreport.h"

int main() {
  return tal::program_main("talreport", tal::talreport::run, tal::talreport::help_texts(),
                           "CONTEST.HTML and CONTEST.XLSX were not written");
}

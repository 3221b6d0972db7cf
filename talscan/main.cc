// The answer sheet program's process entry.
#include "common/program/session.h"
#include "talscan/help_texts.h"
#include "talscan/talscan.h"

int main() { return tal::program_main("talscan", tal::talscan::run, tal::talscan::help_texts()); }

/*
 * Runs the scoring dialogue under its program name with its help table.
 */
#include "common/program/session.h"
#include "talveron/help_texts.h"
#include "talveron/talveron.h"

int main() { return tal::program_main("talveron", tal::talveron::run, tal::talveron::help_texts()); }

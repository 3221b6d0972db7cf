/*
 * Hands the run function and the help table to program_main.
 */
#include "common/program/session.h"
#include "talcheck/help_texts.h"
#include "talcheck/talcheck.h"

int main() { return tal::program_main("talcheck", tal::talcheck::run, tal::talcheck::help_texts()); }

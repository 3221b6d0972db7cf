/*
 * Starts the team graph dialogue through the shared program_main, whose result becomes the exit
 * status.
 */
#include "common/program/session.h"
#include "talgraph/help_texts.h"
#include "talgraph/talgraph.h"

int main() { return tal::program_main("talgraph", tal::talgraph::run, tal::talgraph::help_texts()); }

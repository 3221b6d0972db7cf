/*
 * Hands the talitems run function and help texts to program_main.
 */
#include "common/program/session.h"
#include "talitems/help_texts.h"
#include "talitems/talitems.h"

int main() { return tal::program_main("talitems", tal::talitems::run, tal::talitems::help_texts()); }

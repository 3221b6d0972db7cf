#include "common/session.h"
#include "talfixup/talfixup.h"

int main() { return tal::program_main("talfixup", tal::talfixup::run, "no corrected deck was saved"); }

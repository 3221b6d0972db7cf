#include "common/session.h"
#include "talgraph/talgraph.h"

int main() { return tal::program_main("talgraph", tal::talgraph::run); }

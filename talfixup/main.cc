#include "common/program/session.h"
#include "talfixup/help_texts.h"
#include "talfixup/talfixup.h"

int main() {
  return tal::program_main("talfixup", tal::talfixup::run, tal::talfixup::help_texts(), "no corrected deck was saved");
}

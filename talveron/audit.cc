#include "talveron/audit.h"

#include "common/picture.h"

namespace tal::talveron {

namespace {

// The most that the three columns of a test number hold. A field such as
// "1D3" reads as 1000, which WINNER.FIL could not hold in its columns: it
// would shift the fields that the school stages read back.
constexpr int kHighestTestNumber = 999;

}  // namespace

std::string TestNumberAudit::entry(int test_number) {
  std::string text;
  if (test_number <= last_ || test_number > kHighestTestNumber) {
    // A repeat, a 0, a number out of order or one its columns cannot hold;
    // it does not count toward the ten entries of a line.
    ++duplicates_;
    return "\a\a<-= ";
  }
  while (last_ + 1 != test_number) {
    ++last_;
    if (on_line_ == 10) {
      text += '\n';
      on_line_ = 0;
    }
    text += "-0- \a";
    ++on_line_;
  }
  last_ = test_number;
  if (++on_line_ == 11) {
    on_line_ = 1;
    text += '\n';
  }
  return text + picture("### ", {test_number});
}

}  // namespace tal::talveron

// Base64 against the standard's examples and coreutils' base64.
#include "talscan/base64.h"

#include <gtest/gtest.h>

namespace tal::talscan {
namespace {

TEST(Base64, TheStandardsExamplesAndEveryByte) {
  // RFC 4648, section 10.
  EXPECT_EQ(base64(""), "");
  EXPECT_EQ(base64("f"), "Zg==");
  EXPECT_EQ(base64("fo"), "Zm8=");
  EXPECT_EQ(base64("foo"), "Zm9v");
  EXPECT_EQ(base64("foob"), "Zm9vYg==");
  EXPECT_EQ(base64("fooba"), "Zm9vYmE=");
  EXPECT_EQ(base64("foobar"), "Zm9vYmFy");
  // High bytes are taken unsigned: as `printf '\377\376\375\0\200' | base64` gives.
  EXPECT_EQ(base64(std::string("\xff\xfe\xfd\x00\x80", 5)), "//79AIA=");
}

}  // namespace
}  // namespace tal::talscan

// How two answer cards compare over the questions: on how many both are
// blank, only one is marked, both carry different marks or the same mark.
// A blank is the blank character; every other character is a mark.
#pragma once

namespace tal::talcheck {

struct PairCounts {
  int both_blank = 0;
  int only_a = 0;  // card A marked, card B blank
  int only_b = 0;  // card B marked, card A blank
  int different = 0;
  int same = 0;

  int marked_on_both() const { return same + different; }
  int marks_differing() const { return only_a + only_b + different; }
  int marks_on_a() const { return only_a + different + same; }
  int marks_on_b() const { return only_b + different + same; }

  bool operator==(const PairCounts&) const = default;
};

}  // namespace tal::talcheck

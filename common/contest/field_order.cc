#include "common/contest/field_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <utility>

#include "common/contest/ordering_sort.h"

namespace tal {

namespace {

// The widest field that fits a packed key.
constexpr std::size_t kWidestPackedField = 15;

// A field of at most 15 characters as two numbers that compare as the
// field does: its characters as unsigned bytes from the most significant
// on, padded with zero bytes, and its length last. Where the padded bytes
// agree, the shorter field is a prefix of the longer (whose further bytes
// are zeros), so the length decides as a comparison of the texts does.
struct PackedField {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  std::uint32_t card = 0;
};

std::uint64_t big_endian(const unsigned char* bytes) {
  std::uint64_t value = 0;
  for (int k = 0; k < 8; ++k) value = value << 8 | bytes[k];
  return value;
}

PackedField packed(std::string_view field, std::uint32_t card) {
  unsigned char bytes[16] = {};
  if (!field.empty()) std::memcpy(bytes, field.data(), field.size());
  bytes[15] = static_cast<unsigned char>(field.size());
  return {big_endian(bytes), big_endian(bytes + 8), card};
}

// One byte of a packed key, from the least significant (0) to the most (15).
unsigned key_byte(const PackedField& key, int byte) {
  const std::uint64_t word = byte < 8 ? key.low : key.high;
  return static_cast<unsigned>(word >> (8 * (byte % 8)) & 0xff);
}

// Packed keys in ascending order, by one stable distribution per byte from
// the least significant on; a byte that all keys share is passed over.
void sort_packed(std::vector<PackedField>& keys) {
  constexpr int kBytes = 16;
  std::vector<std::array<std::size_t, 256>> counts(kBytes);
  for (const PackedField& key : keys) {
    for (int byte = 0; byte < kBytes; ++byte) ++counts[static_cast<std::size_t>(byte)][key_byte(key, byte)];
  }
  std::vector<PackedField> spread(keys.size());
  for (int byte = 0; byte < kBytes; ++byte) {
    std::array<std::size_t, 256>& count = counts[static_cast<std::size_t>(byte)];
    if (std::find(count.begin(), count.end(), keys.size()) != count.end()) continue;
    std::size_t start = 0;
    for (std::size_t& places : count) start += std::exchange(places, start);
    for (const PackedField& key : keys) spread[count[key_byte(key, byte)]++] = key;
    keys.swap(spread);
  }
}

// Each card's rank among the fields, from 0 for the smallest, from the
// entries in ascending order: equal neighbours share a rank.
template <class Entry, class Equal, class CardOf>
std::vector<std::uint32_t> ranks_of(const std::vector<Entry>& ascending, Equal equal, CardOf card_of) {
  std::vector<std::uint32_t> ranks(ascending.size());
  std::uint32_t rank = 0;
  for (std::size_t at = 0; at < ascending.size(); ++at) {
    if (at > 0 && !equal(ascending[at - 1], ascending[at])) ++rank;
    ranks[card_of(ascending[at])] = rank;
  }
  return ranks;
}

// The cards are any list of texts that index as a vector does.
template <class Cards>
std::vector<std::uint32_t> field_ranks(const Cards& cards, int first, int last) {
  const std::size_t n = cards.size();
  if (last - std::max(first, 1) + 1 <= static_cast<int>(kWidestPackedField)) {
    std::vector<PackedField> keys(n);
    for (std::size_t at = 0; at < n; ++at) keys[at] = packed(card_field(cards[at], first, last), static_cast<std::uint32_t>(at));
    sort_packed(keys);
    return ranks_of(
        keys, [](const PackedField& a, const PackedField& b) { return a.high == b.high && a.low == b.low; },
        [](const PackedField& key) { return key.card; });
  }
  // A wider field is compared as text.
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  const auto field = [&](std::uint32_t card) { return card_field(cards[card], first, last); };
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return field(a) < field(b); });
  return ranks_of(
      order, [&](std::uint32_t a, std::uint32_t b) { return field(a) == field(b); }, [](std::uint32_t card) { return card; });
}

// The steps of one pass of the ordering sort (ordering_sort_values) with
// gap `gap`, on entries of rank above and card below compared by rank
// alone, for the chains that start at entries first .. last (chain c is
// entries c, c + gap, c + 2 gap ...), taken row by row as the sort takes
// them. Within one row the steps each start on an entry of their own chain,
// which no other of them moves, so whether each starts a walk back is known
// before any of them is taken: the comparisons of up to 64 such steps are
// made together, without a branch each, and only the steps that walk are
// then taken, in order.
void ordering_pass(std::uint64_t* data, int n, int gap, int first, int last) {
  const auto greater = [](std::uint64_t a, std::uint64_t b) { return a >> 32 > b >> 32; };
  // Entries are numbered from 1.
  const auto v = [data](int entry) -> std::uint64_t& { return data[entry - 1]; };
  for (int row = 0; first + row <= n - gap; row += gap) {
    for (int from = first + row; from <= std::min(last + row, n - gap); from += 64) {
      const int steps = std::min({64, last + row - from + 1, n - gap - from + 1});
      std::uint64_t walks = 0;
      for (int k = 0; k < steps; ++k) walks |= std::uint64_t{greater(v(from + k), v(from + k + gap))} << k;
      while (walks != 0) {
        const int j = from + std::countr_zero(walks);
        walks &= walks - 1;
        const std::uint64_t walking = v(j + gap);
        int i = j;
        for (;;) {
          v(i + gap) = v(i);
          i -= gap;
          if (i <= 1 || !greater(v(i), walking)) break;
        }
        v(i + gap) = walking;
      }
    }
  }
}

// Chains a worker takes at a time in a pass: a row of them fills whole
// cache lines, so that workers on neighbouring blocks seldom write the same
// line. A pass of fewer than two blocks' worth is taken on one worker.
constexpr int kChainBlock = 64;

// The whole ordering sort. A pass's chains never touch one another and
// each chain's steps keep their order, so on more than one worker the
// chains of a wide pass are shared out in blocks of neighbouring chains
// and the result is that of the steps taken one after the other.
void ordering_sort_ranked(std::vector<std::uint64_t>& entries, WorkerPool& pool) {
  const int n = static_cast<int>(entries.size());
  std::uint64_t* const data = entries.data();
  for (const int gap : ordering_gaps(n)) {
    if (pool.size() == 1 || gap < 2 * kChainBlock) {
      ordering_pass(data, n, gap, 1, gap);
      continue;
    }
    pool.for_each((gap + kChainBlock - 1) / kChainBlock, [&](std::int64_t block, int) {
      const int first = 1 + static_cast<int>(block) * kChainBlock;
      ordering_pass(data, n, gap, first, std::min(gap, first + kChainBlock - 1));
    });
  }
}

}  // namespace

std::string_view card_field(std::string_view card, int first, int last) {
  first = std::max(first, 1);
  if (last < first || static_cast<std::size_t>(first) > card.size()) return {};
  return card.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

std::vector<std::uint32_t> ordering_of_keys(const std::vector<std::uint32_t>& keys, WorkerPool& pool) {
  // Key above, entry below: one number per entry, compared by key alone.
  std::vector<std::uint64_t> entries(keys.size());
  for (std::size_t at = 0; at < entries.size(); ++at) entries[at] = std::uint64_t{keys[at]} << 32 | at;
  ordering_sort_ranked(entries, pool);
  std::vector<std::uint32_t> order(entries.size());
  for (std::size_t at = 0; at < entries.size(); ++at) order[at] = static_cast<std::uint32_t>(entries[at]);
  return order;
}

std::vector<std::uint32_t> field_ordering(const std::vector<std::string>& cards, int first, int last, WorkerPool& pool) {
  return ordering_of_keys(field_ranks(cards, first, last), pool);
}

std::vector<std::uint32_t> field_ordering(const std::vector<std::string_view>& cards, int first, int last,
                                          WorkerPool& pool) {
  return ordering_of_keys(field_ranks(cards, first, last), pool);
}

}  // namespace tal

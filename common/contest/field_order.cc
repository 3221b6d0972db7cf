#include "common/contest/field_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>

#include "common/contest/ordering_sort.h"
#include "common/text/prefetch.h"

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

// Keys a worker distributes or packs at a time; fewer keys than two such
// stretches are distributed on one worker.
constexpr std::size_t kKeyStretch = 8192;

// Keys in ascending order of their `digits` digits, digit_of(key, d) from
// the least significant (d = 0) on, each below `values`: one stable
// distribution per digit, passing over a digit that all keys share. On
// several workers each distribution counts and then places stretches of
// keys side by side: a stretch's keys of one digit value go after those of
// the stretches before it, so each distribution stays stable.
template <class Key, class DigitOf>
void distribution_sort(std::vector<Key>& keys, int digits, std::size_t values, DigitOf digit_of, WorkerPool& pool) {
  const std::size_t n = keys.size();
  const std::size_t stretches = pool.size() == 1 ? 1 : std::max<std::size_t>(1, n / kKeyStretch);
  const auto stretch_begin = [&](std::int64_t s) { return static_cast<std::size_t>(s) * n / stretches; };
  std::vector<Key> spread(n);
  std::vector<std::vector<std::uint32_t>> places(stretches, std::vector<std::uint32_t>(values));
  for (int digit = 0; digit < digits; ++digit) {
    pool.for_each(static_cast<std::int64_t>(stretches), [&](std::int64_t s, int) {
      std::vector<std::uint32_t>& count = places[static_cast<std::size_t>(s)];
      std::fill(count.begin(), count.end(), 0u);
      for (std::size_t at = stretch_begin(s); at < stretch_begin(s + 1); ++at) ++count[digit_of(keys[at], digit)];
    });
    // A digit that every key shares sorts nothing.
    bool shared = false;
    for (std::size_t value = 0; value < values && !shared; ++value) {
      std::size_t total = 0;
      for (const std::vector<std::uint32_t>& count : places) total += count[value];
      shared = total == n;
    }
    if (shared) continue;
    std::uint32_t start = 0;
    for (std::size_t value = 0; value < values; ++value) {
      for (std::vector<std::uint32_t>& count : places) start += std::exchange(count[value], start);
    }
    pool.for_each(static_cast<std::int64_t>(stretches), [&](std::int64_t s, int) {
      std::vector<std::uint32_t>& place = places[static_cast<std::size_t>(s)];
      for (std::size_t at = stretch_begin(s); at < stretch_begin(s + 1); ++at) spread[place[digit_of(keys[at], digit)]++] = keys[at];
    });
    keys.swap(spread);
  }
}

// Packed keys in ascending order, a byte a digit.
void sort_packed(std::vector<PackedField>& keys, WorkerPool& pool) {
  distribution_sort(keys, 16, 256, key_byte, pool);
}

// A field as a whole number that orders as the field does, where the
// characters the fields use are few: each character becomes its place
// among them (1 for the lowest), a field that ends early has 0 in each
// place past its end (so a field comes before the longer ones it begins),
// and the places make the digits of a number in base (characters + 1).
struct CodedField {
  std::uint64_t code = 0;
  std::uint32_t card = 0;
};

// Bits of a coded field's digit in the distribution: 2,048 counters a
// stretch stay in the processor's nearest caches.
constexpr int kCodeDigitBits = 11;

// Each byte's digit among the bytes that the fields use (0 for a byte no
// field uses), and the base of the code.
struct FieldAlphabet {
  std::array<std::uint16_t, 256> digit{};
  std::uint64_t base = 1;
};

std::int64_t stretches_of(std::size_t n) { return static_cast<std::int64_t>((n + kKeyStretch - 1) / kKeyStretch); }

// Calls body(k) for each card k of stretch s, the cards' text fetched ahead.
template <class Cards, class Body>
void for_stretch(const Cards& cards, std::int64_t s, Body body) {
  const std::size_t end = std::min(cards.size(), static_cast<std::size_t>(s + 1) * kKeyStretch);
  for (std::size_t at = static_cast<std::size_t>(s) * kKeyStretch; at < end; ++at) {
    prefetch_line(cards, at + kPrefetchDistance);
    body(at);
  }
}

template <class Cards>
FieldAlphabet field_alphabet(const Cards& cards, int first, int last, WorkerPool& pool) {
  std::vector<std::array<bool, 256>> used(static_cast<std::size_t>(stretches_of(cards.size())));
  pool.for_each(stretches_of(cards.size()), [&](std::int64_t s, int) {
    std::array<bool, 256>& seen = used[static_cast<std::size_t>(s)];
    for_stretch(cards, s, [&](std::size_t at) {
      for (const char c : card_field(cards[at], first, last)) seen[static_cast<unsigned char>(c)] = true;
    });
  });
  FieldAlphabet alphabet;
  for (std::size_t byte = 0; byte < 256; ++byte) {
    const bool any = std::any_of(used.begin(), used.end(), [byte](const std::array<bool, 256>& seen) { return seen[byte]; });
    if (any) alphabet.digit[byte] = static_cast<std::uint16_t>(alphabet.base++);
  }
  return alphabet;
}

// The number of code digits of kCodeDigitBits that fields of `width`
// characters need in the alphabet's base, or 0 when the codes would not
// fit 64 bits.
int code_digits(std::uint64_t base, int width) {
  std::uint64_t largest = 1;
  for (int place = 0; place < width; ++place) {
    if (largest > std::numeric_limits<std::uint64_t>::max() / base) return 0;
    largest *= base;
  }
  const int bits = std::bit_width(largest - 1);
  return std::max(1, (bits + kCodeDigitBits - 1) / kCodeDigitBits);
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
std::vector<std::uint32_t> field_ranks(const Cards& cards, int first, int last, WorkerPool& pool) {
  const std::size_t n = cards.size();
  const int width = std::max(0, last - std::max(first, 1) + 1);
  const FieldAlphabet alphabet = field_alphabet(cards, first, last, pool);
  if (const int digits = code_digits(alphabet.base, width); digits > 0) {
    std::vector<CodedField> keys(n);
    pool.for_each(stretches_of(n), [&](std::int64_t s, int) {
      for_stretch(cards, s, [&](std::size_t at) {
        const std::string_view field = card_field(cards[at], first, last);
        std::uint64_t code = 0;
        for (int place = 0; place < width; ++place) {
          const std::size_t p = static_cast<std::size_t>(place);
          code = code * alphabet.base + (p < field.size() ? alphabet.digit[static_cast<unsigned char>(field[p])] : 0u);
        }
        keys[at] = {code, static_cast<std::uint32_t>(at)};
      });
    });
    distribution_sort(
        keys, digits, std::size_t{1} << kCodeDigitBits,
        [](const CodedField& key, int digit) {
          return static_cast<std::size_t>(key.code >> (kCodeDigitBits * digit) & ((1u << kCodeDigitBits) - 1));
        },
        pool);
    return ranks_of(
        keys, [](const CodedField& a, const CodedField& b) { return a.code == b.code; },
        [](const CodedField& key) { return key.card; });
  }
  if (width <= static_cast<int>(kWidestPackedField)) {
    std::vector<PackedField> keys(n);
    pool.for_each(stretches_of(n), [&](std::int64_t s, int) {
      for_stretch(cards, s, [&](std::size_t at) { keys[at] = packed(card_field(cards[at], first, last), static_cast<std::uint32_t>(at)); });
    });
    sort_packed(keys, pool);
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

// Chains a worker takes at a time in a wide pass: a row of them fills two
// cache lines, so that workers on neighbouring blocks seldom write the same
// line, and a pass of a few hundred chains still has blocks for every
// worker.
constexpr int kChainBlock = 16;

// How many shares of a wide pass each worker is handed, at most.
constexpr int kSharesPerWorker = 4;

// The narrowest pass that is taken in place in blocks of chains.
constexpr int kWidePass = 128;

// The entries held chain by chain for one gap: chain c (from 0) holds
// entries c, c + gap, c + 2 gap ... (from 0) one after the other, from slot
// c x stride on. The entries in deck order are the layout of gap 1.
struct ChainLayout {
  std::uint64_t* slots;
  int gap;
  int stride;
};

int chain_stride(int n, int gap) { return (n + gap - 1) / gap; }

// The steps of one pass on one chain held in a row: the insertion steps of
// the chain's entries in order. A walk back stops where the whole list's
// entry number would be 1 or less, which in the first chain (lowest = 1)
// is its first entry, compared only when a step starts there.
void chain_pass(std::uint64_t* chain, int length, int lowest) {
  const auto greater = [](std::uint64_t a, std::uint64_t b) { return a >> 32 > b >> 32; };
  for (int x = 0; x + 1 < length; ++x) {
    if (!greater(chain[x], chain[x + 1])) continue;
    const std::uint64_t walking = chain[x + 1];
    int y = x;
    for (;;) {
      chain[y + 1] = chain[y];
      --y;
      if (y < lowest || !greater(chain[y], walking)) break;
    }
    chain[y + 1] = walking;
  }
}

// Gathers chain c of `to`'s gap from the entries held as `from` lays them
// out, into its row of `to`, and takes the pass's steps on it there. The
// row is the worker's own, so workers on neighbouring chains never write
// the same cache line but at a row's ends.
void gather_and_pass(const ChainLayout& from, const ChainLayout& to, int n, int c) {
  std::uint64_t* const row = to.slots + static_cast<std::ptrdiff_t>(c) * to.stride;
  // Entry p = c + k x gap sits in `from` at chain p mod from.gap, place
  // p / from.gap; both step on by the gap's quotient and remainder.
  const int step_chains = to.gap % from.gap;
  const int step_places = to.gap / from.gap;
  int chain = c % from.gap;
  int place = c / from.gap;
  int length = 0;
  for (int p = c; p < n; p += to.gap) {
    row[length++] = from.slots[static_cast<std::ptrdiff_t>(chain) * from.stride + place];
    chain += step_chains;
    place += step_places;
    if (chain >= from.gap) {
      chain -= from.gap;
      ++place;
    }
  }
  chain_pass(row, length, c == 0 ? 1 : 0);
}

// Entries a worker gathers back into deck order at a time.
constexpr int kGatherBlock = 8192;

std::int64_t blocks_of_entries(int n) { return (n + kGatherBlock - 1) / kGatherBlock; }

// Entries block x kGatherBlock on, from where `from` holds them, in order.
void gather_entries(const ChainLayout& from, int n, std::int64_t block, std::uint64_t* out) {
  const int first = static_cast<int>(block) * kGatherBlock;
  const int end = std::min(n, first + kGatherBlock);
  int chain = first % from.gap;
  int place = first / from.gap;
  for (int p = first; p < end; ++p) {
    out[p] = from.slots[static_cast<std::ptrdiff_t>(chain) * from.stride + place];
    if (++chain == from.gap) {
      chain = 0;
      ++place;
    }
  }
}

// The whole ordering sort. A pass's chains never touch one another and
// each chain's steps keep their order, so on more than one worker the
// passes' chains are shared out and the result is that of the steps taken
// one after the other. A wide pass works in place, in blocks of
// neighbouring chains. A narrower pass has too few chains for blocks of
// them: each chain is gathered into a row of its own in a second buffer,
// where one worker takes its steps, and the next pass gathers from there.
void ordering_sort_ranked(std::vector<std::uint64_t>& entries, WorkerPool& pool) {
  const int n = static_cast<int>(entries.size());
  const std::vector<int> gaps = ordering_gaps(n);
  if (pool.size() == 1) {
    for (const int gap : gaps) ordering_pass(entries.data(), n, gap, 1, gap);
    return;
  }
  std::vector<std::uint64_t> rows[2];
  ChainLayout held{entries.data(), 1, n};
  int spare = 0;
  for (const int gap : gaps) {
    if (gap >= kWidePass) {
      // A few shares per worker, each of whole blocks of chains: handing
      // out thousands of small blocks one by one would cost more than
      // their steps.
      const int blocks = (gap + kChainBlock - 1) / kChainBlock;
      const int shares = std::min(blocks, kSharesPerWorker * pool.size());
      pool.for_each(shares, [&](std::int64_t share, int) {
        const int first_block = static_cast<int>(share * blocks / shares);
        const int end_block = static_cast<int>((share + 1) * blocks / shares);
        const int first = 1 + first_block * kChainBlock;
        ordering_pass(entries.data(), n, gap, first, std::min(gap, end_block * kChainBlock));
      });
      continue;
    }
    if (gap == 1) {
      // The last pass has one chain, the list itself: its entries are
      // gathered back in order on the workers, then walked on one.
      if (held.slots != entries.data()) {
        pool.for_each(blocks_of_entries(n), [&](std::int64_t block, int) { gather_entries(held, n, block, entries.data()); });
      }
      chain_pass(entries.data(), n, 1);
      break;
    }
    std::vector<std::uint64_t>& buffer = rows[spare];
    buffer.resize(static_cast<std::size_t>(gap) * static_cast<std::size_t>(chain_stride(n, gap)));
    const ChainLayout to{buffer.data(), gap, chain_stride(n, gap)};
    const ChainLayout from = held;
    pool.for_each(gap, [&](std::int64_t c, int) { gather_and_pass(from, to, n, static_cast<int>(c)); });
    held = to;
    spare = 1 - spare;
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
  return ordering_of_keys(field_ranks(cards, first, last, pool), pool);
}

std::vector<std::uint32_t> field_ordering(const std::vector<std::string_view>& cards, int first, int last,
                                          WorkerPool& pool) {
  return ordering_of_keys(field_ranks(cards, first, last, pool), pool);
}

}  // namespace tal

// The records of the spreadsheet files the other programs write: fields
// separated by commas, quoted fields with their quotes doubled, records
// ended by CR LF (or LF alone). The bytes come a block at a time, as a file
// is read, and a record may run across blocks, so that a file of any
// length is read holding one record at a time. Values are kept as the text
// the file holds, but for the apostrophe the writer puts in front of a text
// that a spreadsheet would run (csv.h), which is taken away again.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tal::talreport {

class CsvRecords {
 public:
  // Gives the next block of the bytes, or false at their end. A block
  // stays valid until the next call.
  using NextBlock = std::function<bool(std::string_view&)>;

  enum class Read {
    kRecord,     // `fields` holds the next record
    kEnd,        // no record is left
    kMalformed,  // a quoted field is not closed, or text follows its closing quote
  };

  explicit CsvRecords(NextBlock next_block) : next_block_(std::move(next_block)) {}

  // The next record into `fields` (which keeps its room from one record to
  // the next). An empty line at the very end of the bytes is no record.
  Read next(std::vector<std::string>& fields);

 private:
  // The next byte into `c`: false at the end of the bytes.
  bool next_byte(char& c);
  // Whether the bytes have ended, reading the next block when this one is used up.
  bool at_end();

  NextBlock next_block_;
  std::string_view block_;
  std::size_t at_ = 0;
  bool ended_ = false;
};

}  // namespace tal::talreport

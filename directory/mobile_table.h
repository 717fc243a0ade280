#ifndef AREACODE_DIRECTORY_MOBILE_TABLE_H_
#define AREACODE_DIRECTORY_MOBILE_TABLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The home place of a Chinese mobile number, the place where it was first
// issued, by its first seven digits (its prefix): a table such as
// data/mobile.txt, in UTF-8. Each line but comments, which begin with "#",
// is a run of prefixes that share a place:
//   FIRST<TAB>PLACE  or  FIRST-LAST<TAB>PLACE
// where FIRST and LAST are prefixes of seven digits from 1300000 to 1999999,
// FIRST <= LAST, the runs in increasing order and disjoint. PLACE is written
// as the label of a directory line ("连云港市 江苏省"). Prefixes in no run are
// unknown. Empty lines are passed over, a line may end in CR LF, and the
// table may begin with a UTF-8 byte-order mark.
class MobileTable {
 public:
  // Reads the table at path, a block at a time. Throws FileError: "Cannot
  // open file ..." when it cannot be read, and "Cannot read the mobile table
  // "<path>": line N ..." for the first line that is no run in order.
  static MobileTable Load(const std::string& path);

  // The home place of one mobile number, as PlaceOf gives it, found in the
  // table at path itself by a binary search of its lines: a few hundred bytes
  // read at each of about twenty places, for a single number, which then
  // costs no reading of the whole table. Only the lines it reads are checked.
  // Throws FileError as Load does.
  static std::string LookUp(const std::string& path, std::string_view national);

  // The table that text holds (for tests and tools); name stands for its
  // file in the errors.
  static MobileTable Parse(std::string_view text, std::string_view name);

  // The distinct places of the table are numbered from 0 to places() - 1,
  // in the order of their first run.
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

  // The number of the home place of the mobile number that national begins
  // with (its first seven digits), or kUnknown when the table does not know
  // it or national does not begin with seven digits. Costs a binary search
  // among the few runs that begin with the same four digits.
  std::size_t PlaceNumberOf(std::string_view national) const;
  // The place numbered number, viewing the table.
  std::string_view Place(std::size_t number) const;
  // The home place of the mobile number that national begins with, or empty.
  std::string_view PlaceOf(std::string_view national) const;

  std::size_t runs() const { return runs_; }
  std::size_t places() const { return place_ends_.size(); }

 private:
  class Reader;

  // The prefixes from 1300000 to 1999999 in spans, each the run of a place or
  // a hole between runs, which knows no place, in increasing order from
  // 1300000. The span that holds a prefix is the last that starts no later:
  // found among those that start in the prefix's block of a thousand, and the
  // one before them. A span is one number: where it starts in its block
  // (kOffsetShift bits up) and its place's number, or kHole.
  static constexpr std::uint32_t kBlock = 1000;
  static constexpr int kOffsetShift = 22;
  static constexpr std::uint32_t kHole = (std::uint32_t{1} << kOffsetShift) - 1;
  std::vector<std::uint32_t> spans_;
  // For each block, the first span that starts in it or later, and one more
  // at the end for all of them.
  std::vector<std::uint32_t> block_starts_;
  std::size_t runs_ = 0;
  // The places one after the other, and where each ends.
  std::string place_text_;
  std::vector<std::uint32_t> place_ends_;
};

// The full path of "mobile.txt" beside areacode.txt in the folder of the
// running executable (see ExecutableFolder).
std::string MobileTablePath();

#endif  // AREACODE_DIRECTORY_MOBILE_TABLE_H_

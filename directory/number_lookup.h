#ifndef AREACODE_DIRECTORY_NUMBER_LOOKUP_H_
#define AREACODE_DIRECTORY_NUMBER_LOOKUP_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "directory/code_prefixes.h"
#include "directory/directory.h"
#include "directory/label_index.h"
#include "directory/mobile_carrier.h"
#include "directory/mobile_table.h"
#include "directory/number_kinds.h"
#include "directory/phone_number.h"
#include "directory/scan.h"

// The whole question "which entries does this telephone number have, and what
// is it?", answered as values; the program that asks words and prints them.
//
// A number read from text (phone_number.h) is answered by its kind. A fixed
// line's number has the entries whose code begins its national number and
// leaves a local number of seven or eight digits, in file order: the first
// code that leaves another length is noted, and the search goes on to a later
// code that fits (with the codes 10 and 106, "010 6552 99887" is 106's). A
// mobile number has the entries whose label is its home place in the mobile
// table, and the operator first given its range (mobile_carrier.h), whether
// or not its home is known. Nationwide, service and emergency numbers have no
// area code: they are answered with their kind alone. A number whose final
// "-" group may be its extension (hyphen_tail) is answered as a whole when it
// can be, and otherwise with that group as its extension.

// How a NumberLookup reads the mobile table. For one number, only the lines
// that a binary search of the file meets (MobileTable::LookUp), which costs
// about a hundredth of reading the shipped table whole. For many, the whole
// table, once: every mobile number of a batch is then answered from a table
// checked whole, or none is.
enum class MobileTableUse { kOneNumber, kManyNumbers };

// Why a number has no entry; the program that talks to the user words it.
struct NumberUnanswered {
  enum Reason {
    kNone,           // it has entries
    kNoCode,         // no code of the directory begins its national number
    kLocalNumber,    // the first code that began it (what) left a local
                     // number of digits other than seven or eight
    kNoAreaCode,     // its kind (nationwide, service, emergency) has none
    kUnknownPrefix,  // the mobile table knows no home for its first seven
                     // digits (what)
    kNoPlaceEntry,   // no label of the directory is its home place (what)
    kNoMobileTable,  // the mobile table cannot be read (what: the error)
  };
  Reason reason = kNone;
  // For the reasons that name what; stale for the others.
  std::string what;
  std::size_t digits = 0;  // for kLocalNumber
};

// What a lookup tells of one number: the reading answered (or the number as a
// whole, when none was), its entries and why it has none. Views the
// PhoneNumber looked up and the Directory.
struct NumberResult {
  LineKind kind = LineKind::kFixed;
  std::string_view national;       // digits, without the extension
  std::string_view extension;      // digits, or empty
  std::string_view text;           // the number as written, without the extension
  std::vector<LineEntry> entries;  // in file order
  // For a fixed line found by an area code no longer used (place_names.h):
  // that code, without its trunk 0; empty for every other number.
  std::string_view retired_code;
  NumberUnanswered why;

  // What an answer shows as the number: for a fixed line the local number
  // after entry's code, and otherwise the whole national number.
  std::string_view SubscriberOf(const DirectoryEntry& entry) const;
  // A mobile number's operator, when known (MobileCarrierOf), and nullptr
  // for every other number; looked up when asked for, which a batch that
  // shows no operator never does.
  const MobileCarrier* Carrier() const;
};

// Looks many numbers up in one Directory, which must outlive the lookup and
// stay unchanged. Not for use by two threads at once.
class NumberLookup {
 public:
  // Mobile numbers' homes are found in the mobile table at mobile_table (by
  // default MobileTablePath()), read when the first of them is looked up, as
  // use says. A table that cannot be read is tried once.
  explicit NumberLookup(const Directory& directory,
                        std::optional<std::string> mobile_table = std::nullopt,
                        MobileTableUse use = MobileTableUse::kManyNumbers);

  // Looks number up (a PhoneNumber whose outcome is kNumber): fills result with its
  // entries, all of them or only the first, and gives whether it has any;
  // result.why says why not. Replaces result's content; costs no allocation
  // once result has room. The first number of each kind builds what that
  // kind needs: the table of codes, or the labels and the mobile table.
  bool Find(const PhoneNumber& number, bool all, NumberResult& result);

 private:
  // Look up the reading that result describes, a fixed line's or a mobile
  // number.
  bool FindFixed(bool all, NumberResult& result);
  bool FindMobile(bool all, NumberResult& result);
  // Where no code of the directory fits: an area code no longer used.
  void FindRetired(bool all, NumberResult& result);
  const LabelIndex& Labels();

  const Directory& directory_;
  std::optional<AreaCodePrefixes> prefixes_;  // built for the first fixed line
  std::optional<std::string> mobile_table_path_;
  const MobileTableUse use_;
  std::string looked_up_;                    // or one number's place, read from it
  std::vector<LineEntry> labelled_;          // and its entries
  std::optional<MobileTable> mobile_table_;  // read whole, for many numbers
  std::string mobile_table_error_;           // or why it could not be read
  std::optional<LabelIndex> labels_;         // built for the first mobile number
  // The entries of each place of the table, found when the table is read.
  std::vector<const std::vector<LineEntry>*> place_entries_;
};

// Called with each entry as it is found and the result so far (its reading);
// the entry views the block being read. Giving false ends the search.
using NumberVisitor = std::function<bool(const LineEntry&, const NumberResult&)>;

// The answers that NumberLookup::Find gives over the Directory of the file at
// path, for a number that is not a mobile one (a mobile number needs the
// labels of the whole Directory): the file is read a block of lines at a
// time (LineBlocks), in the memory of a few blocks whatever its size, and
// each entry is visited as it is found instead of kept in result.entries.
// Gives whether any was found. Throws FileError when the file cannot be read,
// whatever the number.
bool FindNumberInFile(const std::string& path, const PhoneNumber& number, bool all,
                      const NumberVisitor& visit, NumberResult& result);

#endif  // AREACODE_DIRECTORY_NUMBER_LOOKUP_H_

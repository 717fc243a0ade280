#include "directory/number_lookup.h"

#include <utility>

#include "directory/file_error.h"
#include "directory/line_blocks.h"
#include "directory/place_names.h"

namespace {

// One way of reading a number: as a whole, or with its hyphen_tail as its
// extension. Views the PhoneNumber.
struct Reading {
  LineKind kind;
  std::string_view national, extension, text;
};

Reading Whole(const PhoneNumber& number) {
  return Reading{number.kind, number.national, number.extension, number.text};
}

// The number without its final "-" group, which is its extension. The text
// ends with that group's digits after a lone "-".
Reading WithHyphenExtension(const PhoneNumber& number) {
  const std::string_view national = number.national;
  const std::size_t kept = national.size() - number.hyphen_tail;
  return Reading{KindOfNationalNumber(national.substr(0, kept)), national.substr(0, kept),
                 national.substr(kept),
                 number.text.substr(0, number.text.size() - number.hyphen_tail - 1)};
}

// Starts result over for reading, with no entries yet.
void Describe(const Reading& reading, NumberResult& result) {
  result.kind = reading.kind;
  result.national = reading.national;
  result.extension = reading.extension;
  result.text = reading.text;
  result.entries.clear();
  result.retired_code = {};
  result.why.reason = NumberUnanswered::kNone;
}

bool HasAreaCode(LineKind kind) { return kind == LineKind::kFixed || kind == LineKind::kMobile; }

// Whether code, which begins national, leaves a local number of seven or
// eight digits; the first that does not is noted in why. A code that leaves
// more or fewer is not this number's.
bool LeavesALocalNumber(std::string_view national, std::string_view code, NumberUnanswered& why) {
  const std::size_t local = national.size() - code.size();
  if (local >= kShortestLocalNumber && local <= kLongestLocalNumber) return true;
  if (why.reason == NumberUnanswered::kNone)
    why = NumberUnanswered{NumberUnanswered::kLocalNumber, std::string(code), local};
  return false;
}

// Ends result's search: no complaint when it found entries, and the code
// that began no number when it found none and nothing else was noted.
bool Finish(NumberResult& result, bool found) {
  if (found) {
    result.why.reason = NumberUnanswered::kNone;
  } else if (result.why.reason == NumberUnanswered::kNone) {
    result.why.reason = NumberUnanswered::kNoCode;
  }
  return found;
}

// Looks number up with find, which looks one reading up: as a whole, and
// when that has no answer and the number has a hyphen_tail, with the tail as
// its extension. That second reading stands when it has entries or its kind
// has no area code; otherwise the first one's complaint does.
template <typename Find>
bool FindEitherReading(const PhoneNumber& number, NumberResult& result, Find find) {
  if (find(Whole(number))) return true;
  if (number.hyphen_tail == 0) return false;
  NumberUnanswered whole = std::move(result.why);
  const Reading second = WithHyphenExtension(number);
  if (find(second)) return true;
  if (!HasAreaCode(second.kind)) return false;
  Describe(Whole(number), result);
  result.why = std::move(whole);
  return false;
}

}  // namespace

std::string_view NumberResult::SubscriberOf(const DirectoryEntry& entry) const {
  return kind == LineKind::kFixed ? national.substr(entry.Code.size()) : national;
}

const MobileCarrier* NumberResult::Carrier() const {
  return kind == LineKind::kMobile ? MobileCarrierOf(national) : nullptr;
}

NumberLookup::NumberLookup(const Directory& directory, std::optional<std::string> mobile_table,
                           MobileTableUse use)
    : directory_(directory), mobile_table_path_(std::move(mobile_table)), use_(use) {}

bool NumberLookup::Find(const PhoneNumber& number, bool all, NumberResult& result) {
  return FindEitherReading(number, result, [&](const Reading& reading) {
    Describe(reading, result);
    if (reading.kind == LineKind::kMobile) return FindMobile(all, result);
    if (!HasAreaCode(reading.kind)) {
      result.why.reason = NumberUnanswered::kNoAreaCode;
      return false;
    }
    return FindFixed(all, result);
  });
}

bool NumberLookup::FindFixed(bool all, NumberResult& result) {
  // Through the table of every code, which the numbers of a batch share.
  if (!prefixes_) prefixes_.emplace(directory_);
  std::vector<LineEntry>& entries = result.entries;
  const std::string_view national = result.national;
  prefixes_->Find(national, all, entries);
  // Only the first was asked for, and its code is not this number's: the
  // next that is.
  if (!all && !entries.empty() && !LeavesALocalNumber(national, entries[0].entry.Code, result.why))
    prefixes_->Find(national, true, entries);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size() && (all || kept == 0); ++i) {
    if (LeavesALocalNumber(national, entries[i].entry.Code, result.why))
      entries[kept++] = entries[i];
  }
  entries.resize(kept);
  if (kept == 0) FindRetired(all, result);
  return Finish(result, !entries.empty());
}

void NumberLookup::FindRetired(bool all, NumberResult& result) {
  const std::string_view national = result.national;
  for (std::size_t length = 2; length <= 3 && length < national.size(); ++length) {
    const std::size_t local = national.size() - length;
    if (local < kShortestLocalNumber || local > kLongestLocalNumber) continue;
    for (const RetiredCode& row : RetiredCodeRows(national.substr(0, length))) {
      for (const LineEntry& found : Labels().Find(row.today)) {
        if (!all && !result.entries.empty()) break;
        result.entries.push_back(found);
        result.retired_code = row.code;
      }
    }
    if (!result.entries.empty()) {
      result.why.reason = NumberUnanswered::kNone;
      return;
    }
  }
}

const LabelIndex& NumberLookup::Labels() {
  if (!labels_) labels_.emplace(directory_);
  return *labels_;
}

bool NumberLookup::FindMobile(bool all, NumberResult& result) {
  const std::string_view national = result.national;
  if (!mobile_table_path_) mobile_table_path_ = MobileTablePath();
  std::string_view place;
  const std::vector<LineEntry>* entries = nullptr;
  try {
    if (use_ == MobileTableUse::kOneNumber) {
      // One number: its place's lines found in the text, without an index of
      // every label.
      looked_up_ = MobileTable::LookUp(*mobile_table_path_, national);
      place = looked_up_;
      if (!place.empty()) {
        labelled_.clear();
        ForEachEntryLabelled(directory_, place, [this](const LineEntry& found) {
          labelled_.push_back(found);
          return true;
        });
        entries = &labelled_;
      }
    } else {
      if (!mobile_table_ && mobile_table_error_.empty()) {
        mobile_table_ = MobileTable::Load(*mobile_table_path_);
        for (std::size_t number = 0; number < mobile_table_->places(); ++number)
          place_entries_.push_back(&Labels().Find(mobile_table_->Place(number)));
      }
      const std::size_t number =
          mobile_table_ ? mobile_table_->PlaceNumberOf(national) : MobileTable::kUnknown;
      if (number != MobileTable::kUnknown) {
        place = mobile_table_->Place(number);
        entries = place_entries_[number];
      }
    }
  } catch (const FileError& error) {
    mobile_table_error_ = error.what();
  }
  if (!mobile_table_error_.empty()) {
    result.why = NumberUnanswered{NumberUnanswered::kNoMobileTable, mobile_table_error_, 0};
    return false;
  }
  if (entries == nullptr) {
    result.why =
        NumberUnanswered{NumberUnanswered::kUnknownPrefix, std::string(national.substr(0, 7)), 0};
    return false;
  }
  for (const LineEntry& found : *entries) {
    result.entries.push_back(found);
    if (!all) break;
  }
  if (result.entries.empty())
    result.why = NumberUnanswered{NumberUnanswered::kNoPlaceEntry, std::string(place), 0};
  return !result.entries.empty();
}

bool FindNumberInFile(const std::string& path, const PhoneNumber& number, bool all,
                      const NumberVisitor& visit, NumberResult& result) {
  // Opened first: a file that cannot be read fails every number alike.
  LineBlocks file(path);
  bool first = true;
  return FindEitherReading(number, result, [&](const Reading& reading) {
    Describe(reading, result);
    if (!HasAreaCode(reading.kind)) {
      result.why.reason = NumberUnanswered::kNoAreaCode;
      return false;
    }
    // The second reading reads the file again.
    std::optional<LineBlocks> again;
    if (!first) again.emplace(path);
    first = false;
    bool found = false;
    const std::string_view national = reading.national;
    // Every code that holds the number's first digit, of which those that
    // begin it are its codes.
    ForEachMatchInFile(again ? *again : file, ScanField::kCode, national.substr(0, 1),
                       [&](const LineEntry& match) {
                         if (!ValueOfCode(match.entry.Code) ||
                             !national.starts_with(match.entry.Code) ||
                             !LeavesALocalNumber(national, match.entry.Code, result.why))
                           return true;
                         found = true;
                         return visit(match, result) && all;
                       });
    return Finish(result, found);
  });
}

// The scan that searches the bytes for the key (ScanBytes), with each kind of
// byte block this processor runs, against the one that parses every line
// (ScanLineByLine), on any directory and any key: both must give the same
// entry, down to the line it views, or both NotFound. The queries must give
// that outcome too, with a hook or without.
//
// Input: one byte n, then a key of n % 16 + 1 bytes, then the directory. Keys
// are also taken from the directory's own entries and typed text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "directory/byte_block.h"
#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/query.h"
#include "directory/scan.h"
#include "directory/typed_text.h"
#include "fuzz/check.h"

namespace {

bool SameEntry(const QueryOutcome& a, const QueryOutcome& b) {
  return a.kind == b.kind && a.entry.Name.data() == b.entry.Name.data() &&
         a.entry.Name.size() == b.entry.Name.size() && a.entry.Code.data() == b.entry.Code.data() &&
         a.entry.Code.size() == b.entry.Code.size();
}

// The search over the bytes with every kind of byte block this processor
// runs, and with the widest, as the queries run it.
void CompareScans(const Directory& directory, ScanField field, std::string_view key) {
  if (key.empty()) return;
  const QueryOutcome reference = ScanLineByLine(directory, field, key, {});
  const char* const what =
      field == ScanField::kName ? "both scans find the same name" : "both scans find the same code";
  Check(SameEntry(ScanBytes(directory, field, key), reference), what);
  for (const ByteBlocks blocks :
       {ByteBlocks::kPortable, ByteBlocks::kSse2, ByteBlocks::kAvx2, ByteBlocks::kAvx512}) {
    if (CanRun(blocks))
      Check(SameEntry(ScanBytes(directory.Text(), field, key, blocks), reference), what);
  }
}

// The public queries on a typed text: the same outcome with a hook (which
// parses every line) as without one.
void CompareQueries(const Directory& directory, std::string_view typed) {
  int calls = 0;
  const BetweenLines hook = [&calls] { ++calls; };
  const std::string city = NormaliseCityName(typed);
  if (!city.empty()) {
    Check(SameEntry(FindByCityName(directory, city, SearchTheBytes{}),
                    FindByCityName(directory, city, hook)),
          "a city query gives the same with a hook and without");
  }
  const std::string code = NormaliseAreaCode(typed);
  if (!code.empty()) {
    Check(SameEntry(FindByAreaCode(directory, code, SearchTheBytes{}),
                    FindByAreaCode(directory, code, hook)),
          "a code query gives the same with a hook and without");
  }
}

std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return folded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t key_size = std::min<std::size_t>(data[0] % 16 + 1, size - 1);
  const std::string_view key(reinterpret_cast<const char*>(data) + 1, key_size);
  const std::string_view text(reinterpret_cast<const char*>(data) + 1 + key_size,
                              size - 1 - key_size);
  Directory directory;
  directory.Assign(text);

  // The key as given, and folded, which is how the queries hand keys over.
  for (const ScanField field : {ScanField::kName, ScanField::kCode}) {
    CompareScans(directory, field, key);
    CompareScans(directory, field, Folded(key));
  }
  CompareQueries(directory, key);

  // Keys from the first few entries: a piece of each field, folded, which the
  // entry itself (or one before it) must hold.
  int picked = 0;
  for (const std::string_view line : directory.Lines()) {
    if (picked == 4) break;
    const auto entry = ParseLine(line);
    if (!entry) continue;
    ++picked;
    for (const ScanField field : {ScanField::kName, ScanField::kCode}) {
      const std::string_view value = field == ScanField::kName ? entry->Name : entry->Code;
      if (value.empty()) continue;
      const std::size_t start = key_size % value.size();
      const std::string piece = Folded(value.substr(start, 1 + key_size % 8));
      CompareScans(directory, field, piece);
      Check(ScanBytes(directory, field, piece).kind == QueryOutcome::Found,
            "a piece of an entry's field is found");
    }
    CompareQueries(directory, entry->Name);
    CompareQueries(directory, "0" + std::string(entry->Code));
  }
  return 0;
}

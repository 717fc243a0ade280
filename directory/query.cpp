/*
 * Turns away an empty key, then picks the field and the scan; only city keys pass through
 * RewriteAlias.
 */
#include "directory/query.h"

#include "directory/typed_text.h"

namespace {

const QueryOutcome kNoInput{QueryOutcome::NoInput, {}, {}};

}  // namespace

QueryOutcome FindByCityName(const Directory& directory, std::string_view key,
                            const BetweenLines& between_lines) {
  // Both scans answer NotFound for an empty key, so NoInput has to be decided here.
  if (key.empty()) return kNoInput;
  return ScanLineByLine(directory, ScanField::kName, RewriteAlias(key), between_lines);
}

QueryOutcome FindByCityName(const Directory& directory, std::string_view key, SearchTheBytes) {
  if (key.empty()) return kNoInput;
  // The scan folds the directory's bytes but not the key: a capital left in it matches nothing.
  return ScanBytes(directory, ScanField::kName, RewriteAlias(key));
}

QueryOutcome FindByAreaCode(const Directory& directory, std::string_view key,
                            const BetweenLines& between_lines) {
  if (key.empty()) return kNoInput;
  return ScanLineByLine(directory, ScanField::kCode, key, between_lines);
}

QueryOutcome FindByAreaCode(const Directory& directory, std::string_view key, SearchTheBytes) {
  if (key.empty()) return kNoInput;
  // A key over three bytes, such as 0105, gives NotFound before any byte is read.
  return ScanBytes(directory, ScanField::kCode, key);
}

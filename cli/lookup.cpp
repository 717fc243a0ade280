#include "cli/lookup.h"

#include <optional>
#include <string>

#include "cli/batch.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/search.h"
#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/file_error.h"
#include "directory/text_encoding.h"

namespace {

// The project's version, set once in the top CMakeLists.txt.
constexpr char kVersion[] = AREACODE_VERSION;

// Whether an answer's code and name read the same in UTF-8 and in GB18030,
// and so in the file whatever its encoding: they are ASCII, as is the rest of
// the line after the label, where the code's trunk digit stands.
bool ReadTheSameInAnyEncoding(const Answer& answer) {
  return IsAscii(answer.line.substr(EntryLabel(answer.line).size())) && IsAscii(answer.entry.Name);
}

// Loads the directory, or says why it cannot.
bool Load(Directory& directory, const std::string& path, TextOutput& err) {
  try {
    directory.LoadDirectory(path);
    return true;
  } catch (const FileError& error) {
    err.Write(WithFullStop(error.what()) + '\n');
    return false;
  }
}

// Writes the answers of one query; a failure to write them is the exit status.
int WriteAnswers(std::string_view written, TextOutput& out, TextOutput& err) {
  if (out.Write(written)) return kExitFound;
  err.Write("Cannot write the answers.\n");
  return kExitCannotWrite;
}

}  // namespace

int RunLookup(const std::vector<std::string>& args, ByteInput& in, TextOutput& out,
              TextOutput& err) {
  std::string fault;
  std::optional<Request> request = ParseArguments(args, fault);
  if (!request) {
    err.Write(UsageError(fault));
    return kExitUsage;
  }
  out.UseEncoding(request->encoding);
  err.UseEncoding(request->encoding);
  if (request->format == OutputFormat::kJson && !out.KeepsEveryCharacter())
    request->format = OutputFormat::kJsonInAscii;
  switch (request->action) {
    case Request::kHelp:
      return WriteAnswers(Usage(), out, err);
    case Request::kVersion:
      return WriteAnswers(std::string(kVersion) + '\n', out, err);
    case Request::kLookup:
      break;
  }
  const std::string path = request->directory.value_or(DirectoryPath());
  Directory directory;
  if (request->batch) {
    if (!Load(directory, path, err)) return kExitNoDirectory;
    Searcher searcher(directory, request->mobile_table);
    // --encoding gbk or gb18030 names the code page of the input too.
    const bool chinese =
        request->encoding == OutputEncoding::kGbk || request->encoding == OutputEncoding::kGb18030;
    return RunBatch(request->kind, request->all, request->format, searcher, in, out, err,
                    chinese ? InputCodePage::Gb18030() : InputCodePage::System());
  }

  // A single query is read before the directory is loaded: unusable input is
  // reported whether or not the directory can be opened.
  const Search search = PrepareSearch(request->kind, request->query);
  if (search.how == Search::kNothing) {
    err.Write(search.message + '\n');
    return search.status;
  }
  // One query in pinyin, a code or a fixed line's number, written as TSV,
  // shows only codes and names. When its answers' lines are ASCII after their
  // labels, they read the same whatever the file's encoding, so the file is
  // read a block at a time with nothing checked (LineBlocks), the answers
  // collected as they are found; reading stops at the first when only the
  // first is asked for. An answer that holds other bytes sends the query to
  // the file read whole and made UTF-8 (Directory).
  const bool json = IsJson(request->format);
  std::string written;
  if (!json && search.how != Search::kLabel && search.how != Search::kMobile) {
    Unanswered why;
    bool ascii = true;
    bool found = false;
    try {
      found = SearchFile(
          path, search, request->all, false,
          [&](const Answer& answer) {
            ascii = ReadTheSameInAnyEncoding(answer);
            if (ascii) AppendAnswer(written, request->format, std::nullopt, answer);
            return ascii;
          },
          why);
    } catch (const FileError& error) {
      err.Write(WithFullStop(error.what()) + '\n');
      return kExitNoDirectory;
    }
    if (ascii) {
      if (!found) {
        err.Write(why.Complaint(search) + '\n');
        return why.Status();
      }
      return WriteAnswers(written, out, err);
    }
    written.clear();
  }

  if (!Load(directory, path, err)) return kExitNoDirectory;
  Searcher searcher(directory, request->mobile_table, MobileTableUse::kOneNumber);
  std::vector<Answer> answers;
  if (!searcher.Run(search, request->all, json, answers)) {
    // JSON shows what is known of a number without an answer.
    if (const auto& facts = searcher.why().facts) {
      AppendNumberFacts(written, request->format, *facts);
      out.Write(written);
    }
    err.Write(searcher.why().Complaint(search) + '\n');
    return searcher.why().Status();
  }
  for (const Answer& answer : answers) AppendAnswer(written, request->format, std::nullopt, answer);
  return WriteAnswers(written, out, err);
}

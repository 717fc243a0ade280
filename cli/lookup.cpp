#include "cli/lookup.h"

#include <optional>
#include <string>

#include "cli/batch.h"
#include "cli/complaints.h"
#include "cli/options.h"
#include "cli/output.h"
#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/file_error.h"
#include "directory/line_blocks.h"
#include "directory/place_search.h"
#include "directory/text_encoding.h"

namespace {

// The project's version, set once in the top CMakeLists.txt.
constexpr char kVersion[] = AREACODE_VERSION;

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
    err.Write(UnusableComplaint(search, request->query) + '\n');
    return kExitNoInput;
  }
  // One query in pinyin, a code or a fixed line's number is first searched
  // for in the file read a block at a time with nothing checked
  // (LineBlocks), the answers collected as they are found; reading stops at
  // the first when only the first is asked for. The answers' lines read as in
  // the file loaded whole when they are ASCII, or else when the file is UTF-8
  // (LinesReadAsLoaded, which reads it once more but builds nothing). Then
  // they are all there is to say: JSON says more of a number, a reader at a
  // terminal is told of the other places, and where nothing is found a later
  // rule of the search may answer. Everything else is searched in the file
  // read whole and made UTF-8 (Directory).
  const bool json = IsJson(request->format);
  const bool terminal = err.IsTerminal();
  std::string written;
  if (!json && !terminal && search.how != Search::kCharacters && search.how != Search::kMobile) {
    Unanswered why;
    bool ascii = true;  // every answer's line
    bool as_loaded = true;
    bool found = false;
    try {
      found = SearchFile(
          path, search, request->all,
          [&](const Answer& answer) {
            ascii = ascii && IsAscii(answer.line);
            AppendAnswer(written, request->format, std::nullopt, answer);
            return true;
          },
          why);
      as_loaded = ascii || LinesReadAsLoaded(path);
    } catch (const FileError& error) {
      err.Write(WithFullStop(error.what()) + '\n');
      return kExitNoDirectory;
    }
    if (as_loaded && (found || !LaterRulesMayAnswer(search))) {
      if (!found) {
        err.Write(Complaint(why, search) + '\n');
        return ExitStatus(why);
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
    // A reader at a terminal is offered the names a mistyped one may be.
    if (terminal && search.how == Search::kPinyin) {
      constexpr std::size_t kHints = 3;
      err.Write(ComplaintWithHints(search, searcher.NearNames(search.key, kHints)) + '\n');
    } else {
      err.Write(Complaint(searcher.why(), search) + '\n');
    }
    return ExitStatus(searcher.why());
  }
  for (const Answer& answer : answers) AppendAnswer(written, request->format, std::nullopt, answer);
  const int status = WriteAnswers(written, out, err);
  // What the answer says beside itself: that it was found by a name or code
  // of the past, and, at a terminal, which other places match.
  if (const std::string note = FormerNote(answers.front(), request->query); !note.empty())
    err.Write(note + '\n');
  if (terminal && !request->all && search.how != Search::kNumber && search.how != Search::kMobile) {
    std::vector<Answer> every;
    searcher.Run(search, true, false, every);
    if (const std::string note = OthersNote(every, request->query); !note.empty())
      err.Write(note + '\n');
  }
  return status;
}

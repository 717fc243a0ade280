#include "cli/lookup.h"

#include <iostream>
#include <optional>
#include <ostream>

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

// Whether each answer's code and name read the same in UTF-8 and in GB18030,
// and so in the file whatever its encoding: they are ASCII, as is the rest of
// the line after the label, where the code's trunk digit stands.
bool ReadTheSameInAnyEncoding(const std::vector<Answer>& answers) {
  for (const Answer& answer : answers) {
    if (!IsAscii(answer.line.substr(EntryLabel(answer.line).size())) || !IsAscii(answer.entry.Name))
      return false;
  }
  return true;
}

// Loads the directory, or says why it cannot.
bool Load(Directory& directory, const std::string& path, Directory::Check check,
          std::ostream& err) {
  try {
    directory.LoadDirectory(path, check);
    return true;
  } catch (const FileError& error) {
    err << WithFullStop(error.what()) << '\n';
    return false;
  }
}

}  // namespace

int RunLookup(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
  const std::optional<Request> request = ParseArguments(args);
  if (!request) {
    err << Usage();
    return kExitUsage;
  }
  switch (request->action) {
    case Request::kHelp:
      out << Usage();
      return kExitFound;
    case Request::kVersion:
      out << kVersion << '\n';
      return kExitFound;
    case Request::kLookup:
      break;
  }
  const std::string path = request->directory.value_or(DirectoryPath());
  Directory directory;
  if (request->batch) {
    if (!Load(directory, path, Directory::Check::kEncoding, err)) return kExitNoDirectory;
    return RunBatch(request->kind, request->all, request->format, directory, in, out, err);
  }

  // A single query is read before the directory is loaded: unusable input is
  // reported whether or not the directory can be opened.
  const Search search = PrepareSearch(request->kind, request->query);
  if (search.how == Search::kNothing) {
    err << search.message << '\n';
    return search.status;
  }
  // One query in pinyin, a code or a number, written as TSV, shows only
  // codes and names. When its answers' lines are ASCII after their labels, they
  // read the same whatever the file's encoding, so the file is read without
  // the pass that checks its encoding (Directory::Check::kNothing), and read
  // again with it only when an answer holds other bytes.
  const bool json = request->format == OutputFormat::kJson;
  const bool check_later = !json && search.how != Search::kLabel;
  if (!Load(directory, path, check_later ? Directory::Check::kNothing : Directory::Check::kEncoding,
            err))
    return kExitNoDirectory;
  std::optional<Searcher> searcher(directory);
  std::vector<Answer> answers;
  bool found = searcher->Run(search, request->all, json, answers);
  if (found && check_later && !ReadTheSameInAnyEncoding(answers)) {
    if (!Load(directory, path, Directory::Check::kEncoding, err)) return kExitNoDirectory;
    searcher.emplace(directory);
    found = searcher->Run(search, request->all, json, answers);
  }
  if (!found) {
    err << searcher->Complaint(search) << '\n';
    return searcher->Status();
  }
  std::string written;
  for (const Answer& answer : answers) AppendAnswer(written, request->format, std::nullopt, answer);
  out << written;
  return kExitFound;
}

int RunLookup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunLookup(args, std::cin, out, err);
}

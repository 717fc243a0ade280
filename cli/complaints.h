#ifndef AREACODE_CLI_COMPLAINTS_H_
#define AREACODE_CLI_COMPLAINTS_H_

#include <span>
#include <string>
#include <string_view>

#include "directory/place_search.h"

// What areacode-lookup says of a query beside its answers: why it has none,
// with the exit status for it, and the notes that tell a reader at a terminal
// what else the search knows. The search itself is the core's
// (place_search.h); these only word its values.

// Why typed text gives nothing to search (search is kNothing), one line
// without its line break.
std::string UnusableComplaint(const Search& search, std::string_view typed);

// Why search found no answer (why), one line without its line break, and the
// exit status for it: kExitNotFound, kExitNoInput for a local number of the
// wrong length, or kExitNoDirectory for a mobile table that cannot be read.
std::string Complaint(const Unanswered& why, const Search& search);
int ExitStatus(const Unanswered& why);

// The complaint for a name in pinyin that found nothing, with the names
// near it that a user may have meant: `No city matches "kunshang"; did you
// mean kunshan (昆山市 苏州市 江苏省)?`.
std::string ComplaintWithHints(const Search& search, std::span<const Answer> near);

// What an answer found by a name or a code the place had before says of it:
// "襄樊 is now 襄阳市", "0410 is an old area code of 铁岭市: it is 024 now";
// empty for any other answer. typed is the query as typed.
std::string FormerNote(const Answer& answer, std::string_view typed);

// Where the first answer is one of several places with different codes, what
// the others are: those named exactly as typed, and how many --all lists
// ("虎林市 鸡西市 黑龙江省 (467) is named hulin too; --all lists 1 more");
// empty when every answer has the first one's code. all holds every answer,
// the first one first.
std::string OthersNote(std::span<const Answer> all, std::string_view typed);

#endif  // AREACODE_CLI_COMPLAINTS_H_

#ifndef AREACODE_DIRECTORY_FILE_ERROR_H_
#define AREACODE_DIRECTORY_FILE_ERROR_H_

#include <stdexcept>
#include <string>
#include <string_view>

// The error the program raises itself: a file that cannot be opened or read,
// or a picture that cannot be decoded. what() is the exact text the user is
// shown (before the error box adds its full stop). Nothing in this library
// shows it. The standard library's own errors (std::bad_alloc when memory runs
// out) can escape too; the window's handler boundary shows any of them alike.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Cannot open file "<path>". <system message>", the message being strerror()'s
// text for error_number (an errno value) without trailing blanks, line breaks
// or "." (a final "。" stays: WithFullStop adds nothing after it).
FileError CannotOpenFile(std::string_view path, int error_number);

// The same, with a message already in hand (for example a toolkit's error string).
FileError CannotOpenFile(std::string_view path, std::string_view system_message);

// Appends one "." when text is not empty and its last byte, read unsigned, is
// above '.'; so a text ending in ".", "!", ")" or a space is left as it is, and
// so is one ending in the ideographic full stop "。", as a Chinese system's
// messages do. This is how the error box finishes every message it shows.
std::string WithFullStop(std::string text);

#endif  // AREACODE_DIRECTORY_FILE_ERROR_H_

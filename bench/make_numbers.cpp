// Writes telephone numbers as people paste them, one per line, for timing
// `areacode-lookup --batch number`:
//   make-numbers COUNT DIRECTORY FILE [MOBILE]
// The area codes are those of DIRECTORY (areacode.txt); the fixed-line numbers
// take the forms "+86 10 6552 9988", "0086-755-8888 1234", "(0755) 8888-1234",
// "010-65529988" and "86 20 12345678" in turn. MOBILE lines in ten (default 1)
// are mobile numbers from 130 to 199 in the forms "138 1234 5678",
// "+86 138-1234-5678" and "13812345678", and one line in ten ends in CR LF. The
// same arguments give the same file.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "directory/directory.h"
#include "directory/entry.h"
#include "directory/file_error.h"

namespace {

// Small, fast and the same on every platform, unlike std's distributions.
class Random {
 public:
  std::uint64_t Next() {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return state_ >> 33;
  }
  std::string Digits(std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) digits.push_back(static_cast<char>('0' + Next() % 10));
    return digits;
  }

 private:
  std::uint64_t state_ = 20090101;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::cerr << "Usage: make-numbers COUNT DIRECTORY FILE [MOBILE]\n";
    return 64;
  }
  const std::size_t count = std::strtoull(argv[1], nullptr, 10);
  const std::size_t mobile_per_ten = argc == 5 ? std::strtoull(argv[4], nullptr, 10) : 1;
  if (mobile_per_ten > 10) {
    std::cerr << "MOBILE is a number of lines in ten, from 0 to 10\n";
    return 64;
  }
  Directory directory;
  try {
    directory.LoadDirectory(argv[2]);
  } catch (const FileError& error) {
    std::cerr << error.what() << '\n';
    return 3;
  }
  std::vector<std::string> codes;
  for (const std::string_view line : directory.Lines()) {
    if (const auto entry = ParseLine(line); entry && !entry->Code.empty())
      codes.emplace_back(entry->Code);
  }
  if (codes.empty()) {
    std::cerr << "no area codes in " << argv[2] << '\n';
    return 1;
  }

  Random random;
  std::string text;
  text.reserve(count * 20);
  for (std::size_t i = 0; i < count; ++i) {
    if (i % 10 >= 10 - mobile_per_ten) {
      std::string head = "1";
      head += static_cast<char>('3' + random.Next() % 7);
      head += random.Digits(1);
      const std::string middle = random.Digits(4), tail = random.Digits(4);
      switch (i % 3) {
        case 0:
          text += head + " " + middle + " " + tail;
          break;
        case 1:
          text += "+86 " + head + "-" + middle + "-" + tail;
          break;
        default:
          text += head + middle + tail;
          break;
      }
    } else {
      const std::string& code = codes[random.Next() % codes.size()];
      // Seven-digit local numbers behind three-digit codes now and then.
      const std::size_t local_length = code.size() == 3 && random.Next() % 4 == 0 ? 7 : 8;
      std::string local(1, static_cast<char>('2' + random.Next() % 8));
      local += random.Digits(local_length - 1);
      const std::string head = local.substr(0, local_length - 4),
                        tail = local.substr(local_length - 4);
      switch (i % 5) {
        case 0:
          text += "+86 " + code + " " + head + " " + tail;
          break;
        case 1:
          text += "0086-" + code + "-" + head + " " + tail;
          break;
        case 2:
          text += "(0" + code + ") " + head + "-" + tail;
          break;
        case 3:
          text += "0" + code + "-" + local;
          break;
        default:
          text += "86 " + code + " " + local;
          break;
      }
    }
    text += i % 10 == 4 ? "\r\n" : "\n";
  }
  std::ofstream(argv[3], std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  return 0;
}

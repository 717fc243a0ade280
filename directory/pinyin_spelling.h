#ifndef AREACODE_DIRECTORY_PINYIN_SPELLING_H_
#define AREACODE_DIRECTORY_PINYIN_SPELLING_H_

#include <string>
#include <string_view>

// How a name in pinyin may be typed nearly right: the mistakes people make
// typing the names of places, for the hints that offer a name where a key
// found nothing. Names and keys are lower-case letters a-z (an apostrophe in
// a name parts two syllables, as in xi'an).

// The first letter of each of the name's syllables, as input methods take
// initials ("ks" for kunshan, "zjk" for zhangjiakou, "xa" for xi'an: zh, ch
// and sh count as z, c and s); empty when the name is not whole syllables of
// pinyin. The syllables are found from the left, each the longest that lets
// the rest be syllables too.
std::string SyllableInitials(std::string_view name);

// Whether typed is name spelt nearly: one letter wrong, missing or added, or
// the two the same but for z/zh, c/ch, s/sh, n/l and -n/-ng ("shenzen" for
// shenzhen, "nanjin" for nanjing, "kunshang" for kunshan). A name is not near
// itself.
bool IsNearSpelling(std::string_view typed, std::string_view name);

// The same in two steps, for a name tested against many keys: the spelling
// with those confusions taken away (zh, ch, sh as z, c, s; l as n; ng as n),
// and the test on the names and their plain spellings.
std::string PlainSpelling(std::string_view name);
bool IsNearSpelling(std::string_view typed, std::string_view typed_plain, std::string_view name,
                    std::string_view name_plain);

#endif  // AREACODE_DIRECTORY_PINYIN_SPELLING_H_

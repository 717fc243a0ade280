/*
 * Cuts lower-case pinyin into syllables to get a name's initials, and tells whether a typed key is
 * a near miss of a name. SyllableInitials parts the name at its apostrophes and hands each part to
 * AppendInitials, which tests pieces with IsSyllable against one sorted list built at the first
 * call. IsNearSpelling stands apart from the syllables: it compares the raw spellings for a single
 * edit and the results of PlainSpelling for equality.
 */
#include "directory/pinyin_spelling.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// Every syllable of standard pinyin, without tones; ü is v (lv, nve).
constexpr std::string_view kSyllables =
    "a ai an ang ao "
    "ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu "
    "ca cai can cang cao ce cen ceng cha chai chan chang chao che chen cheng chi chong chou chu "
    "chua chuai chuan chuang chui chun chuo ci cong cou cu cuan cui cun cuo "
    "da dai dan dang dao de dei den deng di dia dian diao die ding diu dong dou du duan dui dun "
    "duo "
    "e ei en eng er "
    "fa fan fang fei fen feng fo fou fu "
    "ga gai gan gang gao ge gei gen geng gong gou gu gua guai guan guang gui gun guo "
    "ha hai han hang hao he hei hen heng hong hou hu hua huai huan huang hui hun huo "
    "ji jia jian jiang jiao jie jin jing jiong jiu ju juan jue jun "
    "ka kai kan kang kao ke kei ken keng kong kou ku kua kuai kuan kuang kui kun kuo "
    "la lai lan lang lao le lei leng li lia lian liang liao lie lin ling liu lo long lou lu luan "
    "lue lun luo lv lve "
    "ma mai man mang mao me mei men meng mi mian miao mie min ming miu mo mou mu "
    "na nai nan nang nao ne nei nen neng ni nian niang niao nie nin ning niu nong nou nu nuan "
    "nue nuo nv nve "
    "o ou "
    "pa pai pan pang pao pei pen peng pi pian piao pie pin ping po pou pu "
    "qi qia qian qiang qiao qie qin qing qiong qiu qu quan que qun "
    "ran rang rao re ren reng ri rong rou ru rua ruan rui run ruo "
    "sa sai san sang sao se sen seng sha shai shan shang shao she shei shen sheng shi shou shu "
    "shua shuai shuan shuang shui shun shuo si song sou su suan sui sun suo "
    "ta tai tan tang tao te teng ti tian tiao tie ting tong tou tu tuan tui tun tuo "
    "wa wai wan wang wei wen weng wo wu "
    "xi xia xian xiang xiao xie xin xing xiong xiu xu xuan xue xun "
    "ya yan yang yao ye yi yin ying yo yong you yu yuan yue yun "
    "za zai zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe zhei zhen zheng zhi zhong "
    "zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi zong zou zu zuan zui zun zuo";

// Bounds the lookup and both loops of AppendInitials, so a longer syllable put in the list would
// not be found unless this grows too.
constexpr std::size_t kLongestSyllable = 6;  // "chuang", "shuang", "zhuang"

bool IsSyllable(std::string_view text) {
  static const std::vector<std::string_view> sorted = [] {
    std::vector<std::string_view> syllables;
    for (std::size_t at = 0; at < kSyllables.size();) {
      std::size_t end = kSyllables.find(' ', at);
      // The last syllable has no space after it; at then becomes size + 1 and ends the loop.
      if (end == kSyllables.npos) end = kSyllables.size();
      syllables.push_back(kSyllables.substr(at, end - at));
      at = end + 1;
    }
    // The binary search needs byte order, so the list above may be written in any order.
    std::sort(syllables.begin(), syllables.end());
    return syllables;
  }();
  return text.size() <= kLongestSyllable && std::binary_search(sorted.begin(), sorted.end(), text);
}

// Appends the initials of part, which holds no apostrophe, to initials; false
// when part is not whole syllables. can_end[i] says whether part from i on is
// whole syllables: 1 yes, 2 no.
bool AppendInitials(std::string_view part, std::string& initials) {
  // Filled from the back, so that every later position is settled when i looks at it. In "tangu",
  // "u" is no syllable (2) but "gu" is (1).
  std::vector<char> can_end(part.size() + 1, 0);
  // The empty rest counts as whole syllables, which lets a last syllable end the part.
  can_end[part.size()] = 1;
  for (std::size_t i = part.size(); i-- > 0;) {
    can_end[i] = 2;
    for (std::size_t length = 1; length <= kLongestSyllable && i + length <= part.size();
         ++length) {
      if (can_end[i + length] == 1 && IsSyllable(part.substr(i, length))) {
        can_end[i] = 1;
        break;
      }
    }
  }
  // Leaves before anything is appended, so a part that fails adds no initials.
  if (can_end[0] != 1) return false;
  for (std::size_t i = 0; i < part.size();) {
    initials.push_back(part[i]);
    // Longest first: "tangu" refuses "tang", since "u" cannot follow, and takes "tan" and "gu",
    // giving "tg". As can_end[i] is 1 here, some length fits and i moves on.
    for (std::size_t length = std::min(kLongestSyllable, part.size() - i); length > 0; --length) {
      if (can_end[i + length] == 1 && IsSyllable(part.substr(i, length))) {
        i += length;
        break;
      }
    }
  }
  return true;
}

}  // namespace

// Works on letter pairs and knows no syllables: "nangang" becomes "nanan". That does no harm to
// the comparison, as both spellings are folded the same way.
std::string PlainSpelling(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if ((c == 'z' || c == 'c' || c == 's') && next == 'h') {
      plain.push_back(c);
      ++i;
    } else if (c == 'n' && next == 'g') {
      plain.push_back('n');
      ++i;
    } else {
      plain.push_back(c == 'l' ? 'n' : c);
    }
  }
  return plain;
}

namespace {

// Whether a and b differ by one letter wrong, missing or added.
bool OneEditApart(std::string_view a, std::string_view b) {
  // With the shorter one in a, a missing and an added letter are one case.
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t front = 0;
  while (front < a.size() && a[front] == b[front]) ++front;
  if (a.size() == b.size()) {
    // Equal spellings run front to the end and give false. Otherwise the letters after the first
    // difference must agree.
    return front < a.size() && a.substr(front + 1) == b.substr(front + 1);
  }
  // Skips the extra letter of b: "shenzen" and "shenzhen" part after "shenz", and past the h both
  // go on with "en".
  return a.substr(front) == b.substr(front + 1);
}

}  // namespace

std::string SyllableInitials(std::string_view name) {
  std::string initials;
  std::size_t at = 0;
  while (at <= name.size()) {
    std::size_t end = name.find('\'', at);
    if (end == name.npos) end = name.size();
    // Empty parts, from an apostrophe at either end or two together, are skipped. One part that
    // fails empties the whole result, whatever the parts before it gave.
    if (end > at && !AppendInitials(name.substr(at, end - at), initials)) return {};
    at = end + 1;
  }
  return initials;
}

bool IsNearSpelling(std::string_view typed, std::string_view typed_plain, std::string_view name,
                    std::string_view name_plain) {
  // An empty key would otherwise be one edit from any name of one letter.
  if (typed == name || typed.empty()) return false;
  // The plain spellings must be equal, so several confusions may meet ("sanhai" for "shanghai"),
  // but a confusion and a separate wrong letter do not add up.
  return OneEditApart(typed, name) || typed_plain == name_plain;
}

// The plain spellings are temporaries that live until the call returns, long enough for the views
// of them.
bool IsNearSpelling(std::string_view typed, std::string_view name) {
  return IsNearSpelling(typed, PlainSpelling(typed), name, PlainSpelling(name));
}

// The one search: how typed text is read, and which places each rule finds,
// in which order, with why. A small directory holds the traps: names that
// contain others (行唐县 and 唐县), one name in several prefectures (朝阳区,
// 鼓楼区), two prefectures with one pinyin (苏州, 宿州), and the places that old
// names and an old code lead to.

#include "directory/place_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::string_view kDirectory =
    "北京市 -- 010 --- beijing\n"
    "苏州市 江苏省 -- 0512 --- suzhou\n"
    "宿州市 安徽省 -- 0557 --- suzhou\n"
    "朝阳市 辽宁省 -- 0421 --- chaoyang\n"
    "长春市 吉林省 -- 0431 --- changchun\n"
    "福州市 福建省 -- 0591 --- fuzhou\n"
    "南京市 江苏省 -- 025 --- nanjing\n"
    "襄阳市 湖北省 -- 0710 --- xiangyang\n"
    "铁岭市 辽宁省 -- 024 --- tieling\n"
    "行唐县 石家庄市 河北省 -- 0311 --- xingtang\n"
    "唐县 保定市 河北省 -- 0312 --- tangxian\n"
    "长阳土家族自治县 宜昌市 湖北省 -- 0717 --- changyang\n"
    "昆山市 苏州市 江苏省 -- 0512 --- kunshan\n"
    "朝阳区 北京市 -- 010 --- chaoyang\n"
    "东城区 北京市 -- 010 --- dongcheng\n"
    "朝阳区 长春市 吉林省 -- 0431 --- chaoyang\n"
    "鼓楼区 南京市 江苏省 -- 025 --- gulou\n"
    "鼓楼区 福州市 福建省 -- 0591 --- gulou\n"
    "吴江区 苏州市 江苏省 -- 0512 --- wujiang\n";

struct Found {
  std::string label;
  Match match;
  std::string former = "";
};

struct SearchCase {
  const char* name;
  QueryKind kind;
  std::string typed;
  std::vector<Found> all;  // every answer, in order; the first is the one answer
};

class PlaceSearchTest : public ::testing::TestWithParam<SearchCase> {
 protected:
  void SetUp() override { directory_.Assign(kDirectory); }
  Directory directory_;
};

TEST_P(PlaceSearchTest, FindsTheRankedPlaces) {
  const SearchCase& c = GetParam();
  const Search search = PrepareSearch(c.kind, c.typed);
  ASSERT_NE(search.how, Search::kNothing);
  Searcher searcher(directory_);
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "all" : "first");
    std::vector<Answer> answers;
    EXPECT_EQ(searcher.Run(search, all, false, answers), !c.all.empty());
    std::vector<Found> found;
    for (const Answer& answer : answers)
      found.push_back(Found{std::string(answer.label), answer.match, std::string(answer.former)});
    std::vector<Found> expected = c.all;
    if (!all && expected.size() > 1) expected.resize(1);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].label, expected[i].label) << i;
      EXPECT_EQ(found[i].match, expected[i].match) << found[i].label;
      EXPECT_EQ(found[i].former, expected[i].former) << found[i].label;
    }
  }
}

// The window's scan, line by line with its hook, finds what the search of the
// bytes finds.
TEST_P(PlaceSearchTest, LineByLineFindsTheSameFirstAnswer) {
  const SearchCase& c = GetParam();
  const Search search = PrepareSearch(c.kind, c.typed);
  Searcher searcher(directory_);
  std::vector<Answer> answers;
  int calls = 0;
  EXPECT_EQ(searcher.Run(search, false, false, answers, [&calls] { ++calls; }), !c.all.empty());
  if (!c.all.empty()) {
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].label, c.all[0].label);
  }
}

constexpr Match kContains = Match::kContains, kExact = Match::kExactName,
                kQualified = Match::kQualified, kOldName = Match::kOldName,
                kOldCode = Match::kOldCode;
constexpr QueryKind kCity = QueryKind::kCity, kCode = QueryKind::kCode;

INSTANTIATE_TEST_SUITE_P(
    FirstRule, PlaceSearchTest,
    ::testing::Values(
        // Pinyin keeps the first line whose name contains the key, exact or
        // not; the others follow in file order.
        SearchCase{"pinyin_contained",
                   kCity,
                   "yang",
                   {{"朝阳市 辽宁省", kContains},
                    {"襄阳市 湖北省", kContains},
                    {"长阳土家族自治县 宜昌市 湖北省", kContains},
                    {"朝阳区 北京市", kContains},
                    {"朝阳区 长春市 吉林省", kContains}}},
        SearchCase{"pinyin_exact_names_are_marked",
                   kCity,
                   "Suzhou",
                   {{"苏州市 江苏省", kExact}, {"宿州市 安徽省", kExact}}},
        SearchCase{"code_contained",
                   kCode,
                   "0431",
                   {{"长春市 吉林省", kExact}, {"朝阳区 长春市 吉林省", kExact}}},
        // Characters: the exact names first, with or without the suffix.
        SearchCase{"exact_name_before_a_longer_one",
                   kCity,
                   "唐县",
                   {{"唐县 保定市 河北省", kExact}, {"行唐县 石家庄市 河北省", kContains}}},
        SearchCase{"without_its_suffix",
                   kCity,
                   "朝阳",
                   {{"朝阳市 辽宁省", kExact},
                    {"朝阳区 北京市", kExact},
                    {"朝阳区 长春市 吉林省", kExact}}},
        SearchCase{
            "without_its_people", kCity, " 长阳 ", {{"长阳土家族自治县 宜昌市 湖北省", kExact}}},
        // One character left is no name: 唐 is only contained.
        SearchCase{"one_character",
                   kCity,
                   "唐",
                   {{"行唐县 石家庄市 河北省", kContains}, {"唐县 保定市 河北省", kContains}}},
        SearchCase{"a_prefecture_contained_in_labels",
                   kCity,
                   "长春市",
                   {{"长春市 吉林省", kExact}, {"朝阳区 长春市 吉林省", kContains}}},
        // A place with its prefecture or province comes before a label that
        // merely contains the text: 宁县 庆阳 is no 正宁县.
        SearchCase{
            "label_with_its_province", kCity, "朝阳区 北京", {{"朝阳区 北京市", kQualified}}},
        SearchCase{"qualified_before_contained",
                   kCity,
                   "唐县 保定",
                   {{"唐县 保定市 河北省", kQualified}}}));

INSTANTIATE_TEST_SUITE_P(
    WithPrefectureOrProvince, PlaceSearchTest,
    ::testing::Values(
        SearchCase{"municipality_first", kCity, "北京朝阳", {{"朝阳区 北京市", kQualified}}},
        SearchCase{"both_with_suffixes", kCity, "北京市朝阳区", {{"朝阳区 北京市", kQualified}}},
        SearchCase{"province", kCity, "吉林朝阳", {{"朝阳区 长春市 吉林省", kQualified}}},
        SearchCase{"prefecture", kCity, "福州鼓楼", {{"鼓楼区 福州市 福建省", kQualified}}},
        SearchCase{"province_and_prefecture",
                   kCity,
                   "江苏苏州昆山",
                   {{"昆山市 苏州市 江苏省", kQualified}}},
        SearchCase{
            "place_first_with_a_space", kCity, "昆山 苏州", {{"昆山市 苏州市 江苏省", kQualified}}},
        SearchCase{"full_width_comma", kCity, "鼓楼，南京", {{"鼓楼区 南京市 江苏省", kQualified}}},
        SearchCase{
            "province_of_one_of_them", kCity, "江苏鼓楼", {{"鼓楼区 南京市 江苏省", kQualified}}},
        SearchCase{"pinyin_place_last", kCity, "beijing chaoyang", {{"朝阳区 北京市", kQualified}}},
        SearchCase{
            "pinyin_place_first", kCity, "Chaoyang, Beijing", {{"朝阳区 北京市", kQualified}}},
        SearchCase{"pinyin_english_words",
                   kCity,
                   "Gulou District, Fuzhou City",
                   {{"鼓楼区 福州市 福建省", kQualified}}},
        SearchCase{
            "pinyin_suffixes", kCity, "beijingshi chaoyangqu", {{"朝阳区 北京市", kQualified}}},
        SearchCase{
            "pinyin_province", kCity, "jilin chaoyang", {{"朝阳区 长春市 吉林省", kQualified}}},
        SearchCase{"pinyin_two_prefectures_alike",
                   kCity,
                   "suzhou kunshan",
                   {{"昆山市 苏州市 江苏省", kQualified}}}));

INSTANTIATE_TEST_SUITE_P(
    OldNamesAndCodes, PlaceSearchTest,
    ::testing::Values(
        SearchCase{"old_name", kCity, "吴江市", {{"吴江区 苏州市 江苏省", kOldName, "吴江市"}}},
        SearchCase{"old_name_short", kCity, "襄樊", {{"襄阳市 湖北省", kOldName, "襄樊市"}}},
        SearchCase{
            "old_name_in_pinyin", kCity, "Xiangfan", {{"襄阳市 湖北省", kOldName, "襄樊市"}}},
        SearchCase{"merged_district", kCity, "崇文区", {{"东城区 北京市", kOldName, "崇文区"}}},
        SearchCase{"old_code", kCode, "0410", {{"铁岭市 辽宁省", kOldCode, "410"}}},
        SearchCase{"old_code_pasted", kCode, " 0410 ", {{"铁岭市 辽宁省", kOldCode, "410"}}}));

INSTANTIATE_TEST_SUITE_P(NothingFound, PlaceSearchTest,
                         ::testing::Values(SearchCase{"no_such_name", kCity, "kunshang", {}},
                                           SearchCase{"no_such_characters", kCity, "上海", {}},
                                           SearchCase{
                                               "holder_of_another_place", kCity, "福州昆山", {}},
                                           SearchCase{"no_such_code", kCode, "0999", {}}));

// A number with an old code answers its place today, its local number after
// that code.
TEST(PlaceSearch, NumberWithAnOldCode) {
  Directory directory;
  directory.Assign(kDirectory);
  Searcher searcher(directory);
  const Search search = PrepareSearch(QueryKind::kNumber, "电话 0410-2345678");
  std::vector<Answer> answers;
  ASSERT_TRUE(searcher.Run(search, false, false, answers));
  EXPECT_EQ(answers[0].label, "铁岭市 辽宁省");
  EXPECT_EQ(answers[0].match, Match::kOldCode);
  EXPECT_EQ(answers[0].former, "410");
  EXPECT_EQ(answers[0].number->subscriber, "2345678");
}

struct UnusableCase {
  const char* name;
  QueryKind kind;
  std::string typed;
  Asker asker;
  Search::Unusable unusable;
};

class UnusableText : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableText, SaysWhy) {
  const UnusableCase& c = GetParam();
  const Search search = PrepareSearch(c.kind, c.typed, c.asker);
  EXPECT_EQ(search.how, Search::kNothing);
  EXPECT_EQ(search.unusable, c.unusable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableText,
    ::testing::Values(
        UnusableCase{"no_letters", QueryKind::kCity, " 123 ", Asker::kCommandLine, Search::kNoName},
        UnusableCase{"empty_code", QueryKind::kCode, "", Asker::kCommandLine, Search::kNoCode},
        UnusableCase{"trunk_zero_alone", QueryKind::kCode, " 0 ", Asker::kCommandLine,
                     Search::kNoCode},
        UnusableCase{"letters_for_a_code", QueryKind::kCode, "abc", Asker::kCommandLine,
                     Search::kNotACode},
        UnusableCase{"country_code", QueryKind::kCode, "+86", Asker::kCommandLine,
                     Search::kNotACode},
        // The window takes a code only as digits, and words every refusal alike.
        UnusableCase{"window_code_with_a_space", QueryKind::kCode, "010 ", Asker::kWindow,
                     Search::kNoCode},
        UnusableCase{"window_letters_for_a_code", QueryKind::kCode, "abc", Asker::kWindow,
                     Search::kNoCode},
        UnusableCase{"no_number", QueryKind::kNumber, " - ", Asker::kCommandLine,
                     Search::kNoNumber},
        UnusableCase{"not_a_number", QueryKind::kNumber, "010-CALL", Asker::kCommandLine,
                     Search::kNotANumber}));

// What is read from the text before any search: a name in characters, in
// pinyin (and its key without English words), or a code.
TEST(PrepareSearch, ReadsTheKindOfText) {
  EXPECT_EQ(PrepareSearch(QueryKind::kCity, "北京 ").how, Search::kCharacters);
  EXPECT_EQ(PrepareSearch(QueryKind::kCity, "北京 ").key, "北京");
  EXPECT_EQ(PrepareSearch(QueryKind::kCity, "Hēihé").how, Search::kPinyin);
  EXPECT_EQ(PrepareSearch(QueryKind::kCity, "Hēihé").key, "heihe");
  const Search english = PrepareSearch(QueryKind::kCity, "Gulou District, Fuzhou");
  EXPECT_EQ(english.key, "guloudistrictfuzhou");
  EXPECT_EQ(english.place_key, "guloufuzhou");
  // "City" inside a word is no English word of its own.
  EXPECT_EQ(PrepareSearch(QueryKind::kCity, "Cityville").place_key, "cityville");
  EXPECT_EQ(PrepareSearch(QueryKind::kCode, " ０４１０ ").key, "410");
}

// Names near a key that found nothing: one letter away or confused first,
// then initials, each place once, in file order within each.
TEST(NearNames, OffersWhatAMistypedNameMayBe) {
  Directory directory;
  directory.Assign(kDirectory);
  Searcher searcher(directory);
  const auto labels = [&](std::string_view key, std::size_t limit) {
    std::vector<std::string> found;
    for (const Answer& answer : searcher.NearNames(key, limit)) found.emplace_back(answer.label);
    return found;
  };
  EXPECT_EQ(labels("kunshang", 3), std::vector<std::string>{"昆山市 苏州市 江苏省"});
  EXPECT_EQ(labels("nanjin", 3), std::vector<std::string>{"南京市 江苏省"});
  EXPECT_EQ(labels("ks", 3), std::vector<std::string>{"昆山市 苏州市 江苏省"});
  EXPECT_EQ(labels("suzou", 1), std::vector<std::string>{"苏州市 江苏省"});
  EXPECT_EQ(labels("suzou", 3), (std::vector<std::string>{"苏州市 江苏省", "宿州市 安徽省"}));
  EXPECT_TRUE(labels("qqqq", 3).empty());
}

// What the window's lists offer as a name or a code is typed: exact names,
// then with a prefecture or province, then old names, then the others that
// contain it, then near names; a code's places as --all lists them, cut.
TEST(Suggest, RanksThePlacesAsTheyAreTyped) {
  Directory directory;
  directory.Assign(kDirectory);
  Searcher searcher(directory);
  const struct {
    QueryKind kind;
    std::string typed;
    std::vector<std::string> labels;
    std::size_t more = 0;
  } cases[] = {
      {QueryKind::kCity, "chaoyang", {"朝阳市 辽宁省", "朝阳区 北京市", "朝阳区 长春市 吉林省"}},
      {QueryKind::kCity,
       "yang",
       {"朝阳市 辽宁省", "襄阳市 湖北省", "长阳土家族自治县 宜昌市 湖北省", "朝阳区 北京市"}},
      {QueryKind::kCity, "ks", {"昆山市 苏州市 江苏省"}},
      {QueryKind::kCity, "kunshang", {"昆山市 苏州市 江苏省"}},
      {QueryKind::kCity, "吴江市", {"吴江区 苏州市 江苏省"}},
      {QueryKind::kCity, "唐县", {"唐县 保定市 河北省", "行唐县 石家庄市 河北省"}},
      {QueryKind::kCity, "北京朝阳", {"朝阳区 北京市"}},
      {QueryKind::kCity, "k", {}},  // one letter is too little to choose from
      {QueryKind::kCity, "０", {}},
      {QueryKind::kCode, "0512", {"苏州市 江苏省", "昆山市 苏州市 江苏省"}, 1},
      {QueryKind::kCode, "0410", {"铁岭市 辽宁省"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Searcher::Suggestions suggestions =
        searcher.Suggest(c.kind, c.typed, c.kind == QueryKind::kCode ? 2 : 4);
    std::vector<std::string> labels;
    for (const Answer& answer : suggestions.places) labels.emplace_back(answer.label);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(suggestions.more, c.more);
  }
}

// What decides whether a search of the file's bytes that found nothing must
// be tried again over the whole directory.
TEST(LaterRulesMayAnswer, OnlyWhereATableOrAPlaceNameMayApply) {
  EXPECT_TRUE(LaterRulesMayAnswer(PrepareSearch(QueryKind::kCity, "xiangfan")));
  EXPECT_TRUE(LaterRulesMayAnswer(PrepareSearch(QueryKind::kCity, "chaoyang beijing")));
  EXPECT_TRUE(LaterRulesMayAnswer(PrepareSearch(QueryKind::kCity, "jiangsu kunshan")));
  EXPECT_FALSE(LaterRulesMayAnswer(PrepareSearch(QueryKind::kCity, "qqqq")));
  EXPECT_TRUE(LaterRulesMayAnswer(PrepareSearch(QueryKind::kCode, "0410")));
  EXPECT_FALSE(LaterRulesMayAnswer(PrepareSearch(QueryKind::kCode, "0999")));
  EXPECT_TRUE(LaterRulesMayAnswer(PrepareSearch(QueryKind::kNumber, "0410-2345678")));
  EXPECT_FALSE(LaterRulesMayAnswer(PrepareSearch(QueryKind::kNumber, "0999-2345678")));
}

}  // namespace

// The window and areacode-lookup ask the core the same question and give the
// same first answer, on the shipped directory: one table of texts as people
// type them, through the window's buttons and through the command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/lookup.h"
#include "cli/text_io.h"
#include "directory/file_system.h"
#include "tests/fake_form_view.h"
#include "tests/test_files.h"
#include "window/AreaCodeUnit.h"

namespace {

struct Typed {
  const char* name;
  bool city;  // the city-name field and --city, or the area-code field and --code
  std::string text;
  std::string code, city_name;  // the first answer, as both show it
  bool window_refuses = false;  // the window takes a code only as digits
};

class SameAnswer : public ::testing::TestWithParam<Typed> {};

TEST_P(SameAnswer, InTheWindowAndOnTheCommandLine) {
  const Typed& row = GetParam();

  StringInput in("");
  StringOutput out, err;
  EXPECT_EQ(RunLookup({row.city ? "--city" : "--code", row.text}, in, out, err), 0) << err.text;
  EXPECT_EQ(out.text.substr(0, out.text.find('\t', out.text.find('\t') + 1)),
            row.code + "\t" + row.city_name);

  FakeFormView view;
  const ScratchFolder pictures;
  TForm1 form(view, ExecutableFolder(), pictures.path().string());
  form.Dispatch(&TForm1::FormCreate);
  view.typed[row.city ? Control::Edit1 : Control::Edit2] = row.text;
  form.Dispatch(row.city ? &TForm1::Button1Click : &TForm1::Button2Click);
  if (row.window_refuses) {
    EXPECT_EQ(view.messages, std::vector<std::string>{"Please enter an area code!"});
    return;
  }
  EXPECT_TRUE(view.messages.empty());
  if (row.city) {
    EXPECT_EQ(view.captions[Control::Label4], row.code);
    EXPECT_EQ(view.captions[Control::Label2], "The Area/City Code for " + row.city_name);
  } else {
    EXPECT_EQ(view.captions[Control::Label9], row.city_name);
    EXPECT_EQ(view.captions[Control::Label7], "The City Name for " + row.code + " is");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, SameAnswer,
    ::testing::Values(
        Typed{"pinyin", true, "kunshan", "512", "Kunshan"},
        Typed{"pinyin_contained_first", true, "hulin", "431", "Gongzhuling"},
        Typed{"tone_marks", true, "Hēihé", "456", "Heihe"},
        Typed{"alias", true, "Harbin", "451", "Haerbin"},
        Typed{"characters", true, "昆山", "512", "Kunshan"},
        Typed{"exact_name_in_characters", true, "唐县", "312", "Tangxian"},
        Typed{"full_width", true, "ｋｕｎｓｈａｎ", "512", "Kunshan"},
        Typed{"with_its_municipality", true, "北京朝阳", "10", "Chaoyang"},
        Typed{"with_its_province", true, "吉林朝阳", "431", "Chaoyang"},
        Typed{"pinyin_with_its_municipality", true, "chaoyang beijing", "10", "Chaoyang"},
        Typed{"pinyin_with_its_prefecture", true, "Gulou District, Fuzhou", "591", "Gulou"},
        Typed{"old_name", true, "襄樊", "710", "Xiangyang"},
        Typed{"old_name_of_a_district", true, "崇文区", "10", "Dongcheng"},
        Typed{"code", false, "0512", "512", "Suzhou"},
        Typed{"full_width_code", false, "０５１２", "512", "Suzhou"},
        Typed{"old_code", false, "0410", "24", "Tieling"},
        Typed{"code_with_spaces", false, " 0512 ", "512", "Suzhou", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The kit's form descriptions: the conversion into the working directory,
// and a strict reading of every form the kit holds.
#include "kit/builder/kit_forms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "forms/form_engine_state.h"
#include "forms/form_reader.h"
#include "kit/builder/kit_build.h"
#include "platform/speaker.h"
#include "platform/video.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(KitForms, ConversionGivesCp866WithCrLf) {
  struct Case {
    std::string utf8;
    std::string cp866;
  } cases[] = {
      {"FN Fio\nFF isnullЎ=AЎ@A: gofld Fio\n", "FN Fio\r\nFF isnull\xF6=A\xF6@A: gofld Fio\r\n"},
      {"TS ;S;1;1;Фамилия   @\r\nBMB 1", cp866::from_utf8("TS ;S;1;1;Фамилия   @\r\nBMB 1\r\n")},
      {"", ""},
  };
  // Each line comes out ending in one CR LF: the second text mixes a CR LF line with a last line
  // that has no newline, and neither gets a doubled or missing ending. Empty text stays empty.
  for (const Case& c : cases) {
    std::string out, error;
    ASSERT_TRUE(convert_form_text(c.utf8, out, error)) << error;
    EXPECT_EQ(out, c.cp866);
  }
  std::string out, error;
  EXPECT_FALSE(convert_form_text("FN a\nTS ;S;1;1;цена €\n", out, error));
  EXPECT_EQ(error, "line 2: no CP866 form for \"€\"");
  // The byte FF never occurs in UTF-8, so this refusal comes from malformed input, not from a
  // character that CP866 lacks.
  EXPECT_FALSE(convert_form_text("FN \xFF\n", out, error));
}

// A form's problems when it is read strictly: the reader must take it
// without a message, and every line must be one the reader knows, with one
// item per field, one flag per field after the first character, and no
// field shown wider than it holds.
std::vector<std::string> strict_problems(const std::string& dos_name, const std::string& cp866_text) {
  std::vector<std::string> problems;
  test_console::reset_console();
  test_console::type_keys("SPACE");  // for the key prompt of a refused form
  opt_noread = 0;
  frm_rec* form = nullptr;
  M_ARRAY l1, l2;
  const bool read = opf_read(dos_name, form, l1, l2) == 0;
  if (!read) problems.push_back("not read");
  // A recorded tone is the sign that the reader showed a message.
  if (!platform::recorded_tones().empty()) problems.push_back("a message");
  const int n = frm_nfields(form);
  std::size_t pos = 0;
  bool first = true, fn = false, fd = false;
  while (pos < cp866_text.size()) {
    std::size_t end = cp866_text.find('\n', pos);
    if (end == std::string::npos) end = cp866_text.size();
    std::string line = cp866_text.substr(pos, end - pos);
    pos = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // An "@" line is accepted at the very top alone; further down it falls through to "unknown
    // line". A blank first line uses up that place too.
    const bool at_first = first;
    first = false;
    if (line.empty() || line[0] == ';' || (at_first && line[0] == '@')) continue;
    // The cut to 12 is made in CP866, one byte a character, so it can't split a letter before the
    // conversion to UTF-8.
    const std::string where = "\"" + cp866::to_utf8(line.substr(0, 12)) + "\"";
    if (line.size() > 512) problems.push_back(where + ": longer than 512");
    if (line[0] == 'T') continue;
    if (line[0] == 'B') {
      const std::string kind = line.substr(0, 3);
      // "BKR F3:x" passes by its second letter K, while "BX y" is reported.
      if (kind != "BMB" && (line.size() < 3 || std::string("RBKF").find(line[1]) == std::string::npos))
        problems.push_back(where + ": unknown line");
      continue;
    }
    if (line[0] != 'F' || line.size() < 2) {
      problems.push_back(where + ": unknown line");
      continue;
    }
    const char k = line[1];
    // The value starts after two letters and one separator: "FL 2,3" gives "2,3".
    const std::string value = line.size() > 3 ? line.substr(3) : "";
    if (k == 'N') fn = true;
    if (k == 'D') fd = true;
    // Without a form that was read there is no field count to compare with. FN and FD are noted
    // above this line, so a refused form can still be told that it has no FD.
    if (!read) continue;
    // Items are commas plus one, so "FL 2" in a form of two fields gives 1 items for 2.
    if (std::string("NTLDPS2CHFO").find(k) != std::string::npos) {
      const int count = static_cast<int>(std::count(value.begin(), value.end(), ',')) + 1;
      if (count != n) problems.push_back(where + ": " + std::to_string(count) + " items for " + std::to_string(n));
    } else if (std::string("0BEWAKMGJ").find(k) != std::string::npos) {
      // For two fields "x11" fits and "x1" is short. Trailing spaces were stripped above, so a
      // blank last flag would count as missing.
      if (static_cast<int>(value.size()) != n + 1) problems.push_back(where + ": flags not one per field");
    } else {
      problems.push_back(where + ": unknown line");
    }
  }
  if (!fn) problems.push_back("no FN");
  if (!fd) problems.push_back("no FD");
  for (int i = 1; i <= n; ++i)
    if (frm_num(form, SL_FL, i) > frm_num(form, SL_FD, i))
      problems.push_back("FL above FD: " + cp866::to_utf8(frm_item(form, SL_FN, i)));
  frm_free(form);
  return problems;
}

class KitFormFiles : public fixture::TempDirTest {};

// The lists are compared whole, so order matters: reader problems, then lines from the top, then
// missing FN or FD, then widths.
TEST_F(KitFormFiles, TheStrictReadingFindsWhatAFormMayNotHold) {
  struct Case {
    const char* text;
    std::vector<std::string> problems;
  } cases[] = {
      {"@600\nFN a,b\nFT C,N\nFL 2,3\nFD 2,4\nFE x11\nBMB 1\nBKR F3:x\nTS ;S;1;1;x\n; note\n", {}},
      {"FN a,b\nFL 2\nFD 2,2\n", {"\"FL 2\": 1 items for 2"}},
      {"FN a,b\nFD 2,2\nFK x1\n", {"\"FK x1\": flags not one per field"}},
      {"FN a\nFD 2\nFL 3\n", {"FL above FD: a"}},
      {"FN a\nFD 2\nFX 1\nQQ\nBX y\n", {"\"FX 1\": unknown line", "\"QQ\": unknown line", "\"BX y\": unknown line"}},
      {"FN a\nFL 2\n", {"not read", "a message", "no FD"}},
  };
  for (const Case& c : cases) {
    // The same text goes to the reader as a file and to the line walk as a string; the two must
    // agree for the counts to mean anything.
    fixture::put_file(dir_ + "/f.opf", c.text);
    EXPECT_EQ(strict_problems("f", c.text), c.problems) << c.text;
  }
}

TEST_F(KitFormFiles, EveryKitFormIsBuiltAndReadStrictly) {
  // A kit of one extra form shows that the builder converts what it finds.
  const fs::path kit = fs::path(dir_) / "kit";
  // The test adds its form to a copy, so the source kit stays as it was.
  fs::copy(QUV_SOURCE_DIR "/kit", kit, fs::copy_options::recursive);
  fs::create_directories(kit / "forms");
  fixture::put_file((kit / "forms" / "Probe.opf").string(), "FN Fio\nFD 30\nFF isnullЎ=A\nTS ;S;1;1;Фамилия  @\n");
  ASSERT_EQ(build_kit(kit.string(), dir_ + "/w"), 0);
  // The file put in as Probe.opf must come out with a lower-case name.
  ASSERT_TRUE(fs::exists(dir_ + "/w/form/probe.opf"));
  EXPECT_EQ(fixture::file_bytes(dir_ + "/w/form/probe.opf"),
            cp866::from_utf8("FN Fio\r\nFD 30\r\nFF isnull") + "\xF6" +
                cp866::from_utf8("=A\r\nTS ;S;1;1;Фамилия  @\r\n"));

  fs::current_path(dir_ + "/w");
  int forms = 0;
  for (const auto& e : fs::directory_iterator("form")) {
    ++forms;
    const std::string name = e.path().stem().string();
    EXPECT_EQ(strict_problems("form\\" + name, fixture::file_bytes(e.path().string())), std::vector<std::string>{})
        << name;
  }
  // The probe form alone meets this, so the loop is known to have run even if the kit has no forms
  // of its own.
  EXPECT_GE(forms, 1);
}

TEST_F(KitFormFiles, AFormWithoutACp866FormFailsTheBuild) {
  const fs::path kit = fs::path(dir_) / "kit";
  fs::copy(QUV_SOURCE_DIR "/kit", kit, fs::copy_options::recursive);
  fs::create_directories(kit / "forms");
  // The check mark is valid UTF-8 with no CP866 code, so the conversion's refusal has to reach the
  // build's exit status.
  fixture::put_file((kit / "forms" / "bad.opf").string(), "FN a\nFD 1\nTS ;S;1;1;✓\n");
  EXPECT_NE(build_kit(kit.string(), dir_ + "/w"), 0);
}

}  // namespace

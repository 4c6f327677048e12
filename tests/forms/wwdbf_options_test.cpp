// The browse engine's option string: which item sets which value or switch,
// and the hint rows and titles the switches call for.
#include "forms/wwdbf_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"

namespace {

// The switches as a text of the keywords set, in the table's order.
std::string keywords(const WwdbfOptions& o) {
  const std::vector<std::pair<const char*, bool>> all = {
      {"NC", o.nc},       {"NWR", o.nwr},       {"ONE", o.one},       {"NEW", o.new_rec},  {"NK", o.nk},
      {"NOF9", o.nof9},   {"NS0", o.ns0},       {"NUD", o.nud},       {"NCUD", o.ncud},    {"NRSC", o.nrsc},
      {"NNEW", o.nnew},   {"NPACK", o.npack},   {"KESC", o.kesc},     {"SI", o.si},        {"SPRAV", o.sprav},
      {"ZAP", o.zap},     {"NO", o.no},         {"NCL", o.ncl},       {"ACEX", o.acex},    {"NOHELP", o.nohelp},
      {"NOREAD", o.noread}, {"NOCLEAR", o.noclear}, {"NOCUR", o.nocur}, {"NBFLD", o.nbfld}, {"NOINS", o.noins},
      {"NEDIT", o.nedit}, {"NFEX", o.nfex},     {"LROUT", o.lrout},   {"CHWW", o.chww}};
  std::string out;
  for (const auto& [name, on] : all)
    if (on) out += (out.empty() ? "" : ",") + std::string(name);
  return out;
}

TEST(WwdbfOptions, DefaultsWithoutItems) {
  const WwdbfOptions o = parse_wwdbf_opts("", "sprav\\1126");
  EXPECT_EQ(o.table, "");
  EXPECT_EQ(o.form, "");
  EXPECT_EQ(o.window, (std::array<int, 4>{0, 0, 24, 79}));
  EXPECT_EQ(o.start_rec, 0);
  EXPECT_EQ(o.page_top, 0);
  EXPECT_EQ(o.start_field, 1);
  EXPECT_EQ(o.start_row, 1);
  EXPECT_EQ(o.msg_row, 23);
  EXPECT_EQ(o.clear_colour, "Б/Ч"_cp);
  EXPECT_EQ(o.hint_colors, "");
  EXPECT_EQ(o.fixed_colour, "");
  EXPECT_EQ(keywords(o), "");
}

struct PathCase {
  const char* text;
  const char* table;
  const char* form;
  const char* ntx;
};

TEST(WwdbfOptions, TablesFormsAndIndexLists) {
  const std::vector<PathCase> cases = {
      {"B:grafik;F:mgredt", "grafik", "mgredt", ""},
      // Written in lower case with an extension: the name as written, cut before its point.
      {"b:Kart1.DBF", "Kart1", "Kart1", ""},
      // Only the last path component is cut.
      {"B:..\\11.26\\kart1.dbf", "..\\11.26\\kart1", "..\\11.26\\kart1", ""},
      // BT: the program's month reference directory in front; the form as written.
      {"BT:s_iud.dbf;I:s_iud", "sprav\\1126\\s_iud", "s_iud", "s_iud"},
      {"bt=s_iud", "sprav\\1126\\s_iud", "s_iud", ""},
      // I and any second character but ":": each name gets the directory.
      {"B:s_iud;IT:s_iud*s_iud2", "s_iud", "s_iud", "sprav\\1126\\s_iud*sprav\\1126\\s_iud2"},
      {"i::a*b", "", "", ":a*b"},
      // The last item of a kind wins.
      {"B:a;B:b;F:x;F:y", "b", "y", ""},
  };
  for (const PathCase& c : cases) {
    const WwdbfOptions o = parse_wwdbf_opts(c.text, "sprav\\1126");
    EXPECT_EQ(o.table, c.table) << c.text;
    EXPECT_EQ(o.form, c.form) << c.text;
    EXPECT_EQ(o.ntx_list, c.ntx) << c.text;
  }
}

TEST(WwdbfOptions, ValuedItems) {
  WwdbfOptions o = parse_wwdbf_opts(
      ";VI:KLUS;SKI:KLUS=00123;SF:Zex=01&Oklad>100;FZ=12;PZ:70000;NP=3;NB=2;HC=Б/Ч+,Б/Ч;FC=Ж/С;WC=К/Ч+;NSS=22;"_cp,
      "");
  EXPECT_EQ(o.vi_list, "KLUS");
  EXPECT_EQ(o.scope, "KLUS=00123");
  EXPECT_EQ(o.filter, "Zex=01&Oklad>100");
  EXPECT_EQ(o.start_rec, 12);
  EXPECT_EQ(o.page_top, 70000);  // record numbers are not 16-bit
  EXPECT_EQ(o.start_field, 3);
  EXPECT_EQ(o.start_row, 2);
  EXPECT_EQ(o.hint_colors, "Б/Ч+,Б/Ч"_cp);
  EXPECT_EQ(o.clear_colour, "Ж/С"_cp);
  EXPECT_EQ(o.fixed_colour, "К/Ч+"_cp);
  EXPECT_EQ(o.msg_row, 22);
  EXPECT_EQ(keywords(o), "");

  // Only the recognising letters count, in either case; what stands between them and the value does not.
  o = parse_wwdbf_opts("ski#X=1;fz 7;np=4;w:2,3,20,70", "");
  EXPECT_EQ(o.scope, "X=1");
  EXPECT_EQ(o.start_rec, 7);
  EXPECT_EQ(o.start_field, 4);
  EXPECT_EQ(o.window, (std::array<int, 4>{2, 3, 20, 70}));

  // A window of three numbers is ignored; NPACK is a keyword, not a start field.
  o = parse_wwdbf_opts("W:2,3,20;NPACK;NBFLD;NS0", "");
  EXPECT_EQ(o.window, (std::array<int, 4>{0, 0, 24, 79}));
  EXPECT_EQ(o.start_field, 1);
  EXPECT_EQ(o.start_row, 1);
  EXPECT_EQ(o.msg_row, 23);
  EXPECT_EQ(keywords(o), "NS0,NPACK,NBFLD");
}

TEST(WwdbfOptions, KeywordsAreWholeWordsInAnyCase) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"B:grafik;F:mgredt;NC;NK;ONE;NRSC;WC=К/Ч+", "NC,ONE,NK,NRSC"},
      {";NNEW;NK;NO;NCL;NOCUR;NS0;HC=Б/Ч+,Б/Ч;NPACK;", "NK,NS0,NNEW,NPACK,NO,NCL,NOCUR"},
      {"nk  ;zap;Sprav;acex", "NK,SPRAV,ZAP,ACEX"},
      {"NWR;NEW;NOF9;NUD;NCUD;KESC;SI;NOHELP;NOREAD", "NWR,NEW,NOF9,NUD,NCUD,KESC,SI,NOHELP,NOREAD"},
      {"NOCLEAR;NOINS;NEDIT;NFEX;LROUT;CHWW", "NOCLEAR,NOINS,NEDIT,NFEX,LROUT,CHWW"},
      // Leading blanks, longer or shorter words and unknown items set nothing.
      {" NK;NKX;N;XYZ;;", ""},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(keywords(parse_wwdbf_opts(text, "")), want) << text;
}

struct TextCase {
  const char* options;
  std::vector<std::string> hints, titles;
};

TEST(WwdbfOptions, HintsAndTitlesPerMode) {
  const std::string query = " CR-снять запрос ; EQ-выполнить запрос ; ES-выход ;"_cp;
  const std::string t3 = "      Ввод запроса      "_cp, t4 = "   Выполнение запроса   "_cp;
  const std::string blank24(24, ' ');
  const std::vector<TextCase> cases = {
      {"",
       {" CT-запись ; CR-корректировка ; ES-выход ;"_cp,
        " CT-запись ; OF-вставить ; CR-новая запись ; EQ-запрос ; DR-удалить ; ES-выход ;"_cp, query,
        " CT-запись ; OF-вставить ; CR-снять запрос ; EQ-новый запрос ; DR-удалить ; ES-выход ;"_cp},
       {"    Ввод новой записи   "_cp, " Просмотр/Корректировка "_cp, t3, t4}},
      {"NK;NOINS",
       {" CR-корректировка ; ES-выход ;"_cp, " CR-новая запись ; EQ-запрос ; DR-удалить ; ES-выход ;"_cp, query,
        " CR-снять запрос ; EQ-новый запрос ; DR-удалить ; ES-выход ;"_cp},
       {"    Ввод новой записи   "_cp, " Просмотр/Корректировка "_cp, t3, t4}},
      {"ZAP",
       {" ES-выход ;"_cp, " EQ - запрос ; ES-выход ;"_cp, query,
        " CR-снять запрос ; EQ-новый запрос ; ES-выход ;"_cp},
       {blank24, blank24, t3, t4}},
      {"ONE", {" CT-запись ; ES-выход ;"_cp, " CT-запись ; ES-выход ;"_cp, query, " CT-запись ;"_cp},
       {blank24, blank24, t3, t4}},
      {"ACEX;NK",
       {" CR-корректировка ; ES-выход ;"_cp, " AC-выполнить ; ES - выход ;"_cp, query,
        " OF-вставить ; CR-снять запрос ; EQ-новый запрос ; DR-удалить ; ES-выход ;"_cp},
       {"    Ввод новой записи   "_cp, "", t3, t4}},
      {"NFEX;ONE", {" CT-запись ; ES-выход ;"_cp, "", query, " CT-запись ;"_cp}, {blank24, "", t3, t4}},
  };
  for (const TextCase& c : cases) {
    M_ARRAY hints, titles;
    wwdbf_mode_texts(parse_wwdbf_opts(c.options, ""), hints, titles);
    ASSERT_EQ(M_ALEN(hints), 4);
    ASSERT_EQ(M_ALEN(titles), 4);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(hints[i], c.hints[static_cast<std::size_t>(i - 1)]) << c.options << " hint " << i;
      EXPECT_EQ(titles[i], c.titles[static_cast<std::size_t>(i - 1)]) << c.options << " title " << i;
    }
  }
}

}  // namespace

// The option table of the browse/edit engine and the per-mode texts.
//
// The table is data: each valued rule names its recognising letters and the
// character its value starts at; each keyword the switch it sets. Every
// item is tried against every rule, as the rules are not exclusive by
// themselves (the letters of the rules are chosen so that in practice one
// applies).
#include "forms/wwdbf_options.h"

#include <cstddef>
#include <functional>

#include "base/cp866.h"
#include "table/ntx.h"

namespace {

// The recognising pattern of a valued rule: each character must match the
// item's character at that place, letters compared in upper case; '?' takes
// any character, '!' any character but ':'.
struct ValuedRule {
  // Letters here are written in upper case, because only the item's character goes through upch
  // before the comparison.
  const char* pattern;
  // The characters between the pattern and this place are never looked at: with "FZ" and 4, both
  // "FZ=120" and "FZ:120" give the value "120".
  int from;  // 1-based character the value starts at
  // The functions share one signature so that one loop can call them; only the BT and I! rules use
  // bt_prefix.
  std::function<void(WwdbfOptions&, std::string_view value, std::string_view bt_prefix)> apply;
};

// The pattern is compared from the first character on and may end before the item does. An item
// shorter than the pattern fails, so the indexing below stays in range. "VI:a" does not match
// "I:", since its first letter is V.
bool matches(std::string_view item, std::string_view pattern) {
  if (item.size() < pattern.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char p = pattern[i];
    if (p == '?') continue;
    if (p == '!') {
      // This keeps "I:kart1" out of the "I!" rule. Without it that later rule would run as well
      // and replace ntx_list with a wrongly cut, prefixed name.
      if (item[i] == ':') return false;
      continue;
    }
    if (upch(item[i]) != p) return false;
  }
  return true;
}

// A record number: decimal digits after leading blanks, in 32 bits.
std::int32_t record_number(std::string_view s) {
  // Only blanks are skipped, and reading stops at the first character that is not a digit: "
  // 12ab" gives 12, while "-5" or an empty value gives 0.
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::int64_t n = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    n = n * 10 + (s[i] - '0');
    // Tested after each digit, so n never exceeds INT32_MAX before the next multiplication and
    // cannot overflow 64 bits. "3000000000" gives INT32_MAX.
    if (n > INT32_MAX) return INT32_MAX;
  }
  return static_cast<std::int32_t>(n);
}

// table_item keeps the name without the BT directory because it also serves as the default form
// name. With prefix "0524", "BT:kart1" gives the table "0524\kart1" and the item name "kart1".
void set_table(WwdbfOptions& o, std::string_view value, std::string_view prefix, bool bt) {
  // Cut at the first "." of the last path component: "..\1126\kart1.dbf" names "..\1126\kart1".
  o.table_item = ntx_cut_name(value);
  o.table = bt ? dstr(prefix) + "\\" + o.table_item : o.table_item;
}

// Each function assigns its value rather than adding to it, so when an option is given twice the
// later item wins. The same holds between B: and BT, and between I: and I!, which write the same
// fields.
const ValuedRule kValuedRules[] = {
    {"B:", 3, [](WwdbfOptions& o, std::string_view v, std::string_view p) { set_table(o, v, p, false); }},
    {"BT", 4, [](WwdbfOptions& o, std::string_view v, std::string_view p) { set_table(o, v, p, true); }},
    {"F:", 3, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.form = v; }},
    {"I:", 3, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.ntx_list = v; }},
    {"I!", 4, [](WwdbfOptions& o, std::string_view v, std::string_view p) { o.ntx_list = prefix_each_name(v, dstr(p) + "\\"); }},
    {"VI:", 4, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.vi_list = v; }},
    {"W:", 3,
     [](WwdbfOptions& o, std::string_view v, std::string_view) {
       // M_ARRAY counts from 1 and window from 0, hence the i + 1 below. "W:2,0,20,79" sets top 2,
       // left 0, bottom 20 and right 79; a fifth part would be ignored.
       M_ARRAY parts;
       if (M_SPLIT(v, parts, ',') < 4) return;  // an incomplete window leaves the default
       for (int i = 0; i < 4; ++i) o.window[static_cast<std::size_t>(i)] = atoin(parts[i + 1]);
     }},
    {"SKI", 5, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.scope = v; }},
    {"SF:", 4, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.filter = v; }},
    {"FZ", 4, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.start_rec = record_number(v); }},
    {"PZ", 4, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.page_top = record_number(v); }},
    {"NP=", 4, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.start_field = atoin(v); }},
    {"NB=", 4, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.start_row = atoin(v); }},
    {"HC", 4, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.hint_colors = v; }},
    {"FC", 4, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.clear_colour = v; }},
    {"WC", 4, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.fixed_colour = v; }},
    {"NSS", 5, [](WwdbfOptions& o, std::string_view v, std::string_view) { o.msg_row = atoin(v); }},
};

// The pointer to member lets one loop set whichever switch belongs to the word.
struct Keyword {
  const char* word;
  bool WwdbfOptions::*flag;
};

// A word can only turn its switch on. As words are compared whole, "NCL" does not set nc as well,
// and "NOCLEAR" does not set no.
const Keyword kKeywords[] = {
    {"NC", &WwdbfOptions::nc},         {"NWR", &WwdbfOptions::nwr},       {"ONE", &WwdbfOptions::one},
    {"NEW", &WwdbfOptions::new_rec},   {"NK", &WwdbfOptions::nk},         {"NOF9", &WwdbfOptions::nof9},
    {"NS0", &WwdbfOptions::ns0},       {"NUD", &WwdbfOptions::nud},       {"NCUD", &WwdbfOptions::ncud},
    {"NRSC", &WwdbfOptions::nrsc},     {"NNEW", &WwdbfOptions::nnew},     {"NPACK", &WwdbfOptions::npack},
    {"KESC", &WwdbfOptions::kesc},     {"SI", &WwdbfOptions::si},         {"SPRAV", &WwdbfOptions::sprav},
    {"ZAP", &WwdbfOptions::zap},       {"NO", &WwdbfOptions::no},         {"NCL", &WwdbfOptions::ncl},
    {"ACEX", &WwdbfOptions::acex},     {"NOHELP", &WwdbfOptions::nohelp}, {"NOREAD", &WwdbfOptions::noread},
    {"NOCLEAR", &WwdbfOptions::noclear}, {"NOCUR", &WwdbfOptions::nocur}, {"NBFLD", &WwdbfOptions::nbfld},
    {"NOINS", &WwdbfOptions::noins},   {"NEDIT", &WwdbfOptions::nedit},   {"NFEX", &WwdbfOptions::nfex},
    {"LROUT", &WwdbfOptions::lrout},   {"CHWW", &WwdbfOptions::chww},
};

}  // namespace

// The prefix is used as given, so the caller adds the "\" itself: "a*b" with "d\" becomes
// "d\a*d\b".
dstr prefix_each_name(std::string_view list, std::string_view prefix) {
  M_ARRAY names;
  M_SPLIT(list, names, '*');
  dstr out;
  for (int i = 1; i <= M_ALEN(names); ++i) STRADDS(out, i > 1 ? "*" : "", prefix, names[i]);
  return out;
}

WwdbfOptions parse_wwdbf_opts(std::string_view text, std::string_view bt_prefix) {
  WwdbfOptions o;
  // Set before the items are read, so that an FC item can replace it.
  o.clear_colour = "Б/Ч"_cp;
  bool form_given = false;
  M_ARRAY items;
  M_SPLIT(text, items, ';');
  for (int i = 1; i <= M_ALEN(items); ++i) {
    const std::string_view item = items[i];
    if (item.empty()) continue;
    for (const ValuedRule& r : kValuedRules) {
      if (!matches(item, r.pattern)) continue;
      const std::size_t from = static_cast<std::size_t>(r.from - 1);
      // An item may match and yet end before its value starts, such as a bare "BT". It then passes
      // an empty value, since substr beyond the end would throw.
      r.apply(o, from < item.size() ? item.substr(from) : std::string_view(), bt_prefix);
      // Noted from the rule and not from the value, so that "F:" with nothing after it keeps the
      // form name empty instead of taking the table's.
      if (r.pattern[0] == 'F' && r.pattern[1] == ':') form_given = true;
    }
    for (const Keyword& k : kKeywords)
      if (stricmpb(item, k.word) == 0) o.*k.flag = true;
  }
  // Done after the loop so that the table and form items may come in either order.
  if (!form_given) o.form = o.table_item;
  return o;
}

// The arrays count from 1: element 1 is for a new record, 2 for browsing, 3 for entering a query
// and 4 for browsing its result. Later blocks add to or replace what earlier ones put there, so
// their order matters.
void wwdbf_mode_texts(const WwdbfOptions& o, M_ARRAY& hints, M_ARRAY& titles) {
  M_ASIZE(hints, 4);
  M_ASIZE(titles, 4);
  const dstr write = o.nk || o.zap ? dstr() : dstr(" CT-запись ;"_cp);
  // Element 3 gets no write hint, because record_key's write does nothing while a query is being
  // entered.
  hints[1] = hints[2] = hints[4] = write;
  hints[3] = " CR-снять запрос ; EQ-выполнить запрос ; ES-выход ;"_cp;
  titles[1] = titles[2] = "";
  titles[3] = "      Ввод запроса      "_cp;
  titles[4] = "   Выполнение запроса   "_cp;
  // These modes offer neither a new record nor a deletion; under ZAP the query hints are added
  // before the exit hint.
  if (o.one || o.zap) {
    if (o.zap) {
      STRADD(hints[2], " EQ - запрос ;"_cp);
      STRADD(hints[4], " CR-снять запрос ; EQ-новый запрос ; ES-выход ;"_cp);
    }
    STRADD(hints[2], " ES-выход ;"_cp);
    STRADD(hints[1], " ES-выход ;"_cp);
    // Blanks of the full title width, not an empty string as in the ACEX and NFEX cases below.
    titles[1] = titles[2] = replic(24, ' ');
  } else {
    STRADD(hints[1], " CR-корректировка ; ES-выход ;"_cp);
    if (!o.noins) {
      STRADD(hints[2], " OF-вставить ;"_cp);
      STRADD(hints[4], " OF-вставить ;"_cp);
    }
    STRADD(hints[2], " CR-новая запись ; EQ-запрос ; DR-удалить ; ES-выход ;"_cp);
    STRADD(hints[4], " CR-снять запрос ; EQ-новый запрос ; DR-удалить ; ES-выход ;"_cp);
    titles[1] = "    Ввод новой записи   "_cp;
    titles[2] = " Просмотр/Корректировка "_cp;
  }
  // Replaces the browsing hints whole, write hint included: under this option record_key only
  // beeps for the record keys other than the exits.
  if (o.acex) {
    hints[2] = " AC-выполнить ; ES - выход ;"_cp;
    titles[2] = "";
  }
  // Comes last, so it also overrides the ACEX text.
  if (o.nfex) hints[2] = titles[2] = "";
}

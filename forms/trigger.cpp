// The trigger interpreter: the split of a trigger text into statements and
// words, the run with its jumps, and the event dispatch over event lists.
//
// The interpreter keeps no state outside one run, so a hook may run a nested
// browse whose form runs triggers of its own. Each call gets a fresh copy of
// its statement's words: a hook may change the list it is given, and a
// backward jump runs the statement again as written.
#include "forms/trigger.h"

#include <cstddef>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "forms/message_box.h"

namespace {

bool has_quote(std::string_view s) { return s.find_first_of("'\"") != std::string_view::npos; }

// The words of a statement that holds a quote: blanks separate words; a word
// that begins with a quote runs to the next same quote (or the end) and is
// one word without its quotes. A quote inside a word is an ordinary character.
void quoted_words(std::string_view s, M_ARRAY& words) {
  M_ASIZE(words, 0);
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size()) break;
    if (s[i] == '\'' || s[i] == '"') {
      const char q = s[i];
      const std::size_t end = s.find(q, i + 1);
      if (end == std::string_view::npos) {
        M_AADD(words, s.substr(i + 1));
        break;
      }
      M_AADD(words, s.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      const std::size_t end = std::min(s.find(' ', i), s.size());
      M_AADD(words, s.substr(i, end - i));
      i = end;
    }
  }
}

// Reads one statement: its label, its jump and its words.
trg_statement read_statement(std::string_view piece) {
  trg_statement st;
  st.text = std::string(piece);
  if (!has_quote(st.text)) {
    squeeze(st.text);
    std::string_view rest = st.text;
    if (!rest.empty() && rest[0] == '@') {
      const std::size_t colon = rest.find(':');
      if (colon != std::string_view::npos) {
        st.label = std::string(rest.substr(1, colon - 1));
        rest = rest.substr(colon + 1);
      }
    }
    M_ASIZE(st.words, 0);
    std::size_t i = 0;
    while (i < rest.size()) {
      while (i < rest.size() && rest[i] == ' ') ++i;
      if (i >= rest.size()) break;
      const std::size_t end = std::min(rest.find(' ', i), rest.size());
      M_AADD(st.words, rest.substr(i, end - i));
      i = end;
    }
  } else {
    quoted_words(st.text, st.words);
  }
  const std::size_t first = st.text.find_first_not_of(' ');
  if (first != std::string::npos && st.text[first] == '=') {
    st.jump = true;
    st.target = st.text.substr(first + 1);
    alltrim(st.target);
  }
  return st;
}

bool is_target_jump(const std::vector<trg_statement>& sts, std::size_t i) {
  return i < sts.size() && sts[i].jump && !sts[i].target.empty();
}

bool is_placeholder(const std::vector<trg_statement>& sts, std::size_t i) {
  return i < sts.size() && sts[i].jump && sts[i].target.empty();
}

// The first statement that carries the label; sts.size() when none does.
std::size_t find_label(const std::vector<trg_statement>& sts, std::string_view label) {
  for (std::size_t i = 0; i < sts.size(); ++i)
    if (!sts[i].label.empty() && stricmpb(sts[i].label, label) == 0) return i;
  return sts.size();
}

// A message on the message row in "Б/Ч+", a key wait, the row cleared.
void show_and_wait(std::string_view text) {
  msg_line(text, 0, "Б/Ч+"_cp, 0, 0);
  inkey(0);
  msg_line("", 0, "", 0, 0);
}

}  // namespace

std::vector<trg_statement> split_trigger(std::string_view text) {
  std::vector<trg_statement> sts;
  if (text.empty()) return sts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(kStatementSeparator, start);
    sts.push_back(read_statement(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return sts;
}

int run_trigger(frm_rec* form, std::string_view text, int& io, const tab_ent<form_hook>* first,
                const tab_ent<form_hook>* second) {
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    io = 0;
    return -1;
  }
  const bool silent = io < 0;
  std::vector<trg_statement> sts = split_trigger(text);
  int verdict = 0;
  int status = 0;
  std::size_t d = 0;
  std::size_t stopped = 0;
  while (d < sts.size()) {
    stopped = d;
    const trg_statement& st = sts[d];
    if (M_ALEN(st.words) < 1) {
      ++d;
      continue;
    }
    const std::string& name = st.words[1];
    form_hook hook = find_tab_ent(first, name);
    if (hook == nullptr) hook = find_tab_ent(second, name);
    if (hook == nullptr) {
      if (silent) {
        status = 0;
        break;
      }
      dstr msg = "call_trg: Нет выхода "_cp;
      show_and_wait(STRADD(msg, name));
      status = -1;
      break;
    }
    M_ARRAY words = st.words;
    status = hook(form, words, verdict);
    if (d + 1 >= sts.size() || status < 0) break;

    std::size_t next = d + 1;
    if (verdict == 0) {
      if (is_target_jump(sts, next)) {
        next = find_label(sts, sts[next].target);
      } else if (is_placeholder(sts, next)) {
        ++next;
        if (next < sts.size() && sts[next].jump) ++next;
      }
    } else {
      if (sts[next].jump) ++next;
      if (is_target_jump(sts, next))
        next = find_label(sts, sts[next].target);
      else if (is_placeholder(sts, next))
        ++next;
    }
    d = next;
  }
  if (status < 0 && !silent) {
    dstr msg = "call_trg:Ошибка выхода-"_cp;
    show_and_wait(STRADD(msg, sts[stopped].text));
  }
  io = verdict;
  return status;
}

int call_trg(frm_rec* form, std::string_view text, int& io) {
  return run_trigger(form, text, io, builtin_tab, hook_tab);
}

int trg_event(frm_rec* form, M_ARRAY* events, int& verdict, std::string_view event) {
  if (events == nullptr || M_ALEN(*events) < 0) {
    verdict = 0;
    return -1;
  }
  const bool any_key = stricmpb(event, "HELP") != 0 && stricmpb(event, "START") != 0 && stricmpb(event, "INDEX") != 0;
  const int n = M_ALEN(*events);
  for (int i = 1; i <= n; ++i) {
    std::string& entry = (*events)[i];
    squeeze(entry);
    M_ARRAY parts;
    if (M_SPLIT(entry, parts, ':') < 2) continue;
    if (stricmpb(parts[1], event) == 0 || (any_key && stricmpb(parts[1], "ALL") == 0))
      return call_trg(form, parts[2], verdict) < 0 ? -1 : 0;
  }
  return 0;
}

std::string trg_key_event(int code) { return keyname_i(keyidx(code)); }

int form_event(frm_rec* form, std::string_view event, std::string_view form_name, int& verdict) {
  dstr text;
  STRSET(text, event, " ", form_name);
  lower(text);
  verdict = -1;
  return call_trg(form, text, verdict);
}

// Password screens over the table `passwd`.
//
// The table is opened only to read or to write one record and closed at once,
// never held open across a key wait. A hash is written only after both entries
// of the new password agreed and the hash was made and fits `Pasw`; every
// other way out leaves the file as it was.
#include "forms/password.h"

#include <optional>
#include <string>

#include "base/cp866.h"
#include "base/fexist.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "forms/screen_keep.h"
#include "platform/password_hash.h"
#include "table/dbf.h"

namespace {

constexpr int kPlaces = 8;  // places of the masked entry

// ---- The table ----

// The record of `passwd` (open and current) that a password belongs to: the
// user's record, or with no user the first live record. Its number, with the
// record read; 0 when there is none.
int32_t find_record(std::optional<std::string_view> user) {
  const int32_t last = Dbflastrec();
  for (int32_t n = 1; n <= last; ++n) {
    Dbfgo(n);
    if (cur_db->deleted) continue;
    if (!user || stricmpb(Getfld("Name", 0), *user) == 0) return n;
  }
  return 0;
}

// The stored hash of that record, without its blank fill; "" for no record or
// no password stored.
std::string stored_hash(std::optional<std::string_view> user) {
  Dbfuse("passwd", nullptr, nullptr, 0);
  std::string hash;
  if (find_record(user)) rtrim(hash = Getfld("Pasw", 0));
  Dbf_close(nullptr);
  return hash;
}

// The hash to store for an entry: "" for an all-blank entry (no password).
// Fails (false) when no hash can be made.
bool hash_of(const std::string& password, std::string& hash) {
  hash.clear();
  if (password.empty()) return true;
  hash = platform::hash_password(password);
  return !hash.empty();
}

// Writes hash into `Pasw` of the record the password belongs to; with no user
// and no live record a new record is appended. false, and nothing written,
// when the user has no record or the hash does not fit the field.
bool store_hash(std::optional<std::string_view> user, const std::string& hash) {
  Dbfuse("passwd", nullptr, nullptr, 0);
  const int32_t n = find_record(user);
  bool written = false;
  Getfld("Pasw", 0);
  if ((n || !user) && static_cast<int>(hash.size()) <= db_fwidth) {
    if (n) {
      Putfld("Pasw", 0, hash);
      Dbfwrite();
    } else {
      Dbfblank();
      Putfld("Pasw", 0, hash);
      Dbfappend();
    }
    written = true;
  }
  Dbf_close(nullptr);
  return written;
}

// ---- The screens ----

constexpr int kEsc = 27;

// An answer to a password question: the entry without its trailing blanks,
// or nothing when the user left the question with Esc.
using Answer = std::optional<std::string>;

// Takes eight places of masked entry in "Ч/Б" at (row, col).
Answer take_password(int row, int col) {
  setcolor("Ч/Б"_cp);
  std::string entry(kPlaces, ' ');
  getpasw(entry, row, col);
  if (last_key == kEsc) return std::nullopt;
  return rtrim(entry);
}

// One password question on a cleared screen: in "Б/Ч,Ч/Б" a single-line box
// over rows 10 to 12 from column left to right, the prompt at row 11 two
// places inside it and the entry one place behind the prompt.
Answer ask_password(std::string_view prompt, int left, int right, bool with_beep) {
  setcolor("Б/Ч,Ч/Б"_cp);
  clrbox(0, 0, 24, 79);
  boxfill(10, left, 12, right, 1, ' ');
  says(11, left + 2, prompt, 4096);
  if (with_beep) beep(700, 25);
  return take_password(11, left + 2 + static_cast<int>(prompt.size()) + 1);
}

Answer ask_old() { return ask_password("Введите cтарый пароль :"_cp, 24, 60, true); }
Answer ask_new(bool with_beep) { return ask_password("Введите новый пароль :"_cp, 25, 59, with_beep); }
Answer ask_again() { return ask_password("Введите повторно пароль :"_cp, 23, 62, false); }

const char* const kUnchanged = "Пароль не изменился ! "_cp;

// The message box in "Б/С+,Ж/С+" with the key prompt on row 23.
void box_message(std::string_view text) {
  scrsave under = msg_box(text, "Б/С+,Ж/С+"_cp);
  anykey(23);
  rests(under);
}

// A message on the message row in "Б/Ч+" and a wait for a key.
void row_message(std::string_view text) {
  msg_line(text, 0, "Б/Ч+"_cp, 0, 0);
  inkey(0);
}

// The closing box of a change: on a cleared screen in "Б/Ч", the text in
// "Б/Ч+" in a box centred on row 11, and the key prompt on row 23.
void result_box(std::string_view text) {
  setcolor("Б/Ч"_cp);
  clrbox(0, 0, 24, 79);
  const int width = static_cast<int>(text.size()) + 4;
  const int left = (80 - width) / 2;
  boxfill(10, left, 12, left + width - 1, 1, ' ');
  setcolor("Б/Ч+"_cp);
  says(11, left + 2, text, 4096);
  anykey(23);
}

}  // namespace

int updpasw(const dstr&, frm_rec**) {
  const KeptColours kept;
  scrsave screen = saves(0, 0, 24, 79);

  // Esc at any question cancels the change: nothing is written.
  const std::string current = stored_hash(std::nullopt);
  Answer old;
  if (!current.empty() && !(old = ask_old())) {
    box_message(kUnchanged);
  } else if (!current.empty() && !platform::password_matches(*old, current)) {
    box_message("Неверно ввели старый пароль !"_cp);
  } else if (const Answer first = ask_new(true); !first) {
    box_message(kUnchanged);
  } else if (const Answer second = ask_again(); !second) {
    box_message(kUnchanged);
  } else if (*first != *second) {
    box_message("Неверно ввели новый пароль !"_cp);
  } else if (std::string hash; !hash_of(*first, hash) || !store_hash(std::nullopt, hash)) {
    box_message(kUnchanged);
  }

  rests(screen);
  return 1;
}

int check_user_password(std::string_view user, dstr& verified) {
  if (!fexist("passwd.dbf")) return 1;
  const std::string hash = stored_hash(user);
  if (hash.empty()) return 1;

  const KeptColours kept;
  scrsave screen = saves(10, 22, 12, 50);
  boxfill(10, 22, 12, 50, 1, ' ');
  says(11, 24, "Введите пароль :"_cp, 4096);
  int result = 1;
  for (int tries = 0; tries < 3 && result; ++tries) {
    beep(700, 25);
    std::string entry(kPlaces, ' ');
    getpasw(entry, 11, 41);
    if (platform::password_matches(rtrim(entry), hash)) {
      verified = hash;
      result = 0;
    }
  }
  rests(screen);
  return result;
}

int change_user_password(std::string_view user, dstr& verified) {
  const KeptColours kept;
  scrsave screen = saves(0, 0, 24, 79);

  const std::string current = stored_hash(user);
  const Answer old = ask_old();
  if (old && !current.empty() && !platform::password_matches(*old, current)) {
    row_message("Неверно ввели старый пароль !"_cp);
    rests(screen);
    return 1;
  }

  // Esc at any question cancels the change: nothing is written.
  const Answer first = old ? ask_new(true) : std::nullopt;
  bool agreed = false;
  for (int tries = 0; first && tries < 2 && !agreed; ++tries) {
    const Answer again = ask_again();
    if (!again) break;
    if (*again == *first)
      agreed = true;
    else
      row_message("Неверно ввели новый пароль !"_cp);
  }
  std::string hash;
  const bool written = agreed && hash_of(*first, hash) && store_hash(user, hash);
  if (written) verified = hash;
  result_box(written ? "Новый пароль Ok ! "_cp : kUnchanged);

  rests(screen);
  return written ? 0 : 1;
}

// The restart through "tmp_dos.bat".
//
// The batch file is written to a temporary name beside it, synced, and put in
// place in one step, so that a failed write never leaves half a file; when it
// cannot be written nothing is run and the menu goes on. The outside command
// runs while this program keeps its screen with a box that says what is
// going on; its output is read, not shown, and a failure leaves no partial
// archive behind.
#include "payroll/restart.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/dos_error_text.h"
#include "base/keyboard.h"
#include "forms/menu.h"
#include "forms/message_box.h"
#include "payroll/period.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/program_start.h"
#include "platform/terminal.h"
#include "platform/video.h"
#include "table/dbf.h"

namespace {

int write_batch_file(const dstr& text) {
  std::string host;
  int rc = platform::resolve_dos_path("tmp_dos.bat", true, host);
  if (rc != 0 && rc != platform::kDosFileNotFound) return rc;
  int handle = -1;
  std::string tmp;
  if ((rc = platform::create_temp_beside(host, handle, tmp)) != 0) return rc;
  rc = platform::write_text(handle, text);
  if (rc == 0) rc = platform::sync_file(handle);
  const int closed = platform::close_file(handle);
  if (rc == 0) rc = closed;
  if (rc == 0) rc = platform::replace_file(tmp, host);
  if (rc != 0) platform::delete_host_file(tmp);
  return rc;
}

// The blank-separated words of a command text.
std::vector<std::string> words_of(const dstr& text) {
  M_ARRAY parts;
  M_SPLIT(text, parts, ' ');
  std::vector<std::string> words;
  for (int i = 1; i <= M_ALEN(parts); ++i)
    if (!parts[i].empty()) words.push_back(parts[i]);
  return words;
}

// A box of lines 'l1;l2' with a wait for a key; the screen under it comes back.
void show_message(std::string_view text, std::string_view colours) {
  scrsave under = msg_lines(text, colours, 0, -1, -1);
  inkey(0);
  rests(under);
}

// Keys typed while the command ran were typed at a screen that could not
// answer them: they are dropped, so that none of them takes the message away
// unseen or acts on the menu after the restart.
void drop_keys_typed_meanwhile() {
  while (platform::key_waiting()) platform::take_key();
}

// What the copy command says it wrote: its line "copydquv: <archive>", the
// last one of that form; "" when there is none.
std::string archive_named(const std::string& output, const std::string& command) {
  const std::string mark = command + ": ";
  std::string archive;
  std::size_t from = 0;
  while (from < output.size()) {
    std::size_t end = output.find('\n', from);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(from, end - from);
    if (line.rfind(mark, 0) == 0) archive = line.substr(mark.size());
    from = end + 1;
  }
  return cp866::from_utf8(archive);
}

// A failed copy may leave its archive cut short: every "*.part" of the
// backup folder goes (one program at a time works in the directory).
void remove_partial_archives() {
  for (const std::string& name : platform::find_files("backup\\*.part")) platform::delete_file("backup\\" + name);
}

}  // namespace

dstr tmp_dos_text(const dstr& command) {
  dstr call = command;
  rtrim(call);
  dstr text;
  STRSET(text, "@echo off\n", "call ", call, "\n", prog_path, " ", menu_path, " ", menu_lines, "\n");
  return text;
}

int copydisk(const dstr&) {
  dstr command = "copydquv ";
  STRADDS(command, itosr(cur_mes, 2, '0'), " ", itosr(cur_god % 100, 2, '0'));
  if (!write_tmp_dos(command)) return 1;
  rests(pre_menu_scr);
  run_and_restart(command);
}

bool write_tmp_dos(const dstr& command) {
  const int rc = write_batch_file(tmp_dos_text(command));
  if (rc == 0) return true;
  dstr text = "tmp_dos - Ошибка записи tmp_dos.bat;"_cp;
  STRADD(text, dos_error_text(rc));
  show_message(text, "Б/Г+,Ж/Г+"_cp);
  return false;
}

void run_and_restart(const dstr& command) {
  Dbf_closeall();
  const std::vector<std::string> argv = words_of(command);
  const std::string name = argv.empty() ? std::string() : argv[0];
  const std::string host = name.empty() ? std::string() : platform::find_program(name);

  scrsave box = msg_lines("Сохраняются данные месяца;Подождите, пожалуйста..."_cp, "Б/С+,Ж/С+"_cp, 0, -1, -1);
  platform::flush_screen();
  int status = 0;
  std::string output;
  const int rc = host.empty() ? platform::kDosFileNotFound : platform::run_program_quietly(host, argv, status, output);
  rests(box);
  drop_keys_typed_meanwhile();
  // A request to end during the copy is served now that it is over: the
  // program ends, with the terminal given back, instead of starting again.
  if (platform::termination_requested()) platform::terminate_now();

  if (rc != 0 || status != 0) {
    remove_partial_archives();
    dstr text = "Данные месяца не сохранены;"_cp;
    STRADDS(text, name, rc != 0 ? ": не найдена"_cp : ": код завершения "_cp, rc != 0 ? std::string() : itostr(status));
    show_message(text, "Б/Г+,Ж/Г+"_cp);
  } else {
    dstr text = "Данные месяца сохранены в архив;"_cp;
    STRADD(text, archive_named(output, name));
    show_message(text, "Б/С+,Ж/С+"_cp);
  }

  platform::exec_program(platform::own_program_path(), {prog_path, menu_path, menu_lines});
  // The program could not start again: it ends as after the batch file.
  std::exit(0);
}

void tmp_dos(const dstr& command) {
  if (write_tmp_dos(command)) run_and_restart(command);
}

// Printer output of print files.
//
// The device is opened only once the printer is ready (or the user has
// pressed a key at the prompt); from then on every printed line is preceded
// by a readiness check and followed by a look at the keyboard, so that Esc
// stops the output between two lines. A job that the port failed to take
// (open, write or submission) is never reported as finished.
#include "forms/print_output.h"

#include <cstdlib>
#include <string>

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/printer.h"
#include "base/screen.h"
#include "forms/hint_line.h"
#include "forms/message_box.h"
#include "forms/print_file.h"
#include "platform/clock.h"
#include "platform/printer_port.h"

namespace {

constexpr std::string_view kBoxColours = "Б/Г+,Ж/Г+*"_cp;
constexpr int kPollPauseMs = 10;
constexpr int kPollCount = 600;  // 6 seconds before the user is asked

std::function<void(int)> poll_pause;

void pause_ms(int ms) {
  if (poll_pause)
    poll_pause(ms);
  else
    platform::sleep_ms(ms);
}

// A box, the wait line at row 23, the box removed.
void box_and_wait_line(std::string_view text) {
  scrsave box = msg_box(text, kBoxColours);
  anykey(23);
  rests(box);
}

bool is_page_length_item(std::string_view item) {
  return item.size() >= 7 && item[0] == 'P' && item[2] == 'S' && item[6] == '=';
}

// ESC "C" and the low byte of the number after the "=", sent raw.
bool send_page_length(std::string_view item) {
  const std::string digits(item.substr(7));
  const long n = std::strtol(digits.c_str(), nullptr, 10);
  const std::string code{'\x1b', 'C', static_cast<char>(n & 0xFF)};
  return platform::printer_write_raw(code);
}

// Polls the printer for up to 6 seconds, then asks the user. false when the
// user gave up with Esc.
bool printer_ready_or_asked() {
  if (prnready()) return true;
  for (int i = 0; i < kPollCount; ++i) {
    pause_ms(kPollPauseMs);
    if (prnready()) return true;
  }
  return wait_prn() != 0;
}

}  // namespace

void set_printer_poll_pause(std::function<void(int)> pause) { poll_pause = std::move(pause); }

int F_PRINTF(std::string_view file, int maxline, int first, int last) {
  prn_file f;
  if (prn_open(file, f) != 0) {
    std::string text = "F_PRINTF: Не найден файл данных "_cp;
    text += file;
    box_and_wait_line(text);
    return -1;
  }
  hint_line("  ENTER - выполнить  ;    ESC - выход    "_cp, 24, 1);
  if (wait_prn() == 0) {
    prn_close(f);
    return 0;
  }

  bool failed = !platform::printer_open();
  bool declined = false;  // Esc at the printer prompt
  bool esc = false;       // Esc seen at the look after a line
  scrsave box;
  bool box_on = false;
  int count = 0;
  const bool whole = first == 0;
  prn_line line;
  std::string codes;

  // Once the port has failed nothing more reaches the printer: the output
  // ends with the printer prompt instead of asking again at every line.
  while (!failed && prn_read_line(f, maxline, line)) {
    if (line.kind == prn_kind::control) {
      const bool begun = whole || count > first;
      for (std::string_view item : prn_control_items(line.text)) {
        if (is_page_length_item(item)) {
          if (!send_page_length(item)) failed = true;
        } else if (item.starts_with("PAGE") && begun) {
          if (box_on) rests(box);
          box_on = false;
          scrsave sheet = msg_box("Вставьте новый лист и нажмите любую клавишу..."_cp, kBoxColours);
          inkey(0);
          rests(sheet);
        } else if (item.starts_with("TITL") && begun) {
          if (box_on) rests(box);
          box_on = false;
          box_and_wait_line("Подготовьтесь к печати титульного листа..."_cp);
        }
      }
      continue;
    }

    if (!box_on) {
      box = msg_box(" Идет печать формы ! Следите за принтером..."_cp, kBoxColours);
      hint_line(" ESC - сброс печати "_cp, 24, 1);
      box_on = true;
    }
    if (!esc && !printer_ready_or_asked()) esc = declined = true;
    if (esc) {
      platform::printer_initialise();
      break;
    }
    inkey(-1);
    esc = iskey("ES") != 0;

    ++count;
    if (whole || (count >= first && count <= last)) {
      if (line.ended) line.text += '\n';
      if (!platform::printer_write(line.text)) failed = true;
    } else if (!platform::printer_write(prncodes(line.text, codes))) {
      failed = true;
    }
    if (last != 0 && count >= last) break;
  }

  prn_close(f);
  if (!platform::printer_close()) failed = true;
  if (box_on) rests(box);
  if (failed) {
    // The port did not take the output: say the printer is not ready, unless
    // the user has just given up at that very prompt.
    if (!declined) {
      scrsave prompt = msg_box("Подготовьте принтер и нажмите на любую клавишу..."_cp, kBoxColours);
      inkey(0);
      rests(prompt);
    }
    return 0;
  }
  box_and_wait_line("Печать завершена !!!"_cp);
  return 1;
}

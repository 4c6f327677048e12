// The printer port: the first parallel printer of the PC, as the BIOS status
// call and the DOS device "prn" offered it.
//
// Output goes to one of three sinks, chosen by the setting file "printer.cfg"
// in the working directory (missing means the spooler):
//
//     spool                 the system spooler's default printer, a raw job
//     device /dev/usb/lp0   a printer device file, its status read from it
//     file out.prn          a plain file, each job appended to it
//
// The port writes as the DOS device did in text mode: every LF goes out as
// CR LF; printer_write_raw sends bytes untouched (the page-length byte).
// Every failure reads as "not ready", never as success: a job whose open,
// write or submission failed reports a not-ready status until it is closed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// BIOS status bits: 80h not busy, 40h acknowledge, 20h out of paper,
// 10h selected, 08h I/O error, 01h time-out. Ready is exactly 90h.
inline constexpr int kPrinterReady = 0x90;
// What a sink that cannot be reached or has failed reports.
inline constexpr int kPrinterFailed = 0x08;

inline constexpr const char* kPrinterSettingFile = "printer.cfg";

enum class PrinterSinkKind { spooler, device, file, invalid };

struct PrinterSetting {
  PrinterSinkKind kind = PrinterSinkKind::spooler;
  std::string path;  // the device or file name; empty for the spooler
};

// Reads the setting file of the working directory. Blank lines and lines
// beginning with "#" are skipped; the first other line decides. A missing
// file means the spooler; a line that names no known sink gives `invalid`,
// whose status is never ready.
PrinterSetting printer_setting();
// The same for a setting text (the file's contents).
PrinterSetting parse_printer_setting(std::string_view text);

// The BIOS status byte of the printer (kPrinterReady when it can print).
// Spooler: ready when a submission command ("lp" or "lpr") is found on PATH.
// Device: read from the device (LPGETSTATUS), or ready when it opens for
// writing where the device gives no status. File: ready when it is writable.
int printer_status();

// Resets the printer (the BIOS initialise call) and returns its status. A
// device is reset through its driver; the spooler drops the part of the open
// job that has not been submitted yet; a file keeps what it holds.
int printer_initialise();

// Starts a job on the chosen sink. false (not ready) when it cannot start.
bool printer_open();
// Writes text, each LF as CR LF. false when no job is open or writing failed.
bool printer_write(std::string_view text);
// Writes bytes as they are. false as printer_write.
bool printer_write_raw(std::string_view bytes);
// Ends the job: a device or file is closed, a spooler job submitted and
// waited for. true only when every step of the job succeeded.
bool printer_close();

// Test seam: a source of the status byte that replaces the sink's own
// status; an empty function puts the sink's status back.
void set_printer_status_source(std::function<int()> source);

}  // namespace platform

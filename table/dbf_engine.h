// What the parts of the table engine share among themselves (not for callers).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "table/dbf.h"

// Saves the working copies into the current area / loads them from it.
void save_current_area();
void load_current_area();

// Takes the current table's size from its file again: another area of the
// same table may have changed it.
void refresh_file_size();

// After a change through the current area: every other area of the same
// file takes the new size and reads its block again.
void share_change_with_other_areas();

// Drops the current file's cached records (shared by all its areas): the
// file was rewritten, cut or replaced.
void drop_cached_records();

// True when the current area, or another area of the same file, has an
// index list: the record operations then call the index hooks.
bool file_has_index_lists();

// True when another area of the current table's file has changed it since
// the file was opened there.
bool file_changed_in_other_area();

// The fatal end of the engine for a file: the message and code, and on the
// next line the file as it is on the disk (its host path; the DOS name when
// it cannot be found), so that the user knows which file to restore.
[[noreturn]] void file_fatal(std::string_view text, int code, std::string_view dos_file);

// The current table is about to change: its area is marked modified, so that
// its close stamps the header again, and the change is counted for its file.
void note_table_change();

// File position of record n (1-based) of the current table.
int64_t record_position(int32_t n);

// The record built from the value buffers: " ", then each value up to its
// NUL filled with blanks to the width (and blanks up to the record length).
std::vector<char> build_record();

// A file that a structural operation put in place of the table's file.
struct ReplacedFile {
  uint64_t device = 0;  // identity of the old file
  uint64_t inode = 0;
  std::string host;     // host path of the new one
};

// Opens the new file in every area whose handle is the old file, so that no
// area goes on writing into the old copy; resets their blocks and sizes.
// Returns 0 or the DOS error of a failed open.
int reopen_replaced_file(const ReplacedFile& replaced);

// The boxes of the record operations (screen and dialogs), one at a time.
void show_wait_box();          // "Минуточку..." blinking, centred
void remove_wait_box();
double show_pack_progress();   // " Упаковка " + table name; returns the step
void draw_pack_progress(int kept, double step);
void remove_pack_progress();
// The box of Dbf_close for a name that is not open, with its key wait.
void show_no_area_box(const std::string& name);

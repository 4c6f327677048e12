// The table engine: .dbf files in work areas, field access, records, filters.
//
// Every open table lives in a work area (`T_obl`). The areas form a list whose
// head is one fixed area that is never freed; one area is current and every
// field, record and index operation works on it. Tables are selected by name.
//
// The .dbf file (numbers little-endian):
//   0       version byte, never tested or changed
//   1..3    date of the last change: year % 100, month, day
//   4..7    record count (written at close as the physical count; never trusted
//           on open: the count comes from the file size)
//   8..9    header length: position of record 1
//   10..11  record length, the deleted byte included
//   12..14  stamp: minute, second and hour of the last change
//   32..    field descriptors of 32 bytes, ended by 0Dh:
//             0-10 name (NUL-padded), 11 type letter, 16 length, 17 decimals,
//             18-31 a note up to the first NUL, CR or LF;
//           a "C" field is (length + 256 * decimals) wide with 0 decimals
//   header length + (n-1) * record length: record n, a deleted byte (" " live,
//           "*" deleted) and the field texts, each exactly its width
//   after the last record: the end byte 1Ah
// A missing end byte or a partial last record (a crash in an append) is
// tolerated: the records are the whole records after the header.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/arrays.h"
#include "platform/dos_files.h"

struct Ntobl;  // one open index of a work area (the index engine)
struct DbfCache;  // the records of one open file, shared by its areas

// One field of an open table.
struct Field {
  // The descriptor as read; bytes 12-13 hold the offset, 14-15 the width.
  std::array<unsigned char, 32> desc{};
  std::string name;  // the descriptor's name, up to its first NUL
  char type = 0;     // the type letter as stored
  int offset = 0;    // place of the field's first byte in the record (1 for the first field)
  int width = 0;     // wide for "C" fields
  int dec = 0;       // decimal count; 0 for "C" fields
  // The live value: width + 1 bytes, NUL-terminated. The block never moves
  // while the table is open, so a pointer to it stays valid.
  std::unique_ptr<char[]> value;
};

// The descriptor of one open table.
struct DB {
  std::array<unsigned char, 32> header{};  // as read; bytes 4-7 hold the count in memory
  std::string name;                        // the name given to Dbfuse up to its first "."
  int nfields = 0;
  bool deleted = false;       // the current record is marked deleted
  int32_t recno = 0;          // current record, 0 before the first read
  int32_t block_start = 0;    // number of the first record in the block buffer
  int block_recs = 0;         // records read per block
  int block_bytes = 0;        // bytes the last block read returned
  std::vector<char> block;    // block_recs * record length + 3 bytes
  char* cur_rec = nullptr;    // the current record inside the block buffer
  // The file's shared read cache (every area of the file holds the same);
  // while past_cache is set, reads go through the block buffer instead (a
  // build reading the whole table once in order).
  std::shared_ptr<DbfCache> cache;
  bool past_cache = false;
  std::vector<Field> fields;
  bool modified = false;      // changed since it was opened
  // Scope of key-order walks: unset when no scope is set.
  std::optional<std::string> scope_name, scope_low, scope_high;
  // The filter's alternatives ("|"-separated parts), empty when none is set.
  std::vector<std::string> filter;
  std::string host_path;      // the file as the platform layer resolved it
  platform::FileId file_id;   // which file it is: other areas may hold the same one
};

// Header fields of a descriptor.
int dbf_header_length(const DB& db);
int dbf_record_length(const DB& db);
int32_t dbf_header_count(const DB& db);

// The work area of one open table.
struct T_obl {
  std::unique_ptr<DB> db;
  int handle = -1;             // the .dbf's file handle
  unsigned char eof = 0;       // saved end-of-file flag
  unsigned char bof = 0;       // saved beginning-of-file flag
  int64_t fsize = 0;           // saved file size
  T_obl* next = nullptr;
  Ntobl* first_index = nullptr;  // the area's index list, owned by the index engine
  Ntobl* cur_index = nullptr;    // the current index entry, null when none
};

// ---- Globals read and set by callers ----
extern T_obl* cur_area;            // current area, null while no table is open
extern unsigned char db_eof;       // end-of-file flag of the current area
extern unsigned char db_bof;       // beginning-of-file flag of the current area
extern unsigned char ntx_found;    // result of the last seek
extern unsigned char db_showprog;  // index builds show their progress box (1)
extern unsigned char db_showdel;   // deleted records count as visible (0)
extern unsigned char db_ftype;     // type letter of the field last looked up
extern int db_fwidth;              // its width
extern int db_fdec;                // its decimal count (0 for "C")
extern int db_waitmin;             // record count above which an insert shows "Минуточку..." (500)
// Header bytes 1, 2, 3, 12, 13, 14 of the table last opened or closed, and a 0.
extern std::array<unsigned char, 7> sync_stamp;

// Working copies of the current area (valid while a table is open).
extern DB* cur_db;
extern int cur_handle;
extern int64_t cur_fsize;

// ---- Tables and work areas ----

// Opens the table (name up to its first "." + ".dbf") in a new work area that
// becomes current, opens the indexes of the "*"-lists names and exprs (either
// may be null) and goes to the first visible record. block_recs 0 means
// 2048 / record length + 1. A missing file or an impossible header is fatal.
// Returns the table name.
const char* Dbfuse(std::string_view table, const char* names, const char* exprs, int block_recs);
// Closes the named table (cut at its first ".") or, for null, the current one;
// writes date, stamp and physical count when the table was changed. The
// predecessor area becomes current. -1 (with a box and a key wait) when no
// open table has that name.
int Dbf_close(const char* table);
// Closes every open table. Returns 0.
int Dbf_closeall();
// Makes the first area of that table current and returns it; "" returns the
// current area; null (the current area staying current) when none matches.
T_obl* Dbfselect(std::string_view table);
// Makes the given area current when it is one of the open areas and returns
// it; null (the current area staying current) otherwise. Callers that must
// come back to exactly the area they left (another area may hold a table of
// the same name) remember cur_area and select it here.
T_obl* Dbfselect_area(T_obl* area);
// Makes the area that holds the open table db current and returns it; null
// (the current area staying current) when no open area holds it. A table
// keeps its DB while it is open, even when closing the first area moves the
// next one into its place (an area pointer may then name another table), so
// callers that close and open other tables on the way, their own staying
// open, remember cur_area->db.get() and come back here.
T_obl* Dbfselect_db(const DB* db);
// The current table's name, "" when none is open.
const char* Dbfname();
unsigned char Dbfeof();
unsigned char Dbfbof();
// Current record number, 0 when no table is open.
int32_t Dbfrecno();
// The record count kept in memory (append, insert +1; deletion of a live
// record -1; pack recounts; zap 0). 0 when no table is open.
int32_t Dbfcount();
// The number of whole records in the file. Needs an open table.
int32_t Dbflastrec();
// Creates (or truncates) an empty table with the current table's structure.
// Fatal (code 4) when the file cannot be created. Returns 0.
int cpstruct(std::string_view table);

// The fields of a table described in five lists, one element per field.
struct DbStructure {
  M_ARRAY names;
  M_ARRAY types;     // one letter each
  M_ARRAY widths;    // 5 characters, right-aligned with blanks
  M_ARRAY decimals;  // 3 characters, right-aligned with blanks (0 for "C")
  M_ARRAY notes;     // descriptor bytes 18-31 up to the first NUL, CR or LF
};
// Fills out with the current table's fields (no arrays when no table is open).
// Returns the field count, 0 when no table is open.
int Dbstruct(DbStructure& out);

// ---- Field access ----

// The value buffer of the named field (case and trailing blanks ignored) or,
// for name "", of field number num (0 counts as 1); sets db_ftype, db_fwidth,
// db_fdec. Fatal for an unknown name or number. With no table open returns ""
// and sets nothing.
char* Getfld(std::string_view name, int num);
// Copies value into the field's buffer, cut to the width. -1 when no table is
// open; fatal for an unknown name or number. Returns 0.
int Putfld(std::string_view name, int num, std::string_view value);
// 1-based number of the field, 0 when there is none; sets the db_f* globals
// only when it exists.
int Fldnum(std::string_view name);
// Fills every value buffer with blanks.
void Dbfblank();

// Value-buffer pointers, 1-based as the arrays are (slots[0] unused). The
// pointers are the engine's own buffers: valid while their table is open.
struct FieldRefs {
  std::vector<char*> slots;
  char* operator[](int i) const { return slots[static_cast<std::size_t>(i)]; }
};
// Grows a to at least the field count and puts the buffers of the named
// fields into elements 1, 2, ... Returns the number of names.
int Getflds(FieldRefs& a, std::initializer_list<std::string_view> names);
// As Getflds, with copies of the values. Returns the number of names + 1.
int Savflds(M_ARRAY& a, std::initializer_list<std::string_view> names);
// Putfld of the first name with element 1, of the second with element 2, ...
// (typically into another table than the one the elements came from).
void Putflds(const FieldRefs& a, std::initializer_list<std::string_view> names);
void Putflds(const M_ARRAY& a, std::initializer_list<std::string_view> names);

// ---- Records ----
//
// A record number outside 1..last is never read or written: a write or a
// deletion of one is reported (errmsg) and does nothing. Every failed read or
// write is reported (errmsg) and leaves the table as it was, or for the
// structural operations either as it was or wholly changed; the file is
// never left half rewritten, even by a crash.

// Reads the current record number into the value buffers.
void Dbfread();
// Goes to record n (n <= 0: record 1 and db_bof; above the last: the last and
// db_eof) without touching the index cursor. Returns 0.
int Dbfgo(int32_t n);
// As Dbfgo, and puts the current index's cursor on the record.
int Dbfgoto(int32_t n);
// Writes the current record from the value buffers (always live). Nothing
// in an empty table.
void Dbfwrite();
// Appends a record built from the value buffers and makes it current.
void Dbfappend();
// Inserts a record built from the value buffers at position n (below 1: at 1;
// at or above the last record: before the old last record), then goes to
// record n. The table stays in its area; buffers, scope and filter are kept.
void Dbfinsert(int32_t n);
// Marks the current record deleted (the count in memory goes down once).
void Dbfdel();
// Removes the records marked deleted and rebuilds the open indexes; no
// current record afterwards (record number 0).
void Dbfpack();
// Removes all records and rebuilds the open indexes. Returns 0.
int Dbfzap();

// ---- Filters ----

// Replaces the current table's filter; null or "" clears it. Returns the
// number of alternatives.
int Dbffilter(const char* filter);
// 1 when the current record passes the filter (or no filter is set).
int Dbffiltok();
// 1 when the current record may be shown: not deleted (or db_showdel) and
// passing the filter.
int Dbfvisible();
// Supplied by each program: decides a filter whose first alternative begins
// with "*", given the text behind it. Nonzero: the record passes.
int filt_usr(const char* text);

// Work areas: opening, selecting, closing and copying the structure of tables.
//
// The fixed first area heads the list and is never freed; later areas are
// appended. The engine works on copies of the current area's descriptor,
// handle, flags and file size (cur_db, cur_handle, db_eof, db_bof, cur_fsize);
// the flags and size go back into the area before another becomes current.
#include <cstring>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/errexit.h"
#include "base/screen.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/dbf_cache.h"
#include "table/dbf_engine.h"
#include "table/dbf_format.h"
#include "table/index_hooks.h"

// Opens tables into a linked list of work areas, moves the program from one area to another, and
// closes them again. Dbfuse reads the header, joins or creates the record cache for the file,
// links the area in and lets the index hooks or natural_top choose the first record. A change of
// area saves the outgoing flags and size, moves cur_area, then reloads the working copies;
// cur_area is null exactly when no table is open. Areas on one file recognise each other by
// file_id, which is how they share sizes, change counts and the cache. Dbf_close stamps a changed
// file before its indexes and handle are closed.
T_obl* cur_area = nullptr;
unsigned char db_eof = 0;
unsigned char db_bof = 0;
unsigned char ntx_found = 0;
unsigned char db_showprog = 1;
unsigned char db_showdel = 0;
unsigned char db_ftype = 0;
int db_fwidth = 0;
int db_fdec = 0;
int db_waitmin = 500;
std::array<unsigned char, 7> sync_stamp{};

// Borrowed from the current area, which owns the descriptor through its unique_ptr;
// load_current_area must run again whenever that area changes or goes away.
DB* cur_db = nullptr;
int cur_handle = -1;
int64_t cur_fsize = 0;

namespace {

T_obl first_area;

// Keeps the three date bytes and then minute, second and hour, in the byte order in which
// Dbf_close writes them at 12, 13 and 14.
void set_stamp_from(const std::array<unsigned char, 32>& h) {
  sync_stamp = {h[1], h[2], h[3], h[12], h[13], h[14], 0};
}

// The first natural-order visible record: record 1, then forward past hidden
// ones; when none is visible the table stays on record 1 with db_eof set.
int32_t natural_top() {
  Dbfgoto(1);
  if (Dbflastrec() == 0) return 0;
  const int32_t start = cur_db->recno;
  int32_t n = start;
  // With three records of which 1 and 2 are hidden, n goes to 2, then 3, and stops there. If 3 is
  // hidden too, n becomes 4, past the last record, and the end branch is taken.
  while (!Dbfvisible()) {
    if (++n > Dbflastrec()) {
      db_eof = 1;
      cur_db->recno = start;
      // The record buffer still holds the last hidden record tried, so the starting record is read
      // again to match recno.
      Dbfread();
      break;
    }
    cur_db->recno = n;
    Dbfread();
  }
  return cur_db->recno;
}

// Leaves next alone: it is called only when the first area is the last one open, so next is
// already null.
void free_area_contents(T_obl& a) {
  a.db.reset();
  a.handle = -1;
  a.eof = a.bof = 0;
  a.fsize = 0;
  a.first_index = a.cur_index = nullptr;
}

}  // namespace

// The handle and descriptor are not copied back, so code that replaces a handle must store it in
// the area itself, as reopen_replaced_file does.
void save_current_area() {
  if (!cur_area) return;
  cur_area->eof = db_eof;
  cur_area->bof = db_bof;
  cur_area->fsize = cur_fsize;
}

// Overwrites the working copies without saving them, so unsaved flags and size of the previous
// area are lost unless save_current_area ran first.
void load_current_area() {
  if (!cur_area) {
    cur_db = nullptr;
    cur_handle = -1;
    cur_fsize = 0;
    db_eof = db_bof = 0;
    return;
  }
  cur_db = cur_area->db.get();
  cur_handle = cur_area->handle;
  db_eof = cur_area->eof;
  db_bof = cur_area->bof;
  cur_fsize = cur_area->fsize;
}

void refresh_file_size() {
  int64_t size = 0;
  // A failed query keeps the size known before.
  if (cur_db && platform::file_size(cur_handle, size) == 0) cur_fsize = size;
}

namespace {

// For each file changed in this run: the changes made to it and how many of
// them the header stamp written last covers. A close stamps the header again
// only when the file has changed since that stamp, so that areas of one file
// closed a second apart give their indexes the stamp the table keeps.
struct FileChanges {
  platform::FileId id;
  std::uint64_t changes = 0;
  std::uint64_t stamped = 0;
};
std::vector<FileChanges> g_file_changes;

// The pointer leads into the vector and is good only until the next entry is added.
FileChanges* changes_of(const platform::FileId& id) {
  for (FileChanges& f : g_file_changes) {
    if (f.id == id) return &f;
  }
  return nullptr;
}

}  // namespace

// Marks the area and also counts the change for the file: the flag tells Dbf_close that this area
// wrote something, the count tells it whether an earlier close has already stamped that change.
void note_table_change() {
  if (!cur_db) return;
  cur_db->modified = true;
  FileChanges* f = changes_of(cur_db->file_id);
  if (!f) f = &g_file_changes.emplace_back(FileChanges{cur_db->file_id});
  ++f->changes;
}

// Other areas on the same file get the new size, so their last record moves too, and their own
// block is emptied so that it cannot serve old bytes. With a single area open there is nothing to
// do.
void share_change_with_other_areas() {
  if (!cur_area || !first_area.next) return;
  for (T_obl* a = &first_area; a; a = a->next) {
    if (a == cur_area || !a->db || !(a->db->file_id == cur_db->file_id)) continue;
    a->fsize = cur_fsize;
    a->db->block_bytes = 0;
  }
}

void drop_cached_records() {
  if (cur_db && cur_db->cache) dbf_cache_drop(*cur_db->cache);
}

// Looks beyond the current area, because a write made here also concerns indexes opened with the
// same file elsewhere.
bool file_has_index_lists() {
  if (!cur_area) return false;
  if (cur_area->first_index) return true;
  for (T_obl* a = &first_area; a; a = a->next) {
    if (a->db && a->first_index && a->db->file_id == cur_db->file_id) return true;
  }
  return false;
}

bool file_changed_in_other_area() {
  if (!cur_area) return false;
  for (T_obl* a = &first_area; a; a = a->next) {
    if (a != cur_area && a->db && a->db->modified && a->db->file_id == cur_db->file_id) return true;
  }
  return false;
}

// Reports the host path when the name can be resolved, otherwise the name as given.
void file_fatal(std::string_view text, int code, std::string_view dos_file) {
  std::string host;
  platform::resolve_dos_path(dos_file, false, host);
  errexit(text, code, host.empty() ? dos_file : std::string_view(host));
}

// Records count from 1. With a 97-byte header and 50-byte records, record 3 starts at 97 + 2 * 50
// = 197. The cast comes before the multiplication so that large tables do not overflow 32 bits.
int64_t record_position(int32_t n) {
  return dbf_header_length(*cur_db) + static_cast<int64_t>(n - 1) * dbf_record_length(*cur_db);
}

const char* Dbfuse(std::string_view table, const char* names, const char* exprs, int block_recs) {
  const std::string name = table_name_of(table);
  const std::string file = name + ".dbf";

  // Open and check the file before the area is made, so that a failure
  // leaves the list as it was.
  int handle = -1;
  if (int rc = platform::open_file(file, platform::OpenMode::read_write, handle))
    file_fatal("Dbfuse - Ошибка открытия файла "_cp + file, rc, file);
  std::unique_ptr<DB> db;
  {
    const AllocatingRoutine site("Dbfuse-DB*:");
    db = std::make_unique<DB>();
  }
  std::size_t got = 0;
  int rc = platform::read_at(handle, 0, db->header.data(), 32, got);
  // A file shorter than 32 bytes reads without an error, so the length is checked separately.
  if (rc == 0 && got != 32) rc = platform::kDosInvalidData;
  std::vector<unsigned char> desc;
  if (rc == 0) {
    const AllocatingRoutine site("Dbfuse-Field:");
    const int header_length = dbf_header_length(*db);
    // A header length of 97 leaves 65 bytes here: two 32-byte field descriptors and the end byte.
    // A length of 32 or less gives an empty buffer instead of a negative size.
    desc.resize(header_length > 32 ? static_cast<std::size_t>(header_length - 32) : 0);
    rc = platform::read_at(handle, 32, desc.data(), desc.size(), got);
    if (rc == 0 && (got != desc.size() || !parse_dbf_fields(db->header, desc, db->fields)))
      rc = platform::kDosInvalidData;
  }
  int64_t size = 0;
  if (rc == 0) rc = platform::file_size(handle, size);
  if (rc == 0) rc = platform::file_id(handle, db->file_id);
  if (rc) file_fatal("Dbfuse - Ошибка в заголовке..."_cp, rc, file);
  platform::resolve_dos_path(file, false, db->host_path);
  // A pack, insert or structure copy cut short by the end of the program
  // leaves its new file, never put in place, beside the table.
  platform::remove_temps_beside(db->host_path);

  T_obl* area = &first_area;
  // The first table opened takes the fixed area. For later ones the outgoing area's flags and size
  // must be saved before cur_area moves.
  if (cur_area) {
    save_current_area();
    T_obl* last = &first_area;
    while (last->next) last = last->next;
    const AllocatingRoutine site("Dbfuse-T_obl:");
    area = new T_obl;
    last->next = area;
  }

  db->name = name;
  db->nfields = static_cast<int>(db->fields.size());
  set_stamp_from(db->header);
  {
    const AllocatingRoutine site("Dbfuse-Field:");
    for (Field& f : db->fields) {
      // One byte more than the field width, so that a full-width value still ends in a zero.
      f.value = std::make_unique<char[]>(static_cast<std::size_t>(f.width) + 1);
      std::memset(f.value.get(), 0, static_cast<std::size_t>(f.width) + 1);
    }
  }
  const int record_length = dbf_record_length(*db);
  // For 100-byte records this gives 2048 / 100 + 1 = 21 records. The added one keeps the block at
  // one record or more when a record is longer than 2048 bytes.
  db->block_recs = block_recs > 0 ? block_recs : 2048 / record_length + 1;
  db->block.assign(static_cast<std::size_t>(db->block_recs) * record_length + 3, 0);
  db->cur_rec = db->block.data();
  // The count in memory is worked out from the file size, replacing whatever count the header on
  // disk held.
  put_u32(&db->header[4],
          static_cast<uint32_t>(dbf_records_in_size(size, dbf_header_length(*db), record_length)));

  // Every area of one file reads through one cache.
  for (T_obl* a = &first_area; a && !db->cache; a = a->next) {
    // Sharing the pointer keeps the cache alive until the last area on this file is closed.
    if (a != area && a->db && a->db->cache && a->db->file_id == db->file_id) db->cache = a->db->cache;
  }
  if (!db->cache) db->cache = dbf_cache_new(dbf_header_length(*db), record_length, db->block_recs);
  area->db = std::move(db);
  area->handle = handle;
  area->eof = area->bof = 0;
  area->fsize = size;
  area->next = nullptr;
  area->first_index = area->cur_index = nullptr;
  cur_area = area;
  // The hooks below are given no area, so the new one has to be current before they are called.
  load_current_area();
  set_progbox_record_count([]() -> long { return Dbflastrec(); });

  const IndexHooks& hooks = index_hooks();
  if (names && hooks.open_list) hooks.open_list(names, exprs);
  if (hooks.go_top) hooks.go_top();
  else natural_top();
  // Points into the descriptor, so it is valid only while this table stays open.
  return cur_db->name.c_str();
}

// With a name, that area is first made current; with null the current one is closed. Returns -1
// when there is nothing to close.
int Dbf_close(const char* table) {
  if (table) {
    const std::string name = table_name_of(table);
    if (!Dbfselect(name)) {
      show_no_area_box(name);
      return -1;
    }
  }
  if (!cur_area) return -1;

  // Read afresh from the file, so that a stamp written by another area is seen and header bytes
  // not set below are kept.
  std::array<unsigned char, 32> header{};
  std::size_t got = 0;
  int rc = platform::read_at(cur_handle, 0, header.data(), 32, got);
  if (rc == 0 && got != 32) rc = platform::kDosInvalidData;
  if (rc) errexit("Dbf_close - Ошибка в заголовке..."_cp, rc, cur_db->host_path);
  FileChanges* changes = changes_of(cur_db->file_id);
  // Say two areas of one file made 3 changes together. The first close sets stamped to 3; the
  // second finds 3 equal to 3 and leaves the header as it is. One more change makes it 4, and the
  // next close of an area that wrote stamps again.
  const bool stamped_since = changes && changes->changes > 0 && changes->stamped == changes->changes;
  if (cur_db->modified && !stamped_since) {
    if (changes) changes->stamped = changes->changes;
    const platform::LocalTime now = platform::local_time();
    stamp_header_date(header.data(), now);
    header[12] = static_cast<unsigned char>(now.minute);
    header[13] = static_cast<unsigned char>(now.second);
    header[14] = static_cast<unsigned char>(now.hour);
    // The file's count is the number of records it holds, as every reader expects.
    int64_t size = cur_fsize;
    platform::file_size(cur_handle, size);
    put_u32(&header[4], static_cast<uint32_t>(
                            dbf_records_in_size(size, dbf_header_length(*cur_db), dbf_record_length(*cur_db))));
    rc = platform::write_at(cur_handle, 0, header.data(), 32);
    if (rc == 0) rc = platform::sync_file(cur_handle);
    if (rc) errmsg("Dbf_close - Ошибка записи заголовка..."_cp, rc);
  }
  // Set before the indexes are closed, and from the header as it now stands, whether or not it was
  // stamped just now.
  set_stamp_from(header);
  const IndexHooks& hooks = index_hooks();
  if (hooks.close_all && cur_area->first_index) hooks.close_all();
  rc = platform::close_file(cur_handle);
  if (rc) errmsg("Dbf_close - Ошибка закрытия файла..."_cp, rc);

  T_obl* closing = cur_area;
  if (closing == &first_area) {
    if (T_obl* next = first_area.next) {
      // The fixed area cannot be deleted, so the second area's contents move up into it and the
      // emptied node is freed. The assignment also frees the closed descriptor. Pointers to the
      // second T_obl are invalid afterwards, while DB pointers stay good.
      first_area.db = std::move(next->db);
      first_area.handle = next->handle;
      first_area.eof = next->eof;
      first_area.bof = next->bof;
      first_area.fsize = next->fsize;
      first_area.next = next->next;
      first_area.first_index = next->first_index;
      first_area.cur_index = next->cur_index;
      delete next;
      cur_area = &first_area;
    } else {
      free_area_contents(first_area);
      cur_area = nullptr;
    }
  } else {
    T_obl* prev = &first_area;
    while (prev->next != closing) prev = prev->next;
    prev->next = closing->next;
    delete closing;
    // The area before the closed one becomes current.
    cur_area = prev;
  }
  // No save here: the working copies still describe the closed table and must not be written into
  // another area.
  load_current_area();
  return 0;
}

int Dbf_closeall() {
  while (cur_area) Dbf_close(nullptr);
  return 0;
}

// An empty name returns the current area unchanged. If a table is open in several areas, the first
// in the list wins; the others are reached through Dbfselect_db or Dbfselect_area. When nothing
// matches, the current area stays.
T_obl* Dbfselect(std::string_view table) {
  if (table.empty()) return cur_area;
  if (!cur_area) return nullptr;
  for (T_obl* a = &first_area; a; a = a->next) {
    if (a->db && stricmpb(a->db->name, table) == 0) {
      save_current_area();
      cur_area = a;
      load_current_area();
      return a;
    }
  }
  return nullptr;
}

T_obl* Dbfselect_db(const DB* db) {
  if (!db || !cur_area) return nullptr;
  for (T_obl* a = &first_area; a; a = a->next)
    if (a->db.get() == db) return Dbfselect_area(a);
  return nullptr;
}

// Compares addresses with the list before reading anything, so a pointer that is not in the list
// gives null and is never followed.
T_obl* Dbfselect_area(T_obl* area) {
  if (!area || !cur_area) return nullptr;
  for (T_obl* a = &first_area; a; a = a->next) {
    if (a == area && a->db) {
      save_current_area();
      cur_area = a;
      load_current_area();
      return a;
    }
  }
  return nullptr;
}

const char* Dbfname() { return cur_db ? cur_db->name.c_str() : ""; }
unsigned char Dbfeof() { return db_eof; }
unsigned char Dbfbof() { return db_bof; }
int32_t Dbfrecno() { return cur_db ? cur_db->recno : 0; }
// Gives the count stored in the header copy, whereas Dbflastrec works from cur_fsize and so
// follows the size as soon as that is updated.
int32_t Dbfcount() { return cur_db ? dbf_header_count(*cur_db) : 0; }

int32_t Dbflastrec() {
  if (!cur_db) return 0;
  return dbf_records_in_size(cur_fsize, dbf_header_length(*cur_db), dbf_record_length(*cur_db));
}

// Creates an empty table with the current table's fields: its whole header is copied, the count
// set to zero and the end byte put directly behind it.
int cpstruct(std::string_view table) {
  const std::string file = table_name_of(table) + ".dbf";
  const char* fail = "cpstruct - Ошибка создания файла !"_cp;
  if (!cur_db) file_fatal(fail, 4, file);
  std::vector<unsigned char> header(static_cast<std::size_t>(dbf_header_length(*cur_db)));
  std::size_t got = 0;
  int rc = platform::read_at(cur_handle, 0, header.data(), header.size(), got);
  if (rc || got != header.size()) errexit(fail, 4, cur_db->host_path);
  stamp_header_date(header.data(), platform::local_time());
  put_u32(&header[4], 0);
  header[12] = header[2];
  header[13] = header[3];
  header.push_back(kDbfEndByte);

  // Written beside the target and put in its place in one step, so that a
  // crash leaves either the old file or the whole new one.
  std::string host;
  rc = platform::resolve_dos_path(file, true, host);
  // A missing target is the ordinary case of a new table, not a failure.
  if (rc && rc != platform::kDosFileNotFound) file_fatal(fail, 4, file);
  // A table open in an area under that name goes on with the new file.
  ReplacedFile replaced{0, 0, host};
  bool had_file = false;
  if (rc == 0) {
    int old = -1;
    platform::FileId id;
    if (platform::open_file(host, platform::OpenMode::read, old) == 0) {
      // The old file's identity must be taken before the replacement; afterwards the name leads to
      // the new file.
      had_file = platform::file_id(old, id) == 0;
      replaced.device = id.device;
      replaced.inode = id.inode;
      platform::close_file(old);
    }
  }
  int h = -1;
  std::string tmp;
  if (platform::create_temp_beside(host, h, tmp)) errexit(fail, 4, host);
  rc = platform::write_file(h, header.data(), header.size());
  // Synced before it takes over the name, so that the name never leads to contents not yet written
  // out.
  if (rc == 0) rc = platform::sync_file(h);
  const int close_rc = platform::close_file(h);
  // The handle is closed in either case, but an earlier error is the one kept.
  if (rc == 0) rc = close_rc;
  if (rc == 0) rc = platform::replace_file(tmp, host);
  if (rc) {
    platform::delete_host_file(tmp);
    errexit(fail, 4, host);
  }
  if (had_file && reopen_replaced_file(replaced)) errexit(fail, 4, host);
  return 0;
}

// Moves the areas that still hold the replaced file over to the new one. Returns 0, or the last
// open error; an area that could not be moved keeps its old handle while the rest are still tried.
int reopen_replaced_file(const ReplacedFile& replaced) {
  int result = 0;
  save_current_area();
  for (T_obl* a = &first_area; a; a = a->next) {
    if (!a->db || a->handle < 0) continue;
    platform::FileId id;
    // Asks the open handle itself, since the path already names the new file.
    if (platform::file_id(a->handle, id) || id.device != replaced.device || id.inode != replaced.inode) continue;
    int h = -1;
    const int rc = platform::open_file(replaced.host, platform::OpenMode::read_write, h);
    if (rc) {
      result = rc;
      continue;
    }
    // Closed only after the new file has opened, so the area is never left without a handle.
    platform::close_file(a->handle);
    a->handle = h;
    platform::file_size(h, a->fsize);
    platform::file_id(h, a->db->file_id);
    a->db->block_start = 0;
    // Both the area's own block and the shared cache hold bytes of the old file. Areas that share
    // a cache drop it once each, which does no harm.
    a->db->block_bytes = 0;
    if (a->db->cache) dbf_cache_drop(*a->db->cache);
  }
  // cur_handle and cur_fsize may still describe the closed file, so they are taken from the area
  // again.
  load_current_area();
  return result;
}

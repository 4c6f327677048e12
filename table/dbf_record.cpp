// Records: reading through the block buffer, going to a record, writing,
// appending and marking deleted.
//
// Record n lies at header length + (n-1) * record length. Only records 1 to
// the last whole record of the file are ever read or written; anything else
// is refused. Every write goes straight to the file (the kernel has the data
// when the call returns); the data reach the disk at close and at the end of
// each structural operation.
#include <cstring>
#include <string>

#include "base/cp866.h"
#include "base/errexit.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/dbf_cache.h"
#include "table/dbf_engine.h"
#include "table/dbf_format.h"
#include "table/index_hooks.h"

namespace {

// DOS "seek error": the code of a refused record number.
constexpr int kSeekError = 25;

bool record_exists(int32_t n) { return n >= 1 && n <= Dbflastrec(); }

// Puts a record image into the block buffer when the record lies in it.
void update_block(int32_t n, const char* rec) {
  DB& db = *cur_db;
  const int rl = dbf_record_length(db);
  const int32_t in_block = db.block_bytes / rl;
  if (n >= db.block_start && n < db.block_start + in_block) {
    char* p = db.block.data() + static_cast<std::size_t>(n - db.block_start) * rl;
    std::memcpy(p, rec, static_cast<std::size_t>(rl));
  }
}

}  // namespace

namespace {

// Reads the current record through the area's block buffer: the block is
// read again only when the record is not in it. cur_rec is null after a
// failed read (reported).
void read_through_block(DB& db, int rl) {
  int32_t in_block = db.block_bytes / rl;
  if (db.recno < db.block_start || db.recno > db.block_start + in_block - 1) {
    if (db.recno >= db.block_start) {
      db.block_start = db.recno;
    } else {
      // Back by whole blocks until the start is not above the record.
      const int32_t steps = (db.block_start - db.recno + db.block_recs - 1) / db.block_recs;
      db.block_start -= steps * db.block_recs;
      if (db.block_start < 1) db.block_start = 1;
    }
    std::size_t got = 0;
    const int rc = platform::read_at(cur_handle, record_position(db.block_start), db.block.data(),
                                     static_cast<std::size_t>(db.block_recs) * rl, got);
    db.block_bytes = static_cast<int>(got);
    in_block = db.block_bytes / rl;
    if (rc || db.recno > db.block_start + in_block - 1) {
      db.block_bytes = 0;
      db.cur_rec = nullptr;
      errmsg("Dbfread - Ошибка чтения файла..."_cp, rc ? rc : platform::kDosInvalidData);
      return;
    }
  }
  db.cur_rec = db.block.data() + static_cast<std::size_t>(db.recno - db.block_start) * rl;
}

// Reads the current record from the file's shared cache into the block
// buffer, which then holds this one record. cur_rec is null after a failed
// read (reported).
void read_through_cache(DB& db, int rl, int32_t last) {
  int rc = 0;
  const char* rec = dbf_cache_record(*db.cache, cur_handle, db.recno, last, rc);
  if (!rec) {
    db.block_bytes = 0;
    db.cur_rec = nullptr;
    errmsg("Dbfread - Ошибка чтения файла..."_cp, rc);
    return;
  }
  std::memcpy(db.block.data(), rec, static_cast<std::size_t>(rl));
  db.block_start = db.recno;
  db.block_bytes = rl;
  db.cur_rec = db.block.data();
}

}  // namespace

void Dbfread() {
  if (!cur_db) return;
  DB& db = *cur_db;
  const int rl = dbf_record_length(db);
  const int32_t last = Dbflastrec();
  if (last == 0) {
    db_eof = db_bof = 1;
    db.cur_rec = db.block.data();
    Dbfblank();
    return;
  }
  if (db.recno < 1 || db.recno > last) return;
  if (db.cache && !db.past_cache) read_through_cache(db, rl, last);
  else read_through_block(db, rl);
  if (!db.cur_rec) {
    db.cur_rec = db.block.data();
    return;
  }
  db.deleted = db.cur_rec[0] == '*';
  for (Field& f : db.fields) {
    std::memcpy(f.value.get(), db.cur_rec + f.offset, static_cast<std::size_t>(f.width));
    f.value[static_cast<std::size_t>(f.width)] = '\0';
  }
  if (const auto hook = index_hooks().keys_of_record; hook && cur_area->first_index) hook();
}

namespace {

void go_record(int32_t n) {
  if (n <= 0) {
    n = 1;
    db_bof = 1;
  }
  const int32_t last = Dbflastrec();
  if (n > last) {
    n = last;
    db_eof = 1;
  }
  cur_db->recno = n;
  Dbfread();
}

}  // namespace

int Dbfgo(int32_t n) {
  if (!cur_db) return 0;
  if (!cur_area->cur_index) db_eof = db_bof = 0;
  go_record(n);
  return 0;
}

int Dbfgoto(int32_t n) {
  if (!cur_db) return 0;
  db_eof = db_bof = 0;
  go_record(n);
  if (const auto hook = index_hooks().cursor_to_record; hook && cur_area->cur_index) hook();
  return 0;
}

void Dbfwrite() {
  if (!cur_db || Dbflastrec() == 0) return;
  DB& db = *cur_db;
  note_table_change();
  if (!record_exists(db.recno)) {
    errmsg("Dbfwrite - Ошибка установки на запись..."_cp, kSeekError);
    return;
  }
  if (const auto hook = index_hooks().record_to_write; hook && file_has_index_lists()) hook();
  const std::vector<char> rec = build_record();
  if (int rc = platform::write_at(cur_handle, record_position(db.recno), rec.data(), rec.size())) {
    if (db.cache) dbf_cache_forget(*db.cache, db.recno);
    errmsg("Dbfwrite - Ошибка записи файла..."_cp, rc);
    return;
  }
  update_block(db.recno, rec.data());
  if (db.cache) dbf_cache_wrote(*db.cache, db.recno, 0, rec.data(), static_cast<int>(rec.size()));
  share_change_with_other_areas();
  db.deleted = false;
  if (const auto hook = index_hooks().record_written; hook && file_has_index_lists()) hook();
}

void Dbfappend() {
  if (!cur_db) return;
  DB& db = *cur_db;
  const int rl = dbf_record_length(db);
  note_table_change();
  refresh_file_size();
  // The new record goes behind the last whole record, over the end byte or
  // over the remains of an append that did not finish; the end byte follows
  // it, and nothing is left behind the end byte.
  const int32_t n = Dbflastrec() + 1;
  const int64_t pos = record_position(n);
  std::vector<char> rec = build_record();
  rec.push_back(static_cast<char>(kDbfEndByte));
  if (const auto hook = index_hooks().record_to_append; hook && file_has_index_lists()) hook();
  int rc = platform::write_at(cur_handle, pos, rec.data(), rec.size());
  int64_t size = 0;
  if (rc == 0) rc = platform::file_size(cur_handle, size);
  if (rc == 0 && size > pos + rl + 1) rc = platform::truncate_file(cur_handle, pos + rl + 1);
  if (rc) {
    // Back to the table as it was: the old records and an end byte.
    const char end = static_cast<char>(kDbfEndByte);
    if (platform::truncate_file(cur_handle, pos) == 0) platform::write_at(cur_handle, pos, &end, 1);
    platform::file_size(cur_handle, cur_fsize);
    if (db.cache) dbf_cache_drop(*db.cache);
    share_change_with_other_areas();
    errmsg("Dbfappend - Ошибка записи файла..."_cp, rc);
    return;
  }
  put_u32(&db.header[4], static_cast<uint32_t>(dbf_header_count(db) + 1));
  cur_fsize = pos + rl + 1;
  db.recno = n;
  db.block_start = n;
  std::memcpy(db.block.data(), rec.data(), static_cast<std::size_t>(rl));
  db.block_bytes = rl;
  db.cur_rec = db.block.data();
  if (db.cache) dbf_cache_wrote(*db.cache, n, 0, rec.data(), rl);
  db.deleted = false;
  db_eof = db_bof = 0;
  share_change_with_other_areas();
  if (const auto hook = index_hooks().record_appended; hook && file_has_index_lists()) hook();
}

void Dbfdel() {
  if (!cur_db) return;
  DB& db = *cur_db;
  if (Dbflastrec() == 0) return;
  if (!record_exists(db.recno)) {
    errmsg("Dbfdel - Ошибка установки на запись..."_cp, kSeekError);
    return;
  }
  if (!db.deleted) put_u32(&db.header[4], static_cast<uint32_t>(dbf_header_count(db) - 1));
  db.deleted = true;
  note_table_change();
  const char mark = '*';
  if (int rc = platform::write_at(cur_handle, record_position(db.recno), &mark, 1)) {
    if (db.cache) dbf_cache_forget(*db.cache, db.recno);
    errmsg("Dbfdel - Ошибка записи файла..."_cp, rc);
    return;
  }
  const int rl = dbf_record_length(db);
  const int32_t in_block = db.block_bytes / rl;
  if (db.recno >= db.block_start && db.recno < db.block_start + in_block)
    db.block[static_cast<std::size_t>(db.recno - db.block_start) * rl] = '*';
  if (db.cache) dbf_cache_wrote(*db.cache, db.recno, 0, &mark, 1);
  share_change_with_other_areas();
}

// The structural operations: insert, pack and zap.
//
// Insert and pack never move records inside the table's file: they write the
// new table beside it (header, records, end byte), hand it to the disk, and
// put it in place of the old file in one rename; every area that has the
// table open goes on with the new file. A crash leaves either the old table
// or the new one, never a mixture. Zap cuts the file behind the header and
// writes the end byte. Open indexes are closed (and left marked stale) before
// the change and rebuilt after it has reached the disk.
#include <cstring>
#include <functional>
#include <string>

#include "base/cp866.h"
#include "base/errexit.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/dbf_engine.h"
#include "table/dbf_format.h"
#include "table/index_hooks.h"

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// Also when only another area of the table's file has indexes: they follow
// the new file as well.
IndexList detach_indexes() {
  const IndexHooks& hooks = index_hooks();
  if (!file_has_index_lists() || !hooks.detach_all) return {};
  return hooks.detach_all();
}

void rebuild_indexes(const IndexList& saved) {
  if ((saved.any || file_has_index_lists()) && index_hooks().rebuild_all) index_hooks().rebuild_all(saved);
}

// Collects output bytes and writes them in large pieces.
struct ChunkWriter {
  int handle;
  std::vector<char> buf;
  int rc = 0;
  void put(const char* p, std::size_t n) {
    if (rc) return;
    buf.insert(buf.end(), p, p + n);
    if (buf.size() >= kChunkBytes) flush();
  }
  void flush() {
    if (rc || buf.empty()) return;
    rc = platform::write_file(handle, buf.data(), buf.size());
    buf.clear();
  }
};

enum class Failure { none, read, write };

// Writes the current table anew: its header with the count of records
// written, then for each old record what emit decides, then the end byte.
// emit(n, rec, out) gets record n (0 for the place behind the last record)
// and writes what the new table holds there. Then the new file replaces the
// old one. written receives the number of records written.
Failure rewrite_table(const char* who, const std::function<void(int32_t, const char*, ChunkWriter&)>& emit,
                      int32_t& written, int& code) {
  DB& db = *cur_db;
  const int hl = dbf_header_length(db);
  const int rl = dbf_record_length(db);
  const int32_t last = Dbflastrec();
  code = 0;

  std::vector<char> header(static_cast<std::size_t>(hl));
  std::size_t got = 0;
  code = platform::read_at(cur_handle, 0, header.data(), header.size(), got);
  if (code || got != header.size()) {
    if (!code) code = platform::kDosInvalidData;
    return Failure::read;
  }
  platform::FileId id;
  if ((code = platform::file_id(cur_handle, id))) return Failure::read;

  int h = -1;
  std::string tmp;
  if ((code = platform::create_temp_beside(db.host_path, h, tmp))) return Failure::write;
  ChunkWriter out{h, {}};
  out.put(header.data(), header.size());

  Failure failure = Failure::none;
  int64_t records_out = 0;
  const int32_t per_chunk = static_cast<int32_t>(std::max<std::size_t>(1, kChunkBytes / static_cast<std::size_t>(rl)));
  std::vector<char> chunk(static_cast<std::size_t>(per_chunk) * rl);
  for (int32_t first = 1; first <= last && failure == Failure::none; first += per_chunk) {
    const int32_t count = std::min(per_chunk, last - first + 1);
    const std::size_t want = static_cast<std::size_t>(count) * rl;
    code = platform::read_at(cur_handle, record_position(first), chunk.data(), want, got);
    if (code || got != want) {
      if (!code) code = platform::kDosInvalidData;
      failure = Failure::read;
      break;
    }
    for (int32_t i = 0; i < count; ++i) emit(first + i, chunk.data() + static_cast<std::size_t>(i) * rl, out);
  }
  if (failure == Failure::none) {
    emit(0, nullptr, out);
    const char end = static_cast<char>(kDbfEndByte);
    out.put(&end, 1);
    out.flush();
    int64_t size = 0;
    if (!out.rc) out.rc = platform::file_size(h, size);
    records_out = dbf_records_in_size(size, hl, rl);
    // The new file's count is the number of records it holds.
    unsigned char count_bytes[4];
    put_u32(count_bytes, static_cast<uint32_t>(records_out));
    if (!out.rc) out.rc = platform::write_at(h, 4, count_bytes, 4);
    if (!out.rc) out.rc = platform::sync_file(h);
    if (out.rc) {
      code = out.rc;
      failure = Failure::write;
    }
  }
  const int close_rc = platform::close_file(h);
  if (failure == Failure::none && close_rc) {
    code = close_rc;
    failure = Failure::write;
  }
  int sync_rc = 0;
  if (failure == Failure::none && (code = platform::replace_file(tmp, db.host_path, &sync_rc))) failure = Failure::write;
  if (failure != Failure::none) {
    platform::delete_host_file(tmp);
    return failure;
  }
  written = static_cast<int32_t>(records_out);
  if ((code = reopen_replaced_file({id.device, id.inode, db.host_path}))) {
    // The new table is in place but this program cannot reach it.
    errexit(std::string(who) + " - Ошибка открытия файла "_cp + db.host_path, code, db.host_path);
  }
  // The new file is in place and in use; only its directory entry may not
  // have reached the disk.
  if (sync_rc) errmsg(std::string(who) + " - Ошибка записи файла..."_cp, sync_rc);
  return Failure::none;
}

void report(Failure failure, const char* who, int code) {
  if (failure == Failure::read) errmsg(std::string(who) + " - Ошибка чтения файла..."_cp, code);
  else if (failure == Failure::write) errmsg(std::string(who) + " - Ошибка записи файла..."_cp, code);
}

}  // namespace

void Dbfinsert(int32_t n) {
  if (!cur_db) return;
  DB& db = *cur_db;
  const bool wait_box = Dbfcount() > db_waitmin;
  if (wait_box) show_wait_box();
  const std::vector<char> rec = build_record();
  const int rl = dbf_record_length(db);
  refresh_file_size();
  const int32_t last = Dbflastrec();
  // The new record's place: 1 in an empty table or below 1; at or above the
  // last record, the old last record's place (the old last record follows).
  int32_t place = n < 1 ? 1 : n;
  if (last == 0) place = 1;
  else if (place >= last) place = last;

  const IndexList saved = detach_indexes();
  note_table_change();
  int32_t written = 0;
  int code = 0;
  const Failure failure = rewrite_table(
      "Dbfinsert", [&](int32_t k, const char* old, ChunkWriter& out) {
        if (k == place || (k == 0 && last == 0)) out.put(rec.data(), static_cast<std::size_t>(rl));
        if (old) out.put(old, static_cast<std::size_t>(rl));
      },
      written, code);
  if (failure == Failure::none) put_u32(&db.header[4], static_cast<uint32_t>(dbf_header_count(db) + 1));
  else report(failure, "Dbfinsert", code);
  db.block_start = 0;
  db.block_bytes = 0;
  drop_cached_records();
  rebuild_indexes(saved);
  Dbfgoto(n < 1 ? 1 : n);
  if (wait_box) remove_wait_box();
}

void Dbfpack() {
  if (!cur_db) return;
  DB& db = *cur_db;
  note_table_change();
  const IndexList saved = detach_indexes();
  refresh_file_size();
  const double step = show_pack_progress();
  const int hl = dbf_header_length(db);
  const int rl = dbf_record_length(db);
  const int32_t last = Dbflastrec();
  // On failure the table is as it was, and its indexes are opened again.
  const auto give_up = [&] {
    rebuild_indexes(saved);
    remove_pack_progress();
  };

  // Is there anything to remove? Each record's deleted byte is read.
  bool any_deleted = false;
  int code = 0;
  for (int32_t k = 1; k <= last && !any_deleted; ++k) {
    char mark = 0;
    std::size_t got = 0;
    code = platform::read_at(cur_handle, record_position(k), &mark, 1, got);
    if (code || got != 1) {
      report(Failure::read, "Dbfpack", code ? code : platform::kDosInvalidData);
      give_up();
      return;
    }
    any_deleted = mark == '*';
  }

  int32_t kept = 0;
  if (!any_deleted) {
    // Only the end byte is written, behind the last whole record; whatever
    // follows it is cut off.
    const int64_t end_pos = static_cast<int64_t>(hl) + static_cast<int64_t>(last) * rl;
    const char end = static_cast<char>(kDbfEndByte);
    code = platform::write_at(cur_handle, end_pos, &end, 1);
    if (!code) code = platform::truncate_file(cur_handle, end_pos + 1);
    if (!code) code = platform::sync_file(cur_handle);
    if (code) {
      errmsg("Dbfpack - Ошибка усечения файла..."_cp, code);
      platform::file_size(cur_handle, cur_fsize);
      give_up();
      return;
    }
    cur_fsize = end_pos + 1;
    share_change_with_other_areas();
    kept = last;
    for (int32_t k = 1; k <= kept; ++k) draw_pack_progress(k, step);
  } else {
    int32_t shown = 0;
    const Failure failure = rewrite_table(
        "Dbfpack", [&](int32_t, const char* old, ChunkWriter& out) {
          if (!old || old[0] == '*') return;
          out.put(old, static_cast<std::size_t>(rl));
          draw_pack_progress(++shown, step);
        },
        kept, code);
    if (failure != Failure::none) {
      report(failure, "Dbfpack", code);
      give_up();
      return;
    }
  }
  put_u32(&db.header[4], static_cast<uint32_t>(kept));
  db.recno = 0;
  db.block_start = 1;
  db.block_bytes = 0;
  drop_cached_records();
  rebuild_indexes(saved);
  remove_pack_progress();
}

int Dbfzap() {
  if (!cur_db) return 0;
  DB& db = *cur_db;
  const IndexList saved = detach_indexes();
  const int hl = dbf_header_length(db);
  note_table_change();
  // Cut behind the header, then the end byte, then the header's count.
  const char end = static_cast<char>(kDbfEndByte);
  unsigned char zero[4] = {0, 0, 0, 0};
  int code = platform::truncate_file(cur_handle, hl);
  if (!code) code = platform::write_at(cur_handle, hl, &end, 1);
  if (!code) code = platform::write_at(cur_handle, 4, zero, 4);
  if (!code) code = platform::sync_file(cur_handle);
  if (code) errmsg("Dbfzap - Ошибка усечения файла..."_cp, code);
  platform::file_size(cur_handle, cur_fsize);
  share_change_with_other_areas();
  put_u32(&db.header[4], static_cast<uint32_t>(Dbflastrec()));
  db.recno = 0;
  db.block_start = 0;
  db.block_bytes = 0;
  drop_cached_records();
  db_eof = db_bof = 1;
  rebuild_indexes(saved);
  return 0;
}

// The index engine: .ntx B-tree indexes of the open tables.
//
// Each work area keeps a list of index entries (`Ntobl`), in the order they
// were opened, one of them current; the current entry decides the order of
// every move. An entry is a real index (an open .ntx file, its header, its key
// plan and a cursor of `Uzel` nodes from the root page down to the current
// entry) or a natural-order entry "Fikt_area" (handle -1), which stands for
// record-number order.
//
// The sync stamp tells whether an index still matches its table: an index
// written by the engine carries the table's stamp (header bytes 1, 2, 3, 12,
// 13, 14 of the .dbf and a 0) at offset 279; while it is open those bytes are
// 0, so an index that was never closed properly is rebuilt when next opened.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "table/ntx_format.h"
#include "table/ntx_key.h"

// One node of a cursor: one tree page in memory and the position in it.
struct Uzel {
  int count = 0;               // items in the page
  int slot = 0;                // current logical position, 0-based
  std::uint32_t offset = 0;    // file offset of the page held
  std::vector<std::uint8_t> page = std::vector<std::uint8_t>(kNtxPageBuffer, 0);
  std::unique_ptr<Uzel> child;  // the next level toward the leaves
  Uzel* parent = nullptr;       // null for the root node

  NtxPage view(int key_length) { return NtxPage(page.data(), key_length); }
};

struct NtxShared;  // one open .ntx file, shared by the areas that have it open

// One entry of a work area's index list.
struct Ntobl {
  int handle = -1;             // -1 for a natural-order entry
  std::string name;            // the list element up to its first "."; "Fikt_area" for natural order
  std::string key;             // the current record's key, key length bytes
  std::vector<std::string> parts;  // the key expression split at "+"
  KeyPlan plan;                // the parts resolved against the table's fields
  NtxHeader header;            // as read at open, stamp zeroed while open
  Uzel* node = nullptr;        // the cursor's node of the current entry
  std::unique_ptr<Uzel> root;  // the cursor's root node; its page stays in memory
  Ntobl* next = nullptr;
  std::shared_ptr<NtxShared> shared;
  // The change count of the shared file that the cursor's pages reflect; a
  // cursor behind it reads its pages again before it moves.
  std::uint64_t seen = 0;
  // A place to go on from instead of the cursor's entry: set when the
  // entries changed under the cursor (another area's write, a moved entry).
  bool anchored = false;
  std::string anchor_key;
  std::int32_t anchor_recno = 0;

  bool natural() const { return handle < 0; }
};

// Opens the index name (up to its first "." + ".ntx") for the current table
// with key expression expr, appends it to the area's list and makes it
// current; builds it when missing, rebuilds it when stale (other expression,
// other stamp, impossible header, other key length); goes to the table's
// first visible record in its order. Returns the index name, or null with no
// table open. Open and read failures are fatal, and so is a failed build,
// which ends the program with the build's own first report.
const char* Ntxuse(std::string_view name, std::string_view expr);
// Appends a natural-order entry to the current area's list and makes it
// current; nothing when no table is open.
void Ntxfikt();
// Closes the named index of the current area (null: the current entry),
// writing the sync stamp into its file. 0; 1 when no such index is open
// ("Нет индекса " + name) or the header cannot be written.
int ntxclose(const char* name);
// Makes the entry of that name current ("Fikt_area": the first natural-order
// entry). 0; 1 when there is none (the current entry stays).
int Ntxselect(std::string_view name);
// Builds the current record's key into the current index's key buffer and
// returns it; null when the area has no current entry.
const char* Ntxkey();
// The key expression of the current index's header; null when the area has
// no current entry.
const char* Ntxkeyexpr();

// Opens the indexes of the "*"-lists: natural-order entries for empty
// elements, "&" elements after the first name. Lists of different lengths
// show "Несоответствие списков NTX и VI !" and open nothing.
void ntx_open_list(const char* names, const char* exprs);
// Closes every entry of the current area, writing the sync stamp.
void ntx_close_all();

// The file name of an index name: up to the first "." of its last path
// component, then ".ntx".
std::string ntx_file_name(std::string_view name);
// A name cut at the first "." of its last path component.
std::string ntx_cut_name(std::string_view name);

// External sort: sorted batches as runs in a work file, merged on read-back.
//
// Work file layout: runs one after another, no header. Each run is a sorted
// sequence of whole items; SortRun records where it lies. Merge passes (only
// when there are more runs than the fan-in) append their longer runs behind
// the others.
#include "table/sort.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/cp866.h"
#include "base/errexit.h"
#include "platform/dos_files.h"

namespace {

// What one batch may take in memory, its items and what sorting them needs
// beside (a position with a key window and record number, and the sorted
// position); up to it a build sorts in memory and writes no work file.
constexpr std::size_t kMemoryBudget = 64u << 20;
constexpr std::size_t kSortBytesPerItem = 16 + 4;
// The smallest batch, whatever the budget.
constexpr std::size_t kMinBatchBytes = 10240;
constexpr int kDefaultFanIn = 64;
constexpr std::size_t kMergeBudget = 4u << 20;     // read buffers of one merge, all inputs
constexpr std::size_t kMaxInputBuffer = 256u << 10;
constexpr std::size_t kWriteBuffer = 256u << 10;

std::size_t g_batch_bytes = 0;  // a test's batch size; 0: from the budget
std::int64_t g_work_bytes = 0;
int g_fan_in = kDefaultFanIn;

std::int32_t get_recno(const std::uint8_t* p) {
  return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

int compare_items(const std::uint8_t* a, const std::uint8_t* b, int key_length) {
  int c = std::memcmp(a, b, static_cast<std::size_t>(key_length));
  if (c != 0) return c;
  std::int32_t ra = get_recno(a + key_length), rb = get_recno(b + key_length);
  return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

}  // namespace

// One run being read back through its own buffer.
struct SortMergeInput {
  std::int64_t next_offset = 0;   // next byte of the run in the file
  std::int64_t remaining = 0;     // items of the run not yet in the buffer
  std::vector<std::uint8_t> buf;
  std::size_t buf_items = 0;      // items the buffer holds
  std::size_t pos = 0;            // current item in the buffer
  const std::uint8_t* item(int item_size) const { return buf.data() + pos * static_cast<std::size_t>(item_size); }
};

Sort_obl::Sort_obl() = default;
Sort_obl::~Sort_obl() = default;

void sort_set_limits(std::size_t batch_bytes, int fan_in) {
  g_batch_bytes = batch_bytes;
  g_fan_in = fan_in >= 2 ? fan_in : kDefaultFanIn;
}

std::int64_t sort_work_bytes_written() { return g_work_bytes; }

std::int32_t sort_item_recno(const std::uint8_t* item, int key_length) { return get_recno(item + key_length); }

namespace {

int create_work_file(Sort_obl* s, const std::string& beside) {
  std::string tmp_host;
  int err = platform::create_temp_beside(beside.empty() ? std::string("tmp.srt") : beside, s->file, tmp_host);
  if (err != 0) {
    s->file = -1;
    return err;
  }
  // The data live on through the handle; with the name gone nothing is left
  // behind, however the program ends.
  platform::delete_host_file(tmp_host);
  return 0;
}

void report(std::string_view text, int code) { errmsg(text, code); }

// Writes items through a buffer at the end of the work file.
class RunWriter {
 public:
  RunWriter(Sort_obl* s) : s_(s), start_(s->file_end) { buf_.reserve(kWriteBuffer); }
  bool put(const std::uint8_t* item) {
    buf_.insert(buf_.end(), item, item + s_->item_size);
    ++items_;
    return buf_.size() + static_cast<std::size_t>(s_->item_size) <= kWriteBuffer || drain();
  }
  // Finishes the run; false after a write failure (reported).
  bool finish() {
    if (!drain()) return false;
    s_->runs.push_back({start_, items_});
    return true;
  }

 private:
  bool drain() {
    if (buf_.empty()) return true;
    int err = platform::write_at(s_->file, s_->file_end, buf_.data(), buf_.size());
    if (err != 0) {
      if (!s_->failed) report("Ошибка sort_flush... "_cp, err);
      s_->failed = true;
      return false;
    }
    s_->file_end += static_cast<std::int64_t>(buf_.size());
    g_work_bytes += static_cast<std::int64_t>(buf_.size());
    buf_.clear();
    return true;
  }

  Sort_obl* s_;
  std::int64_t start_;
  std::int64_t items_ = 0;
  std::vector<std::uint8_t> buf_;
};

// The sorted batch is read through its positions, all over the batch: the
// items some way ahead are fetched meanwhile, so that their fetches from
// memory overlap.
constexpr std::size_t kPrefetchAhead = 16;

void prefetch_sorted(const Sort_obl* s, std::size_t i) {
  if (i >= s->index.size()) return;
  const std::uint8_t* item = s->buffer.data() + s->index[i] * static_cast<std::size_t>(s->item_size);
  __builtin_prefetch(item);
  __builtin_prefetch(item + s->item_size - 1);
}

// Sorts the batch's positions. Each position carries eight key bytes as a
// number, taken behind the bytes that all keys of the batch share, and its
// record number, so that most comparisons never reach into the items.
void sort_batch(Sort_obl* s) {
  struct Keyed {
    std::uint64_t window;
    std::uint32_t pos;
    std::int32_t recno;
  };
  const std::uint8_t* base = s->buffer.data();
  const std::size_t size = static_cast<std::size_t>(s->item_size);
  const int k = s->key_length;
  int common = k;
  for (std::size_t i = 1; i < s->last && common > 0; ++i) {
    const std::uint8_t* a = base;
    const std::uint8_t* b = base + i * size;
    int c = 0;
    while (c < common && a[c] == b[c]) ++c;
    common = c;
  }
  const int end = std::min(k, common + 8);
  const bool window_is_key = end == k;  // equal windows mean equal keys
  std::vector<Keyed> keyed(s->last);
  for (std::size_t i = 0; i < s->last; ++i) {
    const std::uint8_t* item = base + i * size;
    std::uint64_t w = 0;
    for (int b = common; b < common + 8; ++b) w = (w << 8) | (b < end ? item[b] : 0u);
    keyed[i] = {w, static_cast<std::uint32_t>(i), get_recno(item + k)};
  }
  std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    if (a.window != b.window) return a.window < b.window;
    if (!window_is_key) {
      int c = std::memcmp(base + a.pos * size + end, base + b.pos * size + end, static_cast<std::size_t>(k - end));
      if (c != 0) return c < 0;
    }
    return a.recno < b.recno;
  });
  s->index.resize(s->last);
  for (std::size_t i = 0; i < s->last; ++i) s->index[i] = keyed[i].pos;
}

// Fills an input's buffer from its run; false after a reported read failure.
bool refill(Sort_obl* s, SortMergeInput& in) {
  in.pos = 0;
  in.buf_items = 0;
  if (in.remaining == 0) return true;
  const std::size_t size = static_cast<std::size_t>(s->item_size);
  std::size_t want = std::min<std::size_t>(static_cast<std::size_t>(in.remaining), in.buf.size() / size);
  std::size_t got = 0;
  int err = platform::read_at(s->file, in.next_offset, in.buf.data(), want * size, got);
  if (err == 0 && got != want * size) err = platform::kDosInvalidData;
  if (err != 0) {
    if (!s->failed) report("Sort_next - Ошибка чтения файла..."_cp, err);
    s->failed = true;
    in.remaining = 0;
    return false;
  }
  in.next_offset += static_cast<std::int64_t>(got);
  in.remaining -= static_cast<std::int64_t>(want);
  in.buf_items = want;
  return true;
}

// The heap keeps the input with the smallest current item on top.
struct HeapOrder {
  Sort_obl* s;
  bool operator()(int a, int b) const {
    return compare_items(s->inputs[static_cast<std::size_t>(a)]->item(s->item_size),
                         s->inputs[static_cast<std::size_t>(b)]->item(s->item_size), s->key_length) > 0;
  }
};

// Starts merging n runs: one input per run, the heap built.
bool start_merge(Sort_obl* s, const SortRun* runs, std::size_t n) {
  s->inputs.clear();
  s->heap.clear();
  const std::size_t size = static_cast<std::size_t>(s->item_size);
  std::size_t per_input = std::clamp(kMergeBudget / std::max<std::size_t>(n, 1), size, kMaxInputBuffer);
  per_input -= per_input % size;
  for (std::size_t i = 0; i < n; ++i) {
    auto in = std::make_unique<SortMergeInput>();
    in->next_offset = runs[i].offset;
    in->remaining = runs[i].items;
    in->buf.resize(per_input);
    if (!refill(s, *in)) return false;
    s->inputs.push_back(std::move(in));
    if (s->inputs.back()->buf_items > 0) s->heap.push_back(static_cast<int>(i));
  }
  std::make_heap(s->heap.begin(), s->heap.end(), HeapOrder{s});
  return true;
}

// The next item of the merge, or null at its end (or after a failure).
const std::uint8_t* merge_next(Sort_obl* s) {
  if (s->heap.empty() || s->failed) return nullptr;
  std::pop_heap(s->heap.begin(), s->heap.end(), HeapOrder{s});
  SortMergeInput& in = *s->inputs[static_cast<std::size_t>(s->heap.back())];
  std::memcpy(s->spare.data(), in.item(s->item_size), s->spare.size());
  if (++in.pos == in.buf_items && !refill(s, in)) return nullptr;
  if (in.buf_items == 0) {
    s->heap.pop_back();
  } else {
    std::push_heap(s->heap.begin(), s->heap.end(), HeapOrder{s});
  }
  return s->spare.data();
}

// Merges groups of fan-in runs into longer runs until one merge can read
// them all at once.
bool merge_passes(Sort_obl* s) {
  const std::size_t fan_in = static_cast<std::size_t>(g_fan_in);
  while (s->runs.size() > fan_in) {
    std::vector<SortRun> old = std::move(s->runs);
    s->runs.clear();
    std::vector<SortRun> merged;
    for (std::size_t first = 0; first < old.size(); first += fan_in) {
      std::size_t n = std::min(fan_in, old.size() - first);
      if (!start_merge(s, old.data() + first, n)) return false;
      RunWriter out(s);
      while (const std::uint8_t* item = merge_next(s)) {
        if (!out.put(item)) return false;
      }
      if (s->failed || !out.finish()) return false;
      merged.push_back(s->runs.back());
      s->runs.clear();
    }
    s->runs = std::move(merged);
  }
  return true;
}

}  // namespace

int Sort_init(std::unique_ptr<Sort_obl>& sort, std::int32_t expected, int key_length, const std::string& beside) {
  sort.reset(new (std::nothrow) Sort_obl);
  if (!sort) {
    report("Sort_init:", 8);
    return -1;
  }
  Sort_obl* s = sort.get();
  s->expected = expected;
  s->beside = beside;
  s->key_length = key_length;
  s->item_size = key_length + 4;
  s->spare.resize(static_cast<std::size_t>(s->item_size));
  const std::size_t item = static_cast<std::size_t>(s->item_size);
  std::size_t capacity = g_batch_bytes ? g_batch_bytes / item
                                       : std::max(kMemoryBudget / (item + kSortBytesPerItem), kMinBatchBytes / item);
  // A table that is known to be small needs no more than its own items.
  if (expected >= 0 && static_cast<std::size_t>(expected) < capacity) capacity = std::max<std::size_t>(expected, 10);
  for (;;) {
    if (capacity < 10) {
      sort.reset();
      report("Sort_init:", 8);
      return -1;
    }
    try {
      s->buffer.resize(capacity * static_cast<std::size_t>(s->item_size));
      s->index.reserve(capacity);
      break;
    } catch (const std::bad_alloc&) {
      capacity /= 2;
    }
  }
  s->capacity = capacity;
  if (expected > 0 && static_cast<std::size_t>(expected) > capacity) {
    int err = create_work_file(s, beside);
    if (err != 0) {
      sort.reset();
      report("Sort_init: Ошибка создания файла !"_cp, err);
      return -1;
    }
  }
  return 0;
}

int Sort_add(Sort_obl* s, const char* key, std::int32_t recno) {
  if (s->last == s->capacity) {
    // The batch is full and more items come: it becomes a run.
    if (s->file < 0 && create_work_file(s, s->beside) != 0) {
      if (!s->failed) report("Sort_init: Ошибка создания файла !"_cp, platform::kDosGeneralFailure);
      s->failed = true;
    }
    sort_flush(s);
    s->last = 0;
  }
  std::uint8_t* at = s->buffer.data() + s->last * static_cast<std::size_t>(s->item_size);
  std::memcpy(at, key, static_cast<std::size_t>(s->key_length));
  std::uint32_t r = static_cast<std::uint32_t>(recno);
  for (int i = 0; i < 4; ++i) at[s->key_length + i] = static_cast<std::uint8_t>(r >> (8 * i));
  ++s->last;
  ++s->added;
  s->index.clear();  // the batch is no longer sorted
  return 0;
}

int sort_flush(Sort_obl* s) {
  sort_batch(s);
  bool to_file = s->file >= 0 && (!s->runs.empty() || s->last == s->capacity);
  if (!to_file) return 0;  // the whole sequence is this batch, sorted in memory
  if (s->failed) return 1;
  RunWriter out(s);
  const std::size_t size = static_cast<std::size_t>(s->item_size);
  for (std::size_t i = 0; i < s->index.size(); ++i) {
    prefetch_sorted(s, i + kPrefetchAhead);
    if (!out.put(s->buffer.data() + s->index[i] * size)) return 1;
  }
  if (!out.finish()) return 1;
  s->last = 0;
  s->index.clear();
  return 0;
}

int Sort_rewind(Sort_obl* s) {
  s->end = false;
  s->current = nullptr;
  s->position = 0;
  s->inputs.clear();
  s->heap.clear();
  if (s->failed) {
    s->end = true;
    return 1;
  }
  if (s->runs.empty()) {
    if (s->index.size() != s->last) sort_batch(s);
    if (s->last == 0) s->end = true;
    return 0;
  }
  if (s->last > 0 && sort_flush(s) != 0) {
    s->end = true;
    return 1;
  }
  if (s->failed || !merge_passes(s) || !start_merge(s, s->runs.data(), s->runs.size())) {
    s->end = true;
    return 1;
  }
  if (s->heap.empty()) s->end = true;
  return 0;
}

int Sort_next(Sort_obl* s) {
  if (s->end) return 0;
  if (s->runs.empty()) {
    if (s->position < s->last) {
      prefetch_sorted(s, s->position + kPrefetchAhead);
      s->current = s->buffer.data() + s->index[s->position] * static_cast<std::size_t>(s->item_size);
      ++s->position;
    } else {
      s->end = true;
    }
    return 0;
  }
  const std::uint8_t* item = merge_next(s);
  if (item) {
    s->current = item;
  } else {
    s->end = true;
  }
  return 0;
}

int Sort_end(std::unique_ptr<Sort_obl>& sort) {
  if (sort && sort->file >= 0) platform::close_file(sort->file);
  sort.reset();
  return 0;
}

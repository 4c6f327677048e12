// Operations per second of the money-string arithmetic on payroll-sized
// amounts: 8 to 12 integer digits, 2 or 4 decimals, a quarter negative.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "base/money.h"

namespace {

// The seed is fixed, so each run measures the same 1024 strings. The first digit comes from 1 to
// 9, which keeps leading zeros out and makes an amount never zero, and it counts towards the 8 to
// 12 integer digits.
std::vector<std::string> amounts(unsigned seed, int decimals) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> digit(0, 9), length(8, 12), quarter(0, 3);
  std::vector<std::string> pool;
  for (int i = 0; i < 1024; ++i) {
    std::string s = quarter(rng) == 0 ? "-" : "";
    s += static_cast<char>('1' + digit(rng) % 9);
    for (int k = length(rng) - 1; k > 0; --k) s += static_cast<char>('0' + digit(rng));
    s += '.';
    for (int k = 0; k < decimals; ++k) s += static_cast<char>('0' + digit(rng));
    pool.push_back(s);
  }
  return pool;
}

// Rates, days and hours: the usual second operands of a payroll line.
std::vector<std::string> small_factors() {
  // There must be eight entries, because the callers pick one with i & 7, and none may be zero,
  // because BM_szdiv_by_days divides by them.
  return {"12.5", "0.13", "21", "1.5", "176", "0.01", "35", "8.25"};
}

// The longest pool amount has 18 characters (sign, 12 digits, point, 4 decimals), so with 64
// reserved an assign in the timed loop needs no allocation.
std::string working_string() {
  std::string s;
  s.reserve(64);
  return s;
}

// Runs op(i) for i = 0, 1, ... through the pools of 1024 amounts.
template <typename Op>
void over_pool(benchmark::State& state, Op op) {
  // The mask works as a modulo only because the pool size is a power of two: after 1023 the index
  // returns to 0.
  std::size_t i = 0;
  for (auto _ : state) {
    op(i & 1023);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

// Since r is both the first operand and the working string, it is loaded from a[i] on each pass,
// so an addition never starts from what the previous call left there. Different seeds keep the two
// operands unrelated.
void BM_szplus(benchmark::State& state) {
  auto a = amounts(1, 2), b = amounts(2, 2);
  std::string r = working_string();
  over_pool(state, [&](std::size_t i) {
    r.assign(a[i]);
    benchmark::DoNotOptimize(szplus(r, b[i]));
  });
}
BENCHMARK(BM_szplus);

void BM_szminus(benchmark::State& state) {
  auto a = amounts(3, 2), b = amounts(4, 2);
  std::string r = working_string();
  over_pool(state, [&](std::size_t i) {
    r.assign(a[i]);
    benchmark::DoNotOptimize(szminus(r, b[i]));
  });
}
BENCHMARK(BM_szminus);

// The result goes to out, so no operand is reloaded here. As 1024 is a multiple of 8, amount i
// meets the same factor on every round of the pool.
void BM_szmul_by_rate(benchmark::State& state) {
  auto a = amounts(5, 2);
  auto f = small_factors();
  std::string out = working_string();
  over_pool(state, [&](std::size_t i) { benchmark::DoNotOptimize(szmul(a[i], f[i & 7], out).data()); });
}
BENCHMARK(BM_szmul_by_rate);

void BM_szmul_amounts(benchmark::State& state) {
  auto a = amounts(6, 2), b = amounts(7, 2);
  std::string out = working_string();
  over_pool(state, [&](std::size_t i) { benchmark::DoNotOptimize(szmul(a[i], b[i], out).data()); });
}
BENCHMARK(BM_szmul_amounts);

void BM_szdiv_by_days(benchmark::State& state) {
  auto a = amounts(8, 2);
  auto f = small_factors();
  std::string out = working_string();
  over_pool(state, [&](std::size_t i) { benchmark::DoNotOptimize(szdiv(a[i], f[i & 7], out, 2).data()); });
}
BENCHMARK(BM_szdiv_by_days);

// The divisors come from amounts(), whose first digit is at least 1, so no division by zero can
// occur.
void BM_szdiv_amounts(benchmark::State& state) {
  auto a = amounts(9, 2), b = amounts(10, 2);
  std::string out = working_string();
  over_pool(state, [&](std::size_t i) { benchmark::DoNotOptimize(szdiv(a[i], b[i], out, 4).data()); });
}
BENCHMARK(BM_szdiv_amounts);

// This pool has four decimals instead of two. The rounded value is read back from r, which must be
// refilled before the next call.
void BM_szround(benchmark::State& state) {
  auto a = amounts(11, 4);
  std::string r = working_string();
  over_pool(state, [&](std::size_t i) {
    r.assign(a[i]);
    szround(r, -2);
    benchmark::DoNotOptimize(r.data());
  });
}
BENCHMARK(BM_szround);

void BM_STRNUM(benchmark::State& state) {
  auto a = amounts(12, 2);
  std::string r = working_string();
  over_pool(state, [&](std::size_t i) {
    r.assign(a[i]);
    benchmark::DoNotOptimize(STRNUM(r, 15, 2).data());
  });
}
BENCHMARK(BM_STRNUM);

// The cost of refilling the working string, which several loops above pay.
void BM_assign_only(benchmark::State& state) {
  auto a = amounts(13, 2);
  std::string r = working_string();
  over_pool(state, [&](std::size_t i) {
    r.assign(a[i]);
    benchmark::DoNotOptimize(r.data());
  });
}
BENCHMARK(BM_assign_only);

}  // namespace

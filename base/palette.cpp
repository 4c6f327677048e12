// The standard colour list.
#include "base/arrays.h"
#include "base/cp866.h"
#include "base/screen.h"

namespace {

// Elements 1-21 on a colour and on a monochrome adapter; 22-30 are blank
// specs (black on black in both groups).
struct PaletteEntry {
  const char* colour;
  const char* monochrome;
};

const PaletteEntry kPalette[21] = {
    {"З/Ч"_cp, "Б/Ч"_cp},           {"Б/Ч+"_cp, "Б/Ч+"_cp},         {"К/Б"_cp, "Ч/Б"_cp},
    {"Ж/Ч"_cp, "Б/Ч"_cp},           {"Ч/Г"_cp, "Б/Ч"_cp},           {"Б/Г+"_cp, "Б/Ч+"_cp},
    {"К/Б"_cp, "Ч/Б"_cp},           {"К/Г"_cp, "Ч/Б"_cp},           {"Б/С+,К/Б"_cp, "Б/Ч+,Ч/Б"_cp},
    {"Б/Г+,К/Б"_cp, "Б/Б+,Ч/Б"_cp}, {"Ж/К+"_cp, "Б/Ч+"_cp},         {"Ж/К+"_cp, "Б/Ч+"_cp},
    {"Б/Г+"_cp, "Б/Ч+"_cp},         {"Ч/Ч"_cp, "Ч/Ч"_cp},           {"Ч/Г"_cp, "Ч/Б"_cp},
    {"К/Б"_cp, "Ч/Б"_cp},           {"Б/Ж+"_cp, "Б/Ч+"_cp},         {"С/Г"_cp, "Ч/Б"_cp},
    {"Ч/Б"_cp, "Ч/Б"_cp},           {"Ч/Б,К/Б"_cp, "Ч/Б,Ч/Б+"_cp},  {"Б/С+"_cp, "Б/Ч+"_cp},
};

constexpr int kBlankSpecs = 9;

}  // namespace

void palette(M_ARRAY& a) {
  vidinit();
  for (const PaletteEntry& e : kPalette) M_AADD(a, is_colour ? e.colour : e.monochrome);
  for (int i = 0; i < kBlankSpecs; ++i) M_AADD(a, "     ,     ");
}

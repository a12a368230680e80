// The fifteen programs of the suite. Each program's folder defines its
// registration; the start step registers them all.
#pragma once

#include <array>
#include <string_view>

#include "framework/dispatcher.h"

namespace zor {

inline constexpr std::array<std::string_view, 15> kProgramNames = [] {
  std::array<std::string_view, 15> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = Programs::all[i].text();
  return names;
}();

void registerZorSetdd(Registry& r);  // setup/
void registerZorChart(Registry& r);  // charts/
void registerZorMenu(Registry& r);   // mainmenu/
void registerZorDbas(Registry& r);   // dbas/
void registerZorFull(Registry& r);   // options/
void registerZorEntry(Registry& r);  // entry/
void registerZorTable(Registry& r);  // table/
void registerZorHypt(Registry& r);   // hypothesis/
void registerZorDfopp(Registry& r);  // files/
void registerZorCalc(Registry& r);   // calc/
void registerZorMreg(Registry& r);   // mreg/
void registerZorView(Registry& r);   // view/
void registerZorGraph(Registry& r);  // graph/
void registerZorPrra(Registry& r);   // prob/
void registerZorBayn(Registry& r);   // bayes/

// All fifteen.
Registry fullRegistry();

}  // namespace zor

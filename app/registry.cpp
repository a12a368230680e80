/*
 * Builds a fresh registry on each call: every register function receives the same local object,
 * which is then returned by value.
 */
#include "framework/programs.h"

namespace zor {

Registry fullRegistry() {
  Registry r;
  registerZorSetdd(r);
  registerZorChart(r);
  registerZorMenu(r);
  registerZorDbas(r);
  registerZorFull(r);
  registerZorEntry(r);
  registerZorTable(r);
  registerZorHypt(r);
  registerZorDfopp(r);
  registerZorCalc(r);
  registerZorMreg(r);
  registerZorView(r);
  registerZorGraph(r);
  registerZorPrra(r);
  registerZorBayn(r);
  return r;
}

}  // namespace zor

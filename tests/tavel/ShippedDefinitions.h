#pragma once
// The definition file Tavel ships, loaded once per test program: tests that
// run commands on real pages look names up in the tables users really have.

#include <cstdlib>

#include "tavel/definitions/Definitions.h"

namespace tavel::testing_support {

inline const DefinitionTables& ShippedDefinitions() {
  static const DefinitionTables tables = [] {
    DefinitionTables loaded;
    if (!LoadDefinitions(TAVELLINE_DATA "/tavel/tavel.def", &loaded)) std::abort();
    return loaded;
  }();
  return tables;
}

}  // namespace tavel::testing_support

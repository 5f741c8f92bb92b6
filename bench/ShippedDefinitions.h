#pragma once
// The definition tables the editor ships with (data/tavel/tavel.def), read
// once for every benchmark of a program; a bench without them stops.

#include <cstdlib>

#include "tavel/definitions/Definitions.h"

namespace bench {

inline const tavel::DefinitionTables& Shipped() {
  static const tavel::DefinitionTables tables = [] {
    tavel::DefinitionTables loaded;
    if (!tavel::LoadDefinitions(TAVELLINE_DATA "/tavel/tavel.def", &loaded)) std::abort();
    return loaded;
  }();
  return tables;
}

}  // namespace bench

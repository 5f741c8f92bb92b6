#pragma once
// The definition files both programs ship, loaded once per fuzz target: the
// pages a target makes up are looked up in the tables users really have.

#include "FuzzSupport.h"
#include "tavel/definitions/Definitions.h"
#include "tavelone/shell/DefinitionsFile.h"

namespace fuzz {

inline const tavel::DefinitionTables& TavelDefinitions() {
  static const tavel::DefinitionTables tables = tavel::ParseDefinitions(DataFile("tavel/tavel.def"));
  return tables;
}

inline const tavelone::DefinitionTables& TavelOneDefinitions() {
  static const tavelone::DefinitionTables tables = tavelone::ParseDefinitions(DataFile("tavelone/tavelone.DEF"));
  return tables;
}

}  // namespace fuzz

#pragma once
// One row of the name editor: a word the ranking name may be built from.
#include <string>

struct NameEditData {
  std::string Word;
};

/*
 * Joins the part before the first space to the suffix; a name without a space is kept whole.
 */
#include "rules/campaign/HouseName.h"

std::string HouseName(std::string_view daimyoName) {
  return std::string(daimyoName.substr(0, daimyoName.find(' '))) + "家";
}

#pragma once
// The house a warlord leads, as the map menu and the clear screen write it: his
// family name (up to the first space) and "家".
#include <string>
#include <string_view>

std::string HouseName(std::string_view daimyoName);

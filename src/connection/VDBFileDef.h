#pragma once
// The file definition of a local table: its name and its table option word.
// The engine keeps the option word with the table's stored definition, so a
// file written with other options is recognised as another table.

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TFileDef
{
  const wchar_t* pszName;
  uint32_t nOptions;
};

} // namespace VDB
} // namespace KOLVEX

#pragma once
// One field of a local table: name, type code and option word. A table's
// field definitions end with an entry whose three words are all zero; a
// field's number is its position in that list.

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TFieldDef
{
  // The type codes, with the record member each one stands for.
  enum TType : uint32_t
  {
    ftByte = 1,        // uint8_t, or bool for flags
    ftWord = 2,        // uint16_t
    ftDWord = 3,       // uint32_t
    ftString = 4,      // VCM::CString, at most MAX_STRING_LENGTH characters
    ftLongString = 5,  // VCM::CString without a limit
    ftIntList = 7,     // VCM::CArray<unsigned int>
    ftProperties = 13  // VCM::CProperties
  };

  // Longest text a code-4 field admits, in characters.
  static const int MAX_STRING_LENGTH = 255;

  const wchar_t* pszName;
  uint32_t nType;
  uint32_t nOptions;

  bool IsEnd() const { return pszName == nullptr && nType == 0 && nOptions == 0; }
};

} // namespace VDB
} // namespace KOLVEX

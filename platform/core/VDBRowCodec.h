#pragma once
// Moves one field between a record member and a statement: integers as
// integers, texts as UTF-8, integer lists as 32-bit big-endian bytes and
// property sets in their wire encoding.

#include "VDBKeyValue.h"
#include "VDBRecordField.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class CStatement;
class CTable;
struct TFieldDef;

class CRowCodec
{
public:
  // Refuses a code-4 text beyond its limit with EStringFieldTooLong.
  static void Bind(CStatement& statement, int nParam, const TFieldDef& def, const TRecordField& field,
                   const TRecordBase& record, CTable* pTable);
  static void Read(const CStatement& statement, int nColumn, const TFieldDef& def, const TRecordField& field,
                   TRecordBase& record, CTable* pTable);

  static void KeyOf(const TRecordField& field, const TRecordBase& record, TKeyValue& value);
  static void Capture(const CStatement& statement, int nColumn, TKeyValue& value);
  static void BindKey(CStatement& statement, int nParam, const TKeyValue& value);
};

} // namespace VDB
} // namespace KOLVEX

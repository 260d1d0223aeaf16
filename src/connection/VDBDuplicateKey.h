#pragma once
// A key that a unique index of the table already holds.

#include "VDBDatabaseError.h"

namespace KOLVEX {
namespace VDB {

class EDuplicateKey : public EDatabaseError
{
public:
  explicit EDuplicateKey(CTable* pTable) : EDatabaseError(pTable, VCM::CString(L"Constraint violation (duplicate key?)"))
  {
  }
  EDuplicateKey(const EDuplicateKey& other) : EDatabaseError(other) {}
  ~EDuplicateKey() override {}
};

} // namespace VDB
} // namespace KOLVEX

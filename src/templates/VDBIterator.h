/*
 * Adds no data members to CIteratorBase, so copying and assigning are wholly the base's work. The
 * record methods hand the caller's pointer to a DB_ method of the base and return its result as it
 * stands.
 */
#pragma once
// The typed face of the core's cursor: it passes every call on unchanged,
// so a table's cursor can only be handed records of that table's type.

#include "VDBIteratorBase.h"
#include "VDBKeyFilterType.h"

#include <vector>

namespace KOLVEX {
namespace VDB {

template <class T>
class CIterator : public CIteratorBase
{
public:
  CIterator(CTable* pTable, int nIndex, CTransaction* pTransaction) : CIteratorBase(pTable, nIndex, pTransaction) {}
  ~CIterator() {}
  CIterator(const CIterator<T>& other) : CIteratorBase(other) {}
  // A cursor with no table and no transaction, to be declared first and assigned from a real one
  // later.
  CIterator() : CIteratorBase(nullptr, 0, nullptr) {}

  CIterator<T>& operator=(const CIterator<T>& other)
  {
    CIteratorBase::operator=(other);
    return *this;
  }

  bool GetFirst(T* pRecord, bool bFlag) { return DB_GetFirst(pRecord, bFlag); }
  bool GetLast(T* pRecord, bool bFlag) { return DB_GetLast(pRecord, bFlag); }
  bool GetNext(T* pRecord, bool bFlag) { return DB_GetNext(pRecord, bFlag); }
  bool GetPrevious(T* pRecord, bool bFlag) { return DB_GetPrevious(pRecord, bFlag); }
  // Shares DB_GetByKey with GetGTE: the last argument, false here and true there, is all that
  // tells an exact match from greater-or-equal.
  bool GetEqual(T* pRecord, bool bFlag) { return DB_GetByKey(pRecord, bFlag, false); }
  int ExecSP(T* pRecord, int nProcedure) { return DB_ExecSP(pRecord, nProcedure); }
  bool GetGTE(T* pRecord, bool bFlag) { return DB_GetByKey(pRecord, bFlag, true); }
  bool GetLTE(T* pRecord, bool bFlag) { return DB_GetLTE(pRecord, bFlag); }
  bool SetKeyFilter(T* pRecord, int nKeyFields, TKeyFilterType eType)
  {
    return DB_KeyFilter(pRecord, nKeyFields, eType);
  }
  bool ResetKeyFilter() { return DB_KeyFilterReset(); }
  bool SetTopCount(int nCount) { return DB_SetTopCount(nCount); }
  bool AddNew() { return DB_AddNew(); }
  bool Add(T* pRecord, bool bFlag) { return DB_Add(pRecord, bFlag); }
  void AddAll(const std::vector<T>& aRecords)
  {
    // The pointers convert to the base record type, so T must derive from TRecordBase. They point
    // into aRecords itself, in its order, and hold only while that vector is unchanged.
    std::vector<const TRecordBase*> aRows;
    aRows.reserve(aRecords.size());
    for (const T& record : aRecords)
      aRows.push_back(&record);
    DB_AddAll(aRows);
  }
  bool Update(T* pRecord, bool bFlag) { return DB_Update(pRecord, bFlag); }
  bool Delete(T* pRecord) { return DB_Delete(pRecord); }
  bool ClearRecord(T* pRecord) { return DB_ClearRecord(pRecord); }
};

} // namespace VDB
} // namespace KOLVEX

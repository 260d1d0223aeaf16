#pragma once
// A cursor over one table in the order of one of its indexes (key fields,
// then insertion). A walk keeps its statement open between reads, and finds
// its place again from the current row's key when rows were changed through
// the database since, so changing rows during a walk neither skips nor
// repeats the others.
//
// The flag of the reads says that the caller will change what it reads in
// the same transaction; such a read without a transaction is refused. The
// flag of Add and Update makes both add-or-change by the primary key.

#include "VDBKeyFilterType.h"
#include "VDBKeyValue.h"
#include "VDBStatement.h"
#include "VDBTableSchema.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VDB {

class CTable;
class CTransaction;
class TRecordBase;

class CIteratorBase
{
public:
  CIteratorBase(CTable* pTable, int nIndex, CTransaction* pTransaction);
  // A copy works on the same table, index, transaction and filter, from the
  // same row; it starts its own walk.
  CIteratorBase(const CIteratorBase& other);
  CIteratorBase& operator=(const CIteratorBase& other);
  ~CIteratorBase();

  bool DB_GetFirst(TRecordBase* pRecord, bool bForChange);
  bool DB_GetLast(TRecordBase* pRecord, bool bForChange);
  bool DB_GetNext(TRecordBase* pRecord, bool bForChange);
  bool DB_GetPrevious(TRecordBase* pRecord, bool bForChange);
  // The first row whose key equals (bGreaterOrEqual false) or is at least
  // (true) the record's key fields.
  bool DB_GetByKey(TRecordBase* pRecord, bool bForChange, bool bGreaterOrEqual);
  // The last row whose key is at most the record's key fields.
  bool DB_GetLTE(TRecordBase* pRecord, bool bForChange);

  // Later reads see only the rows whose first nKeyFields key fields are
  // those of the record; a filter starts the walk afresh.
  bool DB_KeyFilter(TRecordBase* pRecord, int nKeyFields, TKeyFilterType eType);
  bool DB_KeyFilterReset();
  // At most nCount rows per walk from a positioning read; 0 for no limit.
  bool DB_SetTopCount(int nCount);

  // Each write first asks the engine's fault switches (TDBThrowExcept.h)
  // and throws EDatabaseError, touching nothing, when its write is to fail.
  // An add by DB_AddNew's DB_Update counts as an add.

  // The next DB_Update adds its record as a new row.
  bool DB_AddNew();
  bool DB_Add(TRecordBase* pRecord, bool bChangeExisting);
  // Adds every record as a new row, as many DB_Add without bChangeExisting
  // would, in order (each asks the switches), but many rows to a statement.
  void DB_AddAll(const std::vector<const TRecordBase*>& aRecords);
  // Changes the row with the record's primary key; false when there is none
  // (unless bAddMissing, which then adds it).
  bool DB_Update(TRecordBase* pRecord, bool bAddMissing);
  // Deletes the row with the record's primary key; false when there is none.
  bool DB_Delete(TRecordBase* pRecord);
  bool DB_ClearRecord(TRecordBase* pRecord);
  // The local tables have no stored procedures: always a database error.
  int DB_ExecSP(TRecordBase* pRecord, int nProcedure);

  void Close();
  bool IsOpen() const { return m_bOpen; }

  CTable* GetTable() const { return m_pTable; }
  int GetIndex() const { return m_nIndex; }
  CTransaction* GetTransaction() const { return m_pTransaction; }

private:
  enum TPosition
  {
    posFresh,
    posRow,
    posEnd
  };

  const CTableSchema& CheckOpen() const;
  // Also that the record is one of the table's.
  const CTableSchema& Check(const TRecordBase* pRecord, bool bForChange) const;
  void Start(CTableSchema::TWalk eWalk, const std::vector<TKeyValue>* pKey);
  bool Fetch(TRecordBase* pRecord, const std::vector<TKeyValue>* pRequired);
  bool Move(TRecordBase* pRecord, bool bForChange, bool bForwards);
  void KeyOfRecord(const TRecordBase& record, std::vector<TKeyValue>& aKey, int nFields) const;
  // The record's fields from parameter nFirstParam on.
  void BindRecord(CStatement& statement, const TRecordBase& record, int nFirstParam = 1) const;
  bool Insert(const TRecordBase& record);
  // INSERT_BATCH_ROWS records in one statement.
  void InsertBatch(const std::vector<const TRecordBase*>& aRecords);
  // Changes the row with the record's primary key; false when there is none.
  bool UpdateRow(const TRecordBase& record);
  void CheckFault(bool bSwitchOn, const wchar_t* pszWhat) const;
  void EndWalk();

  CTable* m_pTable;
  int m_nIndex;
  CTransaction* m_pTransaction;
  bool m_bOpen;
  const CTableSchema* m_pSchema;

  std::vector<TKeyValue> m_aFilter;
  int m_nTopCount;
  int m_nDelivered;
  bool m_bAddNew;

  TPosition m_ePosition;
  // The current row: its key fields and its row number.
  std::vector<TKeyValue> m_aCurrent;
  int64_t m_nCurrentRow;

  CStatement m_walk;
  bool m_bWalkForwards;
  uint64_t m_nWalkStamp;
};

} // namespace VDB
} // namespace KOLVEX

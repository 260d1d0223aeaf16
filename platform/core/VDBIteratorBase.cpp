/*
 * Walks one table in the order of an index and writes its records through SQLite statements. The
 * positioning reads call Start, which prepares and binds a walk, then Fetch, which steps it and
 * fills the record; next and previous go through Move, which reuses the open walk or starts one
 * from the current row. Updates and deletes find their row by the primary key, index 0, whatever
 * index the cursor walks. A write that took effect calls NoteChange, and Move compares the change
 * stamp to learn that its open walk is out of date.
 */
#include "VDBIteratorBase.h"

#include "VDBDatabase.h"
#include "VDBDatabaseError.h"
#include "VDBRowCodec.h"
#include "VDBTable.h"
#include "VDBTransaction.h"
#include "TDBThrowExcept.h"

namespace KOLVEX {
namespace VDB {

CIteratorBase::CIteratorBase(CTable* pTable, int nIndex, CTransaction* pTransaction)
  : m_pTable(pTable), m_nIndex(nIndex), m_pTransaction(pTransaction), m_bOpen(false), m_pSchema(nullptr),
    m_nTopCount(0), m_nDelivered(0), m_bAddNew(false), m_ePosition(posFresh), m_nCurrentRow(0),
    m_bWalkForwards(true), m_nWalkStamp(0)
{
  // Without a table the cursor stays closed, and CheckOpen then refuses it before the null schema
  // is used.
  if (m_pTable == nullptr)
    return;
  m_pSchema = &m_pTable->GetSchema();
  if (nIndex < 0 || nIndex >= m_pSchema->GetIndexCount())
    throw EDatabaseError(m_pTable, VCM::CString(L"The table has no such index"));
  if (m_pTransaction != nullptr && m_pTransaction->GetDatabase() != m_pTable->GetDatabase())
    throw EDatabaseError(m_pTable, VCM::CString(L"The transaction runs on another database"));
  // Fetch fills these slots by position, so there must be one for each key field of the index.
  m_aCurrent.resize(m_pSchema->GetIndex(nIndex).nKeyCount);
  m_bOpen = true;
}

// The open statement is not copied. Move finds no valid walk in the copy and starts one from the
// copied key and row number.
CIteratorBase::CIteratorBase(const CIteratorBase& other)
  : m_pTable(other.m_pTable), m_nIndex(other.m_nIndex), m_pTransaction(other.m_pTransaction),
    m_bOpen(other.m_bOpen), m_pSchema(other.m_pSchema), m_aFilter(other.m_aFilter), m_nTopCount(other.m_nTopCount),
    m_nDelivered(other.m_nDelivered), m_bAddNew(other.m_bAddNew), m_ePosition(other.m_ePosition),
    m_aCurrent(other.m_aCurrent), m_nCurrentRow(other.m_nCurrentRow), m_bWalkForwards(true), m_nWalkStamp(0)
{
}

CIteratorBase& CIteratorBase::operator=(const CIteratorBase& other)
{
  if (this != &other)
  {
    // Once the walk is released, its direction and stamp no longer count, which is why neither is
    // assigned below.
    EndWalk();
    m_pTable = other.m_pTable;
    m_nIndex = other.m_nIndex;
    m_pTransaction = other.m_pTransaction;
    m_bOpen = other.m_bOpen;
    m_pSchema = other.m_pSchema;
    m_aFilter = other.m_aFilter;
    m_nTopCount = other.m_nTopCount;
    m_nDelivered = other.m_nDelivered;
    m_bAddNew = other.m_bAddNew;
    m_ePosition = other.m_ePosition;
    m_aCurrent = other.m_aCurrent;
    m_nCurrentRow = other.m_nCurrentRow;
  }
  return *this;
}

CIteratorBase::~CIteratorBase()
{
  EndWalk();
}

void CIteratorBase::Close()
{
  EndWalk();
  m_bOpen = false;
}

void CIteratorBase::EndWalk()
{
  m_walk.Release();
}

const CTableSchema& CIteratorBase::CheckOpen() const
{
  // Must come first: a cursor built without a table has a null m_pTable, which the next test would
  // dereference.
  if (!m_bOpen)
    throw EDatabaseError(m_pTable, VCM::CString(L"The cursor is not open"));
  if (!m_pTable->GetDatabase()->IsOpen())
    throw EDatabaseError(m_pTable, VCM::CString(L"The database is not open"));
  return *m_pSchema;
}

const CTableSchema& CIteratorBase::Check(const TRecordBase* pRecord, bool bForChange) const
{
  CheckOpen();
  // Fields are reached through the table's layout, so a record of another class has to be refused
  // before any of them is touched.
  if (!m_pTable->GetLayout().Holds(pRecord))
    throw EDatabaseError(m_pTable, VCM::CString(L"The record is not one of the table's"));
  // An ended transaction refuses plain reads and writes too, not just reads for change.
  if (m_pTransaction != nullptr && !m_pTransaction->IsActive())
    throw EDatabaseError(m_pTable, VCM::CString(L"The cursor's transaction has ended"));
  if (bForChange && m_pTransaction == nullptr)
    throw EDatabaseError(m_pTable, VCM::CString(L"A read for change needs a transaction"));
  return *m_pSchema;
}

// Takes the first nFields key fields in index order, which need not be column order: for an index
// over columns {2, 1}, nFields 1 gives column 2 alone.
void CIteratorBase::KeyOfRecord(const TRecordBase& record, std::vector<TKeyValue>& aKey, int nFields) const
{
  const TIndexDef& index = m_pSchema->GetIndex(m_nIndex);
  aKey.resize(nFields);
  for (int k = 0; k < nFields; ++k)
    CRowCodec::KeyOf(m_pTable->GetLayout().GetField(index.anKeyFields[k]), record, aKey[k]);
}

// Parameters are bound in one fixed order, which the SQL of GetWalkSQL has to share: the filter,
// then the key, then the row number. With one filter field and a two-field index, walkAfterRow
// binds the filter at 1, the current key at 2 and 3 and the row number at 4. pKey may be null
// except for walkFromKey and walkToKey.
void CIteratorBase::Start(CTableSchema::TWalk eWalk, const std::vector<TKeyValue>* pKey)
{
  EndWalk();
  CDatabase& database = *m_pTable->GetDatabase();
  m_walk = CStatement(database, m_pSchema->GetWalkSQL(m_nIndex, eWalk, static_cast<int>(m_aFilter.size())), m_pTable);
  int nParam = 1;
  for (const TKeyValue& value : m_aFilter)
    CRowCodec::BindKey(m_walk, nParam++, value);
  if (eWalk == CTableSchema::walkFromKey || eWalk == CTableSchema::walkToKey)
  {
    for (const TKeyValue& value : *pKey)
      CRowCodec::BindKey(m_walk, nParam++, value);
  }
  else if (eWalk == CTableSchema::walkAfterRow || eWalk == CTableSchema::walkBeforeRow)
  {
    for (const TKeyValue& value : m_aCurrent)
      CRowCodec::BindKey(m_walk, nParam++, value);
    // Rows with equal keys are told apart by row number, so a restarted walk goes on within a run
    // of duplicates.
    m_walk.BindInt(nParam, m_nCurrentRow);
  }
  m_bWalkForwards =
    eWalk == CTableSchema::walkFirst || eWalk == CTableSchema::walkFromKey || eWalk == CTableSchema::walkAfterRow;
  m_nWalkStamp = database.GetChangeStamp();
}

// Delivers the next row of the walk. With pRequired the row counts only if its key is exactly that
// one.
bool CIteratorBase::Fetch(TRecordBase* pRecord, const std::vector<TKeyValue>* pRequired)
{
  // The limit is tested before the step, so a walk that has used it up ends like one that ran out
  // of rows.
  bool bRow = (m_nTopCount == 0 || m_nDelivered < m_nTopCount) && m_walk.Step();
  if (bRow)
  {
    const TIndexDef& index = m_pSchema->GetIndex(m_nIndex);
    for (int k = 0; k < index.nKeyCount; ++k)
      CRowCodec::Capture(m_walk, index.anKeyFields[k], m_aCurrent[k]);
    // An exact lookup walks from the first key not below the wanted one. Looking for 5 among 3 and
    // 8 lands on 8, which differs, so the result is false. m_aCurrent is overwritten by then, but
    // posEnd keeps Move from using it.
    bRow = pRequired == nullptr || m_aCurrent == *pRequired;
  }
  if (!bRow)
  {
    // An end, or a near miss of an exact lookup: the record stays as the
    // caller filled it.
    EndWalk();
    m_ePosition = posEnd;
    return false;
  }
  int nFields = m_pSchema->GetFieldCount();
  // The walk returns the row number after the table's own columns: with 5 fields, it is column 5.
  m_nCurrentRow = m_walk.GetInt(nFields);
  const CRecordLayout& layout = m_pTable->GetLayout();
  for (int i = 0; i < nFields; ++i)
    CRowCodec::Read(m_walk, i, m_pSchema->GetField(i), layout.GetField(i), *pRecord, m_pTable);
  m_ePosition = posRow;
  ++m_nDelivered;
  return true;
}

bool CIteratorBase::DB_GetFirst(TRecordBase* pRecord, bool bForChange)
{
  Check(pRecord, bForChange);
  // A positioning read starts the count for the top limit again; Move does not, even when it has
  // to restart the statement.
  m_nDelivered = 0;
  Start(CTableSchema::walkFirst, nullptr);
  return Fetch(pRecord, nullptr);
}

bool CIteratorBase::DB_GetLast(TRecordBase* pRecord, bool bForChange)
{
  Check(pRecord, bForChange);
  m_nDelivered = 0;
  Start(CTableSchema::walkLast, nullptr);
  return Fetch(pRecord, nullptr);
}

bool CIteratorBase::Move(TRecordBase* pRecord, bool bForChange, bool bForwards)
{
  Check(pRecord, bForChange);
  if (m_ePosition == posFresh)
    return bForwards ? DB_GetFirst(pRecord, bForChange) : DB_GetLast(pRecord, bForChange);
  // After an end neither direction moves, not even back to the last row, until a positioning read
  // or a filter change.
  if (m_ePosition == posEnd)
    return false;
  // The open statement runs in one direction and may predate a change to the rows. If either does
  // not fit, a new walk starts beside the current row's key and row number.
  bool bWalkValid = m_walk.IsValid() && m_bWalkForwards == bForwards &&
                    m_nWalkStamp == m_pTable->GetDatabase()->GetChangeStamp();
  if (!bWalkValid)
    Start(bForwards ? CTableSchema::walkAfterRow : CTableSchema::walkBeforeRow, nullptr);
  return Fetch(pRecord, nullptr);
}

bool CIteratorBase::DB_GetNext(TRecordBase* pRecord, bool bForChange)
{
  return Move(pRecord, bForChange, true);
}

bool CIteratorBase::DB_GetPrevious(TRecordBase* pRecord, bool bForChange)
{
  return Move(pRecord, bForChange, false);
}

bool CIteratorBase::DB_GetByKey(TRecordBase* pRecord, bool bForChange, bool bGreaterOrEqual)
{
  const CTableSchema& schema = Check(pRecord, bForChange);
  std::vector<TKeyValue> aKey;
  // The key is copied out first, because Fetch overwrites the record it comes from.
  KeyOfRecord(*pRecord, aKey, schema.GetIndex(m_nIndex).nKeyCount);
  m_nDelivered = 0;
  Start(CTableSchema::walkFromKey, &aKey);
  return Fetch(pRecord, bGreaterOrEqual ? nullptr : &aKey);
}

bool CIteratorBase::DB_GetLTE(TRecordBase* pRecord, bool bForChange)
{
  const CTableSchema& schema = Check(pRecord, bForChange);
  std::vector<TKeyValue> aKey;
  KeyOfRecord(*pRecord, aKey, schema.GetIndex(m_nIndex).nKeyCount);
  m_nDelivered = 0;
  // This walk runs backwards, so a following DB_GetPrevious can continue it, while DB_GetNext has
  // to start another.
  Start(CTableSchema::walkToKey, &aKey);
  return Fetch(pRecord, nullptr);
}

bool CIteratorBase::DB_KeyFilter(TRecordBase* pRecord, int nKeyFields, TKeyFilterType eType)
{
  const CTableSchema& schema = Check(pRecord, false);
  if (eType != kftEqual)
    throw EDatabaseError(m_pTable, VCM::CString(L"Unknown key filter type"));
  if (nKeyFields < 1 || nKeyFields > schema.GetIndex(m_nIndex).nKeyCount)
    throw EDatabaseError(m_pTable, VCM::CString(L"The key filter has more fields than the index"));
  // The values are copied, so the caller may reuse the record afterwards. The checks come before
  // this, so a refused call leaves the old filter in force.
  KeyOfRecord(*pRecord, m_aFilter, nKeyFields);
  EndWalk();
  m_ePosition = posFresh;
  return true;
}

bool CIteratorBase::DB_KeyFilterReset()
{
  CheckOpen();
  m_aFilter.clear();
  EndWalk();
  m_ePosition = posFresh;
  return true;
}

bool CIteratorBase::DB_SetTopCount(int nCount)
{
  CheckOpen();
  // A negative count means no limit. Rows already delivered still count: setting 3 after three
  // rows ends the walk at the next move.
  m_nTopCount = nCount > 0 ? nCount : 0;
  return true;
}

bool CIteratorBase::DB_AddNew()
{
  CheckOpen();
  // Stays set until a DB_Update uses it up; DB_Add ignores it.
  m_bAddNew = true;
  return true;
}

void CIteratorBase::BindRecord(CStatement& statement, const TRecordBase& record, int nFirstParam) const
{
  const CRecordLayout& layout = m_pTable->GetLayout();
  for (int i = 0; i < m_pSchema->GetFieldCount(); ++i)
    CRowCodec::Bind(statement, nFirstParam + i, m_pSchema->GetField(i), layout.GetField(i), record, m_pTable);
}

bool CIteratorBase::Insert(const TRecordBase& record)
{
  CStatement insert(*m_pTable->GetDatabase(), m_pSchema->GetInsertSQL(), m_pTable);
  BindRecord(insert, record);
  insert.Run();
  // Reached only if Run did not throw, so a refused insert does not make open walks restart.
  m_pTable->GetDatabase()->NoteChange();
  return true;
}

// Needs exactly INSERT_BATCH_ROWS records, since the statement has parameters for that many. Each
// record takes the next nFields parameters: with 5 fields, record n = 2 starts at 1 + 2 * 5 = 11.
void CIteratorBase::InsertBatch(const std::vector<const TRecordBase*>& aRecords)
{
  CStatement insert(*m_pTable->GetDatabase(), m_pSchema->GetInsertBatchSQL(), m_pTable);
  const int nFields = m_pSchema->GetFieldCount();
  for (size_t n = 0; n < aRecords.size(); ++n)
    BindRecord(insert, *aRecords[n], 1 + static_cast<int>(n) * nFields);
  insert.Run();
  m_pTable->GetDatabase()->NoteChange();
}

// Each record is checked before it joins the batch. A full batch goes out as one statement, and
// the remainder, too short for that statement, is inserted row by row.
void CIteratorBase::DB_AddAll(const std::vector<const TRecordBase*>& aRecords)
{
  std::vector<const TRecordBase*> aBatch;
  aBatch.reserve(CTableSchema::INSERT_BATCH_ROWS);
  for (const TRecordBase* pRecord : aRecords)
  {
    try
    {
      Check(pRecord, false);
      CheckFault(TDB::ThrowExceptOnDBAdd(), L"an add");
    }
    catch (...)
    {
      // The rows before a refused one are written, as one add after the
      // other would have written them.
      for (const TRecordBase* pEarlier : aBatch)
        Insert(*pEarlier);
      throw;
    }
    aBatch.push_back(pRecord);
    if (aBatch.size() == static_cast<size_t>(CTableSchema::INSERT_BATCH_ROWS))
    {
      try
      {
        InsertBatch(aBatch);
      }
      catch (const EDatabaseError&)
      {
        // SQLite took none of the statement's rows: one after the other,
        // those before a refused row are written and that one throws.
        for (const TRecordBase* pOne : aBatch)
          Insert(*pOne);
      }
      aBatch.clear();
    }
  }
  for (const TRecordBase* pRest : aBatch)
    Insert(*pRest);
}

void CIteratorBase::CheckFault(bool bSwitchOn, const wchar_t* pszWhat) const
{
  if (TDB::WriteFailsNow(bSwitchOn))
    throw EDatabaseError(m_pTable, VCM::CString(L"Forced failure of ") + pszWhat);
}

bool CIteratorBase::DB_Add(TRecordBase* pRecord, bool bChangeExisting)
{
  Check(pRecord, false);
  CheckFault(TDB::ThrowExceptOnDBAdd(), L"an add");
  // The update is tried first, and its false result, meaning no row has this primary key, leads on
  // to the insert.
  if (bChangeExisting && UpdateRow(*pRecord))
    return true;
  return Insert(*pRecord);
}

bool CIteratorBase::DB_Update(TRecordBase* pRecord, bool bAddMissing)
{
  Check(pRecord, false);
  if (m_bAddNew)
  {
    CheckFault(TDB::ThrowExceptOnDBAdd(), L"an add");
    // Cleared before the insert, so the flag is used up even if the insert throws; a forced
    // failure above leaves it set.
    m_bAddNew = false;
    return Insert(*pRecord);
  }
  CheckFault(TDB::ThrowExceptOnDBUpdate(), L"an update");
  return UpdateRow(*pRecord) || (bAddMissing && Insert(*pRecord));
}

// Binds the fields first and the primary key after them: with 5 fields and a three-field key, the
// key takes parameters 6 to 8. The key comes from the record itself, so a record whose key was
// altered addresses another row or none.
bool CIteratorBase::UpdateRow(const TRecordBase& record)
{
  const CTableSchema& schema = *m_pSchema;
  const TRecordBase* pRecord = &record;
  CStatement update(*m_pTable->GetDatabase(), schema.GetUpdateSQL(), m_pTable);
  BindRecord(update, *pRecord);
  const TIndexDef& primary = schema.GetIndex(0);
  const CRecordLayout& layout = m_pTable->GetLayout();
  TKeyValue value;
  for (int k = 0; k < primary.nKeyCount; ++k)
  {
    CRowCodec::KeyOf(layout.GetField(primary.anKeyFields[k]), *pRecord, value);
    CRowCodec::BindKey(update, schema.GetFieldCount() + 1 + k, value);
  }
  update.Run();
  // With no row matched nothing has changed, so the stamp stays and open walks remain usable.
  if (update.GetChanges() == 0)
    return false;
  m_pTable->GetDatabase()->NoteChange();
  return true;
}

// The cursor's position is left alone. After the current row is deleted, its key and row number
// are still held, and the next Move goes on from there.
bool CIteratorBase::DB_Delete(TRecordBase* pRecord)
{
  const CTableSchema& schema = Check(pRecord, false);
  CheckFault(TDB::ThrowExceptOnDBDelete(), L"a delete");
  CStatement erase(*m_pTable->GetDatabase(), schema.GetDeleteSQL(), m_pTable);
  const TIndexDef& primary = schema.GetIndex(0);
  const CRecordLayout& layout = m_pTable->GetLayout();
  TKeyValue value;
  for (int k = 0; k < primary.nKeyCount; ++k)
  {
    CRowCodec::KeyOf(layout.GetField(primary.anKeyFields[k]), *pRecord, value);
    CRowCodec::BindKey(erase, k + 1, value);
  }
  erase.Run();
  if (erase.GetChanges() == 0)
    return false;
  m_pTable->GetDatabase()->NoteChange();
  return true;
}

bool CIteratorBase::DB_ClearRecord(TRecordBase* pRecord)
{
  Check(pRecord, false);
  const CRecordLayout& layout = m_pTable->GetLayout();
  // Clears the caller's record in memory only; the table's row and the cursor's position are
  // unaffected.
  for (int i = 0; i < layout.GetCount(); ++i)
    layout.GetField(i).Clear(*pRecord);
  return true;
}

int CIteratorBase::DB_ExecSP(TRecordBase* pRecord, int /*nProcedure*/)
{
  Check(pRecord, false);
  throw EDatabaseError(m_pTable, VCM::CString(L"The table has no stored procedures"));
}

} // namespace VDB
} // namespace KOLVEX

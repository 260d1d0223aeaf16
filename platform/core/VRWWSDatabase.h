#pragma once
// The database of one workspace: its files, folders, the revisions whose
// bytes it keeps and its streams, in one SQLite file readable by its owner
// only. Every write through it honours the engine's fault switches, so
// that tests can make the n-th write fail as a full disk would.

#include "VDBChangeItemTable.h"
#include "VDBChangeTable.h"
#include "VDBDatabase.h"
#include "VDBFileRevTable.h"
#include "VDBFileTable.h"
#include "VDBFolderTable.h"
#include "VDBWSStreamTable.h"
#include "VRWContentStore.h"

#include <string>

namespace KOLVEX {
namespace VRW {

class CWSDatabase : public VDB::CDatabase
{
public:
  CWSDatabase();

  // Opens the file, making it (0600) and its folder (0700) when missing;
  // throws EDatabaseError when it cannot.
  void OpenFile(const std::string& strPath);

  VDB::CFileTable* GetFileTable() { return &m_files; }
  VDB::CFileRevTable* GetFileRevTable() { return &m_fileRevisions; }
  VDB::CFolderTable* GetFolderTable() { return &m_folders; }
  VDB::CWSStreamTable* GetStreamTable() { return &m_streams; }
  // The local changesets and their items.
  VDB::CChangeTable* GetChangeTable() { return &m_changes; }
  VDB::CChangeItemTable* GetChangeItemTable() { return &m_changeItems; }
  CContentStore& GetContentStore() { return m_content; }

  // Key 1 is the workspace's own stream; false when the database has no
  // record of that key.
  bool GetStreamRecord(uint32_t nKey, VDB::TWSStreamRecord& record);
  void PutStreamRecord(const VDB::TWSStreamRecord& record);

  // The writes of the workspace's code: each throws EDatabaseError when
  // its fault switch says so, before it touches the table.
  template <class TRecord>
  void Add(VDB::CTable* pTable, TRecord& record);
  template <class TRecord>
  void Update(VDB::CTable* pTable, TRecord& record);
  template <class TRecord>
  void Remove(VDB::CTable* pTable, TRecord& record);

  static void CheckAddFault(VDB::CTable* pTable);
  static void CheckUpdateFault(VDB::CTable* pTable);
  static void CheckDeleteFault(VDB::CTable* pTable);

private:
  VDB::CFileTable m_files;
  VDB::CFileRevTable m_fileRevisions;
  VDB::CFolderTable m_folders;
  VDB::CWSStreamTable m_streams;
  VDB::CChangeTable m_changes;
  VDB::CChangeItemTable m_changeItems;
  CContentStore m_content;
};

} // namespace VRW
} // namespace KOLVEX

#include "VDBIterator.h"

namespace KOLVEX {
namespace VRW {

template <class TRecord>
void CWSDatabase::Add(VDB::CTable* pTable, TRecord& record)
{
  CheckAddFault(pTable);
  VDB::CIterator<TRecord> it(pTable, 0, nullptr);
  it.Add(&record, false);
}

template <class TRecord>
void CWSDatabase::Update(VDB::CTable* pTable, TRecord& record)
{
  CheckUpdateFault(pTable);
  VDB::CIterator<TRecord> it(pTable, 0, nullptr);
  it.Update(&record, true);
}

template <class TRecord>
void CWSDatabase::Remove(VDB::CTable* pTable, TRecord& record)
{
  CheckDeleteFault(pTable);
  VDB::CIterator<TRecord> it(pTable, 0, nullptr);
  it.Delete(&record);
}

} // namespace VRW
} // namespace KOLVEX

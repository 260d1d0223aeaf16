// A workspace file's own revisions: the list of stream key 2, its rows
// added where a revision comes about and the list built once for a
// database made before it was kept.

#include "VRWWSDatabase.h"

#include "VDBIterator.h"
#include "VDBStatement.h"
#include "VDBTransaction.h"
#include "VFHMemReadStream.h"
#include "VRWGenFileRevParams.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace KOLVEX {
namespace VRW {

namespace {

// GenerateFileRev compares with this key to choose between m_ownRevisions and m_fileRevisions,
// whose rows are looked up under stream key 1.
constexpr uint32_t OWN_STREAM_KEY = CGenFileRevParams::STREAM_LOCAL;

VDB::TFileRevRecord OwnKey(uint32_t nFileID, uint32_t nRevision)
{
  VDB::TFileRevRecord record;
  record.FileID = nFileID;
  record.StreamKey = OWN_STREAM_KEY;
  record.Revision = nRevision;
  return record;
}

// Zero stands for a local revision that has no server revision, whether the property is absent or
// was stored as 0.
uint32_t ServerRevisionOf(const VDB::TFileRevRecord& record)
{
  uint32_t nValue = 0;
  return record.Properties.GetProperty(CWSDatabase::PROPERTY_SERVER_REVISION, nValue) ? nValue : 0;
}

} // namespace

// OwnRevision is the number of the last row, so a file at 4 gets row 5 and then stands at 5. Only
// the record in memory changes; the caller has to write the file back, or the next add would use 5
// again.
void CWSDatabase::AddOwnRevision(VDB::TFileRecord& file, const VDB::TFileRevRecord& bytes, uint32_t nServerRevision,
                                 uint32_t nChangeKey)
{
  VDB::TFileRevRecord row = OwnKey(file.FileID, file.OwnRevision + 1);
  row.Type = bytes.Type;
  row.Time = bytes.Time;
  row.SHA1 = bytes.SHA1;
  row.Size = bytes.Size;
  row.Properties.SetString(PROPERTY_MIME_TYPE, file.MIMEType);
  row.Properties.SetU32(PROPERTY_SERVER_REVISION, nServerRevision);
  row.Properties.SetU32(PROPERTY_CHANGE_KEY, nChangeKey);
  // Update, not Add: a file ID a reverted add left rows under starts its
  // list again from 1 over them.
  Update(&m_ownRevisions, row);
  file.OwnRevision = row.Revision;
}

// For a caller that has only the revision row: it loads the file, adds to its list and stores the
// new count. A file without a row gets nothing.
void CWSDatabase::AddOwnRevisionOf(const VDB::TFileRevRecord& bytes, uint32_t nServerRevision)
{
  VDB::TFileRecord file;
  file.FileID = bytes.FileID;
  VDB::CIterator<VDB::TFileRecord> it(&m_files, 0, nullptr);
  if (!it.GetEqual(&file, false))
    return;
  AddOwnRevision(file, bytes, nServerRevision);
  Update(&m_files, file);
}

bool CWSDatabase::GetOwnRevision(uint32_t nFileID, uint32_t nRevision, VDB::TFileRevRecord& record)
{
  record = OwnKey(nFileID, nRevision);
  VDB::CIterator<VDB::TFileRevRecord> it(&m_ownRevisions, 0, nullptr);
  return it.GetEqual(&record, false);
}

// Takes local rows off the end of the list until it meets one with a server revision. With rows 1
// (server 7), 2 (local) and 3 (local), it removes 3 and 2 and leaves OwnRevision at 1. A missing
// row also ends the loop.
void CWSDatabase::DropLocalOwnRevisions(uint32_t nFileID)
{
  VDB::TFileRecord file;
  file.FileID = nFileID;
  VDB::CIterator<VDB::TFileRecord> files(&m_files, 0, nullptr);
  if (!files.GetEqual(&file, false) || file.OwnRevision == 0)
    return;
  VDB::TFileRevRecord row;
  while (file.OwnRevision > 0 && GetOwnRevision(nFileID, file.OwnRevision, row) && ServerRevisionOf(row) == 0)
  {
    Remove(&m_ownRevisions, row);
    // Lowering the count along with the row keeps the list's end right, so the next AddOwnRevision
    // reuses the freed number.
    --file.OwnRevision;
  }
  Update(&m_files, file);
}

// Gives null when the row is missing, when its content is not in the store or when reading fails;
// it does not turn to the server as ReadRevisionBytes does.
VFH::CReadStream* CWSDatabase::GenerateFileRev(const CGenFileRevParams& params)
{
  VDB::TFileRevRecord row;
  bool bFound = false;
  if (params.m_nStreamKey == OWN_STREAM_KEY)
    bFound = GetOwnRevision(params.m_file.FileID, params.m_nRevision, row);
  else
  {
    VDB::CIterator<VDB::TFileRevRecord> it(&m_fileRevisions, 0, nullptr);
    // The own stream key was handled above, so KeptTypes lists only the server type here.
    for (uint8_t nType : KeptTypes(params.m_nStreamKey))
    {
      row = VDB::TFileRevRecord();
      row.FileID = params.m_file.FileID;
      row.StreamKey = 1;
      row.Revision = params.m_nRevision;
      row.Type = nType;
      if ((bFound = it.GetEqual(&row, false)))
        break;
    }
  }
  if (!bFound || !m_content.Has(row.SHA1))
    return nullptr;
  std::string strBytes;
  // The stored size only saves reallocations; the length of the stream comes from the bytes really
  // read.
  strBytes.reserve(row.Size);
  if (!m_content.Read(row.SHA1, [&](const uint8_t* pData, size_t nSize) {
        strBytes.append(reinterpret_cast<const char*>(pData), nSize);
        return true;
      }))
    return nullptr;
  std::unique_ptr<char[]> pBlock(new char[strBytes.size() + 1]);
  std::memcpy(pBlock.get(), strBytes.data(), strBytes.size());
  return new VFH::CMemReadStream(pBlock.release(), strBytes.size(), true);
}

std::vector<VDB::TFileRevRecord> CWSDatabase::KeptRowsOf(uint32_t nFileID)
{
  std::vector<VDB::TFileRevRecord> aRows;
  VDB::CIterator<VDB::TFileRevRecord> it(&m_fileRevisions, 0, nullptr);
  VDB::TFileRevRecord row;
  row.FileID = nFileID;
  row.StreamKey = 1;
  // The filter covers the first two key fields, file and stream key, so rows of every revision and
  // type of this file come back.
  it.SetKeyFilter(&row, 2, VDB::kftEqual);
  for (bool b = it.GetFirst(&row, false); b; b = it.GetNext(&row, false))
    aRows.push_back(row);
  // Downloaded ones by server revision, then local ones by time, each
  // local one after the download it was made on.
  std::stable_sort(aRows.begin(), aRows.end(), [](const VDB::TFileRevRecord& a, const VDB::TFileRevRecord& b) {
    if (a.Type != b.Type)
      return a.Type == VDB::TFileRevRecord::TYPE_SERVER;
    // Local rows with the same time fall back to their revision number, which keeps the numbering
    // built from this order repeatable.
    if (a.Type == VDB::TFileRevRecord::TYPE_SERVER || a.Time == b.Time)
      return a.Revision < b.Revision;
    return a.Time < b.Time;
  });
  return aRows;
}

// Numbers the list afresh from 1. Kept rows server 3, server 5 and one local become own revisions
// 1, 2 and 3 with server revisions 3, 5 and 0, the 0 being what DropLocalOwnRevisions goes by.
void CWSDatabase::BuildOwnRevisionsOf(VDB::TFileRecord& file)
{
  file.OwnRevision = 0;
  for (const VDB::TFileRevRecord& row : KeptRowsOf(file.FileID))
    AddOwnRevision(file, row, row.Type == VDB::TFileRevRecord::TYPE_SERVER ? row.Revision : 0);
  Update(&m_files, file);
}

// The record passed in already has the new ID and the count of the list to move. Row numbers stay
// the same, and a missing number is skipped.
void CWSDatabase::MoveOwnRevisions(uint32_t nFromID, VDB::TFileRecord& file)
{
  for (uint32_t n = 1; n <= file.OwnRevision; ++n)
  {
    VDB::TFileRevRecord row;
    if (!GetOwnRevision(nFromID, n, row))
      continue;
    // Removal comes before the ID changes because the ID is part of the key; afterwards the row
    // would no longer name the old entry.
    Remove(&m_ownRevisions, row);
    row.FileID = file.FileID;
    Update(&m_ownRevisions, row);
  }
}

// True when the last row already has this server revision and this content, so another row would
// merely repeat it. An empty list has no head.
bool CWSDatabase::IsOwnHead(const VDB::TFileRecord& file, uint32_t nServerRevision, const VCM::CString& strSHA1)
{
  VDB::TFileRevRecord head;
  return file.OwnRevision != 0 && GetOwnRevision(file.FileID, file.OwnRevision, head) &&
         ServerRevisionOf(head) == nServerRevision && head.SHA1 == strSHA1;
}

void CWSDatabase::BuildOwnRevisions()
{
  Execute("CREATE TABLE IF NOT EXISTS own_revisions_built (done INTEGER)", nullptr);
  {
    // The inner block ends the query before the writes below begin. One row in the marker table is
    // enough to skip the build on later calls.
    VDB::CStatement done(*this, "SELECT 1 FROM own_revisions_built", nullptr);
    if (done.Step())
      return;
  }
  std::unique_ptr<VDB::CTransaction> pTransaction;
  // A transaction that is already open is used and left for its owner to commit. Otherwise one is
  // opened here, so the new rows and the marker take effect together.
  if (GetTransaction() == nullptr)
    pTransaction = std::make_unique<VDB::CTransaction>(this, int(DEFAULT_BUSY_TIMEOUT_MS));
  // The files are collected first because BuildOwnRevisionsOf updates the same table that the
  // iterator walks. Those with a count above 0 already have a list and are left alone.
  std::vector<VDB::TFileRecord> aFiles;
  {
    VDB::CIterator<VDB::TFileRecord> it(&m_files, 0, nullptr);
    VDB::TFileRecord file;
    for (bool b = it.GetFirst(&file, false); b; b = it.GetNext(&file, false))
      if (file.OwnRevision == 0)
        aFiles.push_back(file);
  }
  for (VDB::TFileRecord& file : aFiles)
    BuildOwnRevisionsOf(file);
  Execute("INSERT INTO own_revisions_built (done) VALUES (1)", nullptr);
  if (pTransaction)
    pTransaction->Commit();
}

} // namespace VRW
} // namespace KOLVEX

#include "VRWStampRenewal.h"

#include "KVXBaseException.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VRWWSDatabase.h"

namespace KOLVEX {
namespace VRW {

namespace {

// A renewal waits for no other writer: the listing or the question that
// found it goes on at once, and the file is compared by content next time.
const int RENEWAL_TIMEOUT_MS = 0;

template <class TRecord>
bool Renew(VDB::CTable* pTable, int nIndex, TRecord& record, VCM::CString TRecord::*pStamp, const CFileStamp& old,
           const CFileStamp& renewed)
{
  VDB::CIterator<TRecord> it(pTable, nIndex, nullptr);
  if (!it.GetEqual(&record, false) || CFileStamp::Decode(record.*pStamp).Encode() != old.Encode())
    return false;
  record.*pStamp = renewed.Encode();
  it.Update(&record, true);
  return true;
}

} // namespace

void CStampRenewal::Add(const TRow& row, const CFileStamp& old, const CFileStamp& renewed)
{
  if (!renewed.IsEmpty())
    m_aRenewals.push_back(TRenewal{row, old, renewed});
}

bool CStampRenewal::Write()
{
  if (m_aRenewals.empty() || m_db.GetTransaction() != nullptr)
    return false;
  try
  {
    VDB::CTransaction transaction(&m_db, RENEWAL_TIMEOUT_MS);
    for (const TRenewal& renewal : m_aRenewals)
      WriteOne(renewal);
    transaction.Commit();
  }
  catch (const EBaseException&)
  {
    return false;
  }
  return true;
}

void CStampRenewal::WriteOne(const TRenewal& renewal)
{
  if (renewal.row.bLocalRevision)
  {
    VDB::TChangeItemRecord item;
    item.nItemID = renewal.row.nFileID;
    Renew(m_db.GetChangeItemTable(), 2, item, &VDB::TChangeItemRecord::strLocalStamp, renewal.old, renewal.renewed);
    return;
  }
  VDB::TFileRecord file;
  file.FileID = renewal.row.nFileID;
  Renew(m_db.GetFileTable(), 0, file, &VDB::TFileRecord::Stamp, renewal.old, renewal.renewed);
}

} // namespace VRW
} // namespace KOLVEX

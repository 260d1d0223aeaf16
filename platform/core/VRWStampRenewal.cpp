#include "VRWStampRenewal.h"

#include "KVXBaseException.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VRWWSDatabase.h"

#include <sqlite3.h>

namespace KOLVEX {
namespace VRW {

namespace {

// A renewal waits for no other writer: the listing or the question that
// found it goes on at once, and the file is compared by content next time.
const int RENEWAL_TIMEOUT_MS = 0;

template <class TRecord>
bool Renew(VDB::CTable* pTable, int nIndex, TRecord& record, VCM::CString TRecord::*pStamp,
           VCM::CString TRecord::*pSHA1, const CFileStamp& old, const VCM::CString& strSHA1, const CFileStamp& renewed)
{
  VDB::CIterator<TRecord> it(pTable, nIndex, nullptr);
  if (!it.GetEqual(&record, false) || record.*pSHA1 != strSHA1 ||
      CFileStamp::Decode(record.*pStamp).Encode() != old.Encode())
    return false;
  record.*pStamp = renewed.Encode();
  it.Update(&record, true);
  return true;
}

} // namespace

void CStampRenewal::Add(const TRow& row, const CFileStamp& old, const VCM::CString& strSHA1,
                        const CFileStamp& renewed)
{
  if (!renewed.IsEmpty())
    m_aRenewals.push_back(TRenewal{row, old, strSHA1, renewed});
}

bool CStampRenewal::Write(CWSDatabase& db)
{
  std::vector<TRenewal> aRenewals;
  aRenewals.swap(m_aRenewals);
  if (aRenewals.empty() || db.GetTransaction() != nullptr)
    return false;
  // A renewal changes nothing a listing shows: a view that compares the
  // database's state before and after a listing does not count it.
  const int64_t nBefore = sqlite3_total_changes64(db.GetHandle());
  bool bWritten = true;
  try
  {
    VDB::CTransaction transaction(&db, RENEWAL_TIMEOUT_MS);
    for (const TRenewal& renewal : aRenewals)
      WriteOne(db, renewal);
    transaction.Commit();
  }
  catch (const EBaseException&)
  {
    bWritten = false;
  }
  db.AddQuietChanges(sqlite3_total_changes64(db.GetHandle()) - nBefore);
  return bWritten;
}

void CStampRenewal::WriteOne(CWSDatabase& db, const TRenewal& renewal)
{
  if (renewal.row.bLocalRevision)
  {
    VDB::TChangeItemRecord item;
    item.nItemID = renewal.row.nFileID;
    Renew(db.GetChangeItemTable(), 2, item, &VDB::TChangeItemRecord::strLocalStamp,
          &VDB::TChangeItemRecord::strLocalSHA1, renewal.old, renewal.strSHA1, renewal.renewed);
    return;
  }
  VDB::TFileRecord file;
  file.FileID = renewal.row.nFileID;
  Renew(db.GetFileTable(), 0, file, &VDB::TFileRecord::Stamp, &VDB::TFileRecord::SHA1, renewal.old,
        renewal.strSHA1, renewal.renewed);
}

} // namespace VRW
} // namespace KOLVEX

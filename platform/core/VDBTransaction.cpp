#include "VDBTransaction.h"

#include "VDBDatabase.h"
#include "VDBDatabaseError.h"

namespace KOLVEX {
namespace VDB {

CTransaction::CTransaction(CDatabase* pDatabase, int nTimeoutMs)
  : m_pDatabase(pDatabase), m_nPreviousTimeoutMs(0), m_bActive(false)
{
  if (m_pDatabase == nullptr || !m_pDatabase->IsOpen())
    throw EDatabaseError(nullptr, VCM::CString(L"The database is not open"));
  if (m_pDatabase->GetTransaction() != nullptr)
    throw EDatabaseError(nullptr, VCM::CString(L"A transaction is already running on the database"));
  m_nPreviousTimeoutMs = m_pDatabase->GetBusyTimeout();
  m_pDatabase->SetBusyTimeout(nTimeoutMs);
  try
  {
    // The write lock up front: a read that later turns into a write could
    // otherwise meet another writer with no way for either to wait.
    m_pDatabase->Execute("BEGIN IMMEDIATE", nullptr);
  }
  catch (...)
  {
    m_pDatabase->SetBusyTimeout(m_nPreviousTimeoutMs);
    throw;
  }
  m_bActive = true;
  m_pDatabase->SetTransaction(this);
}

CTransaction::~CTransaction()
{
  if (m_bActive)
  {
    try
    {
      Abort();
    }
    catch (...)
    {
      // The connection rolls an unfinished transaction back when it closes.
    }
  }
}

void CTransaction::Commit()
{
  if (!m_bActive)
    throw EDatabaseError(nullptr, VCM::CString(L"The transaction has ended"));
  // A failed commit leaves the transaction running: the caller may try
  // again or abort.
  m_pDatabase->Execute("COMMIT", nullptr);
  End();
}

void CTransaction::Abort()
{
  if (!m_bActive)
    return;
  End();
  if (m_pDatabase->IsOpen())
  {
    m_pDatabase->NoteChange();
    m_pDatabase->NoteRollback();
    m_pDatabase->Execute("ROLLBACK", nullptr);
  }
}

void CTransaction::End()
{
  m_bActive = false;
  if (m_pDatabase->GetTransaction() == this)
    m_pDatabase->SetTransaction(nullptr);
  m_pDatabase->SetBusyTimeout(m_nPreviousTimeoutMs);
}

} // namespace VDB
} // namespace KOLVEX

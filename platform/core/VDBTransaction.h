#pragma once
// A write transaction on a database: it takes the write lock when it is
// made, waiting up to its time-out for another connection's writer, and
// ends with Commit or Abort. Destroyed without either, it aborts.

namespace KOLVEX {
namespace VDB {

class CDatabase;

class CTransaction
{
public:
  CTransaction(CDatabase* pDatabase, int nTimeoutMs);
  ~CTransaction();
  CTransaction(const CTransaction&) = delete;
  CTransaction& operator=(const CTransaction&) = delete;

  void Commit();
  void Abort();
  bool IsActive() const { return m_bActive; }
  CDatabase* GetDatabase() const { return m_pDatabase; }

private:
  void End();

  CDatabase* m_pDatabase;
  int m_nPreviousTimeoutMs;
  bool m_bActive;
};

} // namespace VDB
} // namespace KOLVEX

#pragma once
// One file of a workspace as its listing knows it, held through
// TObjectInvokeRef: its ID, name and revision, and the state bits the
// listing computed when the file was asked for (never stored).

#include "VCMString.h"
#include "VRWRefCounted.h"

#include <cstdint>

namespace KOLVEX {
namespace VRW {

class CFile : public CRefCounted
{
public:
  // State bits of GetStatus.
  static constexpr unsigned int STATE_BEING_CHANGED = 0x20; // checked out and being changed here
  static constexpr unsigned int STATE_OUT_OF_DATE = 0x80;   // the server's head is newer
  static constexpr unsigned int STATE_MODIFIED = 0x100;     // changed on disk without a check-out

  CFile() {}
  CFile(uint32_t nID, const VCM::CString& strName, uint32_t nRevision, unsigned int nState)
    : m_nID(nID), m_strName(strName), m_nRevision(nRevision), m_nState(nState)
  {
  }
  ~CFile() override;

  // The state bits; pUsedBy, when not null, receives who else uses it.
  virtual unsigned int GetStatus(VCM::CString* pUsedBy) const;
  uint32_t GetID() const { return m_nID; }
  const VCM::CString& GetName() const { return m_strName; }
  uint32_t GetRevision() const { return m_nRevision; }

private:
  uint32_t m_nID = 0;
  VCM::CString m_strName;
  uint32_t m_nRevision = 0;
  unsigned int m_nState = 0;
};

} // namespace VRW
} // namespace KOLVEX

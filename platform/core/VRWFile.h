#pragma once
// One file of a workspace as its listing knows it, held through
// TObjectInvokeRef: its ID, name and revision, and the state bits the
// listing computed when the file was asked for (never stored).

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRWObjectInvokeRef.h"
#include "VRWRefCounted.h"

#include <cstdint>

namespace KOLVEX {
namespace VRW {

class CFileRevision;
class CWorkspace;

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
  // One revision of the file: 0 the file as the workspace holds it now,
  // else a server revision up to the one downloaded; empty for any other
  // number and for a file no workspace handed out. bFlag is not used.
  TObjectInvokeRef<CFileRevision> GetRevision(uint32_t nRevision, bool bFlag);
  // The workspace and the path below its root the file was found at.
  void SetLocation(CWorkspace* pWorkspace, const VCM::CFilePath& relative)
  {
    m_pWorkspace = pWorkspace;
    m_tRelative = relative;
  }

private:
  uint32_t m_nID = 0;
  VCM::CString m_strName;
  uint32_t m_nRevision = 0;
  unsigned int m_nState = 0;
  CWorkspace* m_pWorkspace = nullptr;
  VCM::CFilePath m_tRelative;
};

} // namespace VRW
} // namespace KOLVEX

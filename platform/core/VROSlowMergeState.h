#pragma once
// Remote object of type 46: an interactive merge in progress, begun by a
// repository view. The client sends the change references (servers from
// 2009.2), starts it, and works on it in its temporary directory until the
// user submits it.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VROChange.h"
#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CSlowMergeState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CSlowMergeState);

public:
  enum : uint16_t
  {
    METHOD_SET_REFERENCES = 1,
    METHOD_START = 2
  };

  CSlowMergeState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The ID texts of the changesets the merge brings over.
  bool SetChangeReferences(const VCM::CArray<VCM::CString>& aReferences);
  // True when the server started the merge of the change from the source
  // into the destination; bRollback merges it back out of its own stream,
  // bContinue goes on with a merge begun earlier.
  bool Start(const VCM::CFilePath& tempDir, unsigned int nSourceStreamID, const VCM::CString& strChangeID,
             unsigned int nDestStreamID, bool bRollback, bool bContinue);
  // Where the merge keeps its files on this machine, from its start on.
  const VCM::CFilePath& GetTempDir() const { return m_oTempDir; }
  const VCM::CArray<VCM::CString>& GetChangeReferences() const { return m_aReferences; }
  // The change the merge brings over, as the server described it at the
  // start; an empty record before.
  const TChange& GetChange() const { return m_tChange; }
  void Release();

private:
  VCM::CFilePath m_oTempDir;
  VCM::CArray<VCM::CString> m_aReferences;
  TChange m_tChange;
};

} // namespace VRO
} // namespace KOLVEX

#pragma once
// Remote object of type 41: a quick merge in progress, begun by a
// repository view. Start names the changeset and the destination, Finalise
// merges it on the server as a new changeset of the destination.

#include "VCMString.h"
#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CQuickMergeState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CQuickMergeState);

public:
  enum : uint16_t
  {
    METHOD_START = 1,
    METHOD_FINALISE = 2
  };

  CQuickMergeState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // True when the server could start the merge of that changeset of that
  // stream into the destination.
  bool Start(unsigned int nChangeStreamID, VCM::CString strChangeID, unsigned int nDestStreamID,
             const VCM::CString& strDescription, unsigned short nOption);
  // 0 when the changeset merged; else the server's status (a conflict, no
  // right to submit, a merge never started).
  uint8_t Finalise();
  // The changeset the merge made in the destination; 0 before, or when
  // the destination held the changes already.
  uint32_t GetMergedChangesetID() const { return m_nMergedChangesetID; }
  // The client is done with it: the server lets it go.
  void Release();

private:
  uint32_t m_nMergedChangesetID;
};

} // namespace VRO
} // namespace KOLVEX

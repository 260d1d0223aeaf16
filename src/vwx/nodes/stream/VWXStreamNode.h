#pragma once
// The node of one stream, made by the stream's factory. It remembers whether
// its custom actions were loaded, so that a reset has them loaded again.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamNodeFactory;

class CStreamNode : public CNode
{
public:
  CStreamNode(CStreamNodeFactory* pFactory, CReposNodeFactory* pReposFactory);

  VCM::CString GetTreeTxt() const override;
  CStreamNodeFactory* GetStreamFactory() const { return m_pStreamFactory; }
  CReposNodeFactory* GetReposFactory() const { return m_pReposFactory; }

  bool AreCustomActionsLoaded() const { return m_bCustomActionsLoaded; }
  void SetCustomActionsLoaded(bool bLoaded) { m_bCustomActionsLoaded = bLoaded; }
  // Set once the user confirmed removing another user's lock in the stream.
  bool IsLockRemovalConfirmed() const { return m_bLockRemovalConfirmed; }
  void SetLockRemovalConfirmed(bool bConfirmed) { m_bLockRemovalConfirmed = bConfirmed; }

private:
  CStreamNodeFactory* m_pStreamFactory;
  CReposNodeFactory* m_pReposFactory;
  bool m_bCustomActionsLoaded = false;
  bool m_bLockRemovalConfirmed = false;
};

} // namespace VWX
} // namespace KOLVEX

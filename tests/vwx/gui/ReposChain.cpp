/*
 * Builds the chain from the server's end up to the node and leaves out the one link that the given
 * TChain names, so a test can meet the gap at a chosen point.
 */
#include "ReposChain.h"

#include "GuiHarness.h"
#include "VDBUserReposRecord.h"
#include "VRMServerInfo.h"
#include "VROReposViewProxy.h"
#include "VWXFrame.h"

namespace KOLVEX {
namespace TEST {

CVersionProxy::CVersionProxy() : VRM::CConnectionProxy(VRM::CServerInfo(), false) {}

bool CVersionProxy::IsServerVersionAtLeast(int nMajor, int nMinor, bool)
{
  // The year decides first, the revision only within the same year: with the default 2009 and 2,
  // asking for 2008.9 or 2009.2 passes, 2009.3 or 2010.0 fails.
  return nYear > nMajor || (nYear == nMajor && nRevision >= nMinor);
}

CReposChain::CReposChain(TChain nChain, uint32_t nFlags)
  : m_tProxy(new CVersionProxy), m_tReposFactory(&m_tConnectionFactory, nullptr)
{
  if (nChain != NO_PROXY)
    m_tConnectionFactory.pProxy = m_tProxy.GetObject();
  if (nChain != NO_REPOS_VIEW)
  {
    VDB::TUserReposRecord tRecord;
    tRecord.ReposID = 3;
    tRecord.ReposFlags = nFlags;
    m_tReposFactory.SetRepos(new VRO::CReposViewProxy(m_tProxy.GetObject(), tRecord));
  }
  m_pNode.reset(new VWX::CReposNode(nChain == NO_FACTORY ? nullptr : &m_tReposFactory));
  if (nChain != NO_CONTEXT)
    MainFrame().SetReposContext(Node(), false);
}

} // namespace TEST
} // namespace KOLVEX

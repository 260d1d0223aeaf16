#include "VWXTreeNotebookPsp.h"

#include "VRMConnectionProxy.h"
#include "VWXFrame.h"
#include "VWXPspTreeCtrler.h"
#include "VWXReposNode.h"

#include <unordered_set>

namespace KOLVEX {
namespace VWX {

namespace {

// The nodes below the root (the root too) that were filled while their
// server was offline. Only filled nodes are walked: one never filled is
// filled when the tree first asks for it. Each node once, so a node that
// lists an ancestor of its own cannot keep the walk going.
VCM::CArray<CNodePtr> NodesFilledOffline(const CNodePtr& root)
{
  VCM::CArray<CNodePtr> aOffline(0);
  if (!root)
    return aOffline;
  std::unordered_set<uint32_t> setSeen;
  VCM::CArray<CNodePtr> aToVisit(0);
  aToVisit.Add(root);
  setSeen.insert(root->GetNodeID());
  for (int i = 0; i < aToVisit.GetCount(); ++i)
  {
    CNode* pNode = aToVisit[i];
    if (!pNode->IsInitialised())
      continue;
    if (pNode->IsOffline())
      aOffline.Add(aToVisit[i]);
    const VCM::CArray<CNodePtr>& aChildren = pNode->GetChildren();
    for (int j = 0; j < aChildren.GetCount(); ++j)
    {
      if (aChildren[j] && setSeen.insert(aChildren[j]->GetNodeID()).second)
        aToVisit.Add(aChildren[j]);
    }
  }
  return aOffline;
}

} // namespace

CTreeNotebookPsp::CTreeNotebookPsp(wxWindow* pParent, TPspType nType, const VCM::CString& strName,
                                   CReposNodePtr repository, CMappingFolderNodePtr workspace,
                                   unsigned int nOptionFlags, EImageId nImage)
  : CNotebookPsp(nType, strName, nImage, repository, workspace, nOptionFlags), m_nReposRefreshes(0)
{
  // Made hidden, until the frame selects the perspective and its host panel
  // lays it out: shown at once, the panel was laid out at the toolkit's
  // stand-in size of 20 by 20 while the frame filled it, which left its
  // tree's scroll bars less room than GTK's least and made GTK complain.
  Hide();
  Create(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, strName);
}

void CTreeNotebookPsp::RefreshRepos()
{
  ++m_nReposRefreshes;
  CNotebookPsp::RefreshRepos();
  RefreshNodesFilledOffline();
}

// A perspective restored at start is made before the automatic connection,
// so its tree was filled offline and nothing else fills it again once the
// repository is online. The refreshes are deferred: a connection change is
// told while a call may still be under way, and the frame runs them at its
// next idle pass that is free of calls.
void CTreeNotebookPsp::RefreshNodesFilledOffline()
{
  CReposNodePtr repository = GetRepository();
  if (repository.operator->() == nullptr)
    return;
  VRM::CConnectionProxy* pProxy = CFrame::GetReposProxy(repository, nullptr);
  if (pProxy == nullptr || !pProxy->IsConnected())
    return;
  const VCM::CArray<CNodePtr> aOffline = NodesFilledOffline(GetCtrlerRoot());
  for (int i = 0; i < aOffline.GetCount(); ++i)
    aOffline[i]->Refresh(0, true, true);
}

CPspCtrler* CTreeNotebookPsp::CreateCtrler(wxWindow* pParent)
{
  return new CPspTreeCtrler(pParent, CPerspectivePtr(this), GetCtrlerRoot());
}

CNodePtr CTreeNotebookPsp::GetCtrlerRoot() const
{
  return CNodePtr(GetRepository().operator->());
}

} // namespace VWX
} // namespace KOLVEX

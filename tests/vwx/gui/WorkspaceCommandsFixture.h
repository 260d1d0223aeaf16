#pragma once
// What the window tests of workspace commands share: a selection made of
// nodes, a perspective that records what it was asked to open and answers
// the question before a submit as told, and a check-out made straight in
// the workspace.

#include "BarePerspective.h"
#include "VCMArray.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXFrame.h"
#include "VWXNodePtr.h"

#include <initializer_list>
#include <vector>

namespace KOLVEX {
namespace TEST {

class COpeningPerspective : public CBarePerspective
{
public:
  void OpenWindow(VWX::CNodePtr node, VWX::TWndLaunchMode /*nMode*/, unsigned int /*nFlags*/) override
  {
    aOpened.push_back(node);
  }
  bool OnPreSubmit() override
  {
    ++nPreSubmits;
    return bSubmitGoesOn;
  }
  std::vector<VWX::CNodePtr> aOpened;
  int nPreSubmits = 0;
  bool bSubmitGoesOn = true;
};

inline VCM::CArray<VWX::CNodePtr> Nodes(std::initializer_list<VWX::CNode*> aList)
{
  VCM::CArray<VWX::CNodePtr> aNodes;
  for (VWX::CNode* pNode : aList)
    aNodes.Add(VWX::CNodePtr(pNode));
  return aNodes;
}

// Checks the file out into the local changeset of that ID (empty: the
// default one) and commits; false when either was refused.
inline bool Edit(VRW::CWorkspace& ws, const wchar_t* pszPath, const wchar_t* pszChangeset = L"")
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  VCM::CFilePath path(pszPath);
  return proxy.IsOk() && proxy->EditFile(path, 2, nullptr, pszChangeset, false) == VRW::frSuccess &&
         !proxy->Commit(false);
}

// Whether the main frame holds the node for renewal at its next idle pass,
// alone or with its subtree.
inline bool IsQueuedForRenewal(VWX::CNode& node)
{
  VWX::CFrame* pFrame = VWX::CFrame::GetMainFrame();
  return pFrame != nullptr && (pFrame->GetSingleRefreshNodes().Find(VWX::CNodePtr(&node)) ||
                               pFrame->GetRecursiveRefreshNodes().Find(VWX::CNodePtr(&node)));
}

} // namespace TEST
} // namespace KOLVEX

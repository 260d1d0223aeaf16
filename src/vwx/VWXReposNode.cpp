/*
 * Presents a repository in the tree and lists its child nodes according to the repository's
 * feature word and the server's version. Name, title and children are read through the factory's
 * view at the time of the call, so they follow a view that is replaced later. The children
 * themselves are made and kept by the factory; this node only collects their handles.
 */
#include "VWXReposNode.h"

#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VWXArchivedChangesetsAllNode.h"
#include "VWXComponentsAdminNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXIssueViewsNode.h"
#include "VWXMIMEAdminNode.h"
#include "VWXMergePathsNode.h"
#include "VWXReportsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposScriptsNode.h"
#include "VWXStreamsNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

VCM::CString NameOf(const VRO::CReposViewProxy* pView)
{
  return pView != nullptr ? pView->GetReposName() : VCM::CString();
}

// Accepts a null factory, so that callers need to test the resulting view only.
VRO::CReposViewProxy* ViewOf(const CReposNodeFactory* pFactory)
{
  return pFactory != nullptr ? pFactory->GetReposView() : nullptr;
}

// Asking the version may bring the server online: the children of an
// expanded repository are worth the wait.
bool ServerAtLeast(CReposNodeFactory* pFactory, int nMajor, int nMinor)
{
  CConnectionNodeFactory* pConnectionFactory = pFactory->GetConnectionFactory();
  VRM::CConnectionProxy* pConnection = pConnectionFactory != nullptr ? pConnectionFactory->GetConnection() : nullptr;
  // A missing connection counts as a server that is too old, which leaves the version-dependent
  // children out.
  return pConnection != nullptr && pConnection->IsServerVersionAtLeast(nMajor, nMinor, true);
}

} // namespace

// The name is taken through the parameter, because GetView relies on m_pFactory and
// m_bReposDeleted, and neither is set while the base is being constructed.
CReposNode::CReposNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_REPOSITORY, pFactory, IMAGE, IMAGE, NameOf(ViewOf(pFactory)), STYLE_CAN_OPEN),
    m_pFactory(pFactory), m_bReposDeleted(false), m_bRefreshing(false)
{
}

VRO::CReposViewProxy* CReposNode::GetView() const
{
  return ViewOf(GetFactory());
}

VCM::CString CReposNode::GetTreeTxt() const
{
  return NameOf(GetView());
}

VCM::CString CReposNode::GetTitle() const
{
  const VRO::CReposViewProxy* pView = GetView();
  if (pView == nullptr)
    return VCM::CString();
  return VCM::CString(wxString::Format(L"Repository '%s'", static_cast<const wxString&>(pView->GetReposName())));
}

void CReposNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  // Listing the children may wait for the server to come online. A refresh that arrives in the
  // meantime adds nothing, so the outer one does not end up with children listed twice.
  if (m_bRefreshing)
    return;
  CReposNodeFactory* pFactory = GetFactory();
  const VRO::CReposViewProxy* pView = GetView();
  // A missing factory yields a null view too, so pFactory is valid past this test.
  if (pView == nullptr)
    return;
  m_bRefreshing = true;
  AppendChildren(pFactory, pView->GetReposFlags(), aChildren);
  m_bRefreshing = false;
}

// The feature word is read once by the caller, so one refresh lists one
// consistent set of branches.
void CReposNode::AppendChildren(CReposNodeFactory* pFactory, uint32_t nFeatures,
                                VCM::CArray<CNodePtr>& aChildren) const
{
  // The streams come first and need no feature bit. A feature word of 0x202, for example, adds the
  // file types and then the issue views: the order is that of the tests below, not that of the
  // bits.
  aChildren.Add(static_cast<CNodePtr>(pFactory->GetStreamsNode()));
  // The bit is tested first, so the server is not asked for its version here when the feature is
  // off.
  if ((nFeatures & FEATURE_ALL_CHANGESETS) != 0 && ServerAtLeast(pFactory, 2016, 1))
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetArchivedChangesetsAllNode()));
  if ((nFeatures & FEATURE_FILE_TYPES) != 0)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetMIMEAdminNode()));
  if ((nFeatures & FEATURE_ISSUE_VIEWS) != 0)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetIssueViewsNode()));
  if ((nFeatures & FEATURE_SCRIPTS) != 0)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetReposScriptsNode()));
  if ((nFeatures & FEATURE_REPORTS) != 0)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetReportsNode()));
  if ((nFeatures & FEATURE_MERGE_RULES) != 0)
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetMergePathsNode()));
  // This branch depends on the version alone, so a refresh that gets this far asks the server even
  // when the feature word is 0.
  if (ServerAtLeast(pFactory, 2014, 1))
    aChildren.Add(static_cast<CNodePtr>(pFactory->GetComponentsAdminNode()));
}

} // namespace VWX
} // namespace KOLVEX

// The menu of a submitted changeset and its rules. The rules read the
// server's version as it was told when the connection was made: building a
// menu never connects.

#include "VWXChangesetNode.h"

#include "VCMVersion.h"
#include "VRMIConnectionProxyBase.h"
#include "VROReposViewProxy.h"
#include "VWXCommonMenu.h"
#include "VWXImageFactory.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

#include <wx/menu.h>

namespace KOLVEX {
namespace VWX {

bool CChangesetNode::TMenuGate::IsVersionAtLeast(unsigned int nWantYear, unsigned int nWantMinor,
                                                 unsigned int nWantPatch) const
{
  // The wanted version goes first and the server's second; all six arguments are plain ints, so
  // swapping the two groups would still compile. The year test comes first so that an unknown
  // version meets no requirement, however low.
  return nYear != 0 && VCM::IsVersionAtLeast(static_cast<int>(nWantYear), static_cast<int>(nWantMinor),
                                             static_cast<int>(nWantPatch), static_cast<int>(nYear),
                                             static_cast<int>(nMinor), static_cast<int>(nPatch));
}

bool CChangesetNode::TMenuGate::Allows(unsigned int nCommand) const
{
  switch (nCommand)
  {
  case ID_ROLLBACK:
  case ID_STREAM_FROM:
  case ID_CUSTOM_ACTIONS:
  case ID_OPEN:
  case ID_MERGE:
  case ID_GET_FILES:
    return bConnected;
  case ID_MERGE_FORCED:
    // Only the version is read here, not bConnected: a gate with nYear 2016 and bConnected false
    // allows the forced merge while it refuses ID_MERGE.
    return IsVersionAtLeast(2010, 1, 0);
  case ID_RELEASE_FROM:
  case ID_VERSION_FROM:
    // Both parts must hold. A feature word of 0x20000 has bit 17 but not bit 24, so the mask gives
    // 0 and the command is refused even on a new enough server.
    return IsVersionAtLeast(2014, 2, 0) && (nReposFlags & REPOS_FLAG_VERSIONS) != 0;
  default:
    return false;
  }
}

bool CChangesetNode::TMenuGate::ListsCustomActions() const
{
  // Decides only whether the entry is listed. Whether it can be used is the rule in Allows, which
  // needs bConnected instead.
  return IsVersionAtLeast(2016, 1, 0) && (nReposFlags & REPOS_FLAG_CUSTOM_ACTIONS) != 0;
}

CChangesetNode::TMenuGate CChangesetNode::GetMenuGate() const
{
  // Starts with everything false or zero, so the early return below hands back a gate that allows
  // no command and lists no custom actions.
  TMenuGate gate;
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRM::IConnectionProxyBase* pProxy = pView != nullptr ? pView->GetProxy() : nullptr;
  // A proxy that is not null also proves pView is not null, which is why pView is used below
  // without its own test.
  if (pProxy == nullptr)
    return gate;
  gate.nReposFlags = pView->GetReposFlags();
  gate.bConnected = pProxy->IsConnected();
  unsigned short nYear = 0;
  unsigned char nMinor = 0, nPatch = 0;
  // The version is read into locals because the gate's fields are wider than the reference
  // parameters. When the call fails they stay 0: commands tied to a version are refused, while
  // those that need only the connection can still be allowed.
  if (pProxy->GetServerVersion(nYear, nMinor, nPatch, false))
  {
    gate.nYear = nYear;
    gate.nMinor = nMinor;
    gate.nPatch = nPatch;
  }
  return gate;
}

// Every command of the menu has its procedure; 20141 is the item list's.
bool CChangesetNode::IsCommandBuilt(unsigned int nCommand)
{
  switch (nCommand)
  {
  case ID_OPEN:
  case ID_MERGE:
  case ID_MERGE_FORCED:
  case ID_ROLLBACK:
  case ID_STREAM_FROM:
  case ID_CUSTOM_ACTIONS:
  case ID_GET_FILES:
  case ID_VERSION_FROM:
  case ID_RELEASE_FROM:
    return true;
  default:
    return false;
  }
}

bool CChangesetNode::OnTreeUpdateUI(unsigned int nCommand)
{
  // The command is checked first, so an ID this node does not carry out is refused without
  // building a gate.
  return IsCommandBuilt(nCommand) && GetMenuGate().Allows(nCommand);
}

bool CChangesetNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  // True means the command belongs to this node, not that it succeeded: a cancelled picker in
  // MergeTo still ends in true. The gate is not asked here, so each procedure checks for itself
  // what it needs.
  switch (nCommand)
  {
  case ID_OPEN:
    if (perspective)
      perspective->OpenWindow(CNodePtr(this), WND_LAUNCH_DEFAULT, 0);
    return true;
  case ID_MERGE:
  case ID_MERGE_FORCED:
    MergeTo(nCommand == ID_MERGE_FORCED);
    return true;
  case ID_ROLLBACK:
    Rollback();
    return true;
  case ID_STREAM_FROM:
    StreamFrom();
    return true;
  case ID_CUSTOM_ACTIONS:
    LaunchCustomActions();
    return true;
  case ID_GET_FILES:
    GetFiles(perspective);
    return true;
  case ID_VERSION_FROM:
  case ID_RELEASE_FROM:
    LinkedItemFrom(perspective, nCommand == ID_RELEASE_FROM);
    return true;
  default:
    return false;
  }
}

// Runs the open command directly: a changeset seen offline still opens.
bool CChangesetNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  return OnTreeCmd(ID_OPEN, perspective);
}

void CChangesetNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendBitmap(ID_COMPARE_PREVIOUS, L"Compare with Previous", L"Compare this change with the previous state",
                    static_cast<ETBImageId>(72));
  menu.AppendSeparator();
  menu.AppendBitmap(ID_MERGE, L"Merge Change To", L"Merge a change to a selected stream", static_cast<ETBImageId>(65));
  menu.AppendBitmap(ID_ROLLBACK, L"Rollback", L"Rollback/revert the selected changeset", static_cast<ETBImageId>(18));
  menu.AppendSeparator();
  // The submenu has no owner until the item made from it is appended to the menu, which then
  // deletes it with its items. A return added in between would leak it.
  wxMenu* pCreate = new wxMenu;
  menu.AppendBitmap(pCreate, ID_STREAM_FROM, L"Stream From", L"Create a child stream baased on this changeset",
                    static_cast<ETBImageId>(50));
  menu.AppendTreeBitmap(pCreate, ID_VERSION_FROM, L"Version From", L"Create a version baased on this changeset",
                        static_cast<EImageId>(136));
  menu.AppendTreeBitmap(pCreate, ID_RELEASE_FROM, L"Release From", L"Create a release baased on this changeset",
                        static_cast<EImageId>(122));
  menu.Append(new wxMenuItem(&menu, wxID_ANY, L"Create", wxEmptyString, wxITEM_NORMAL, pCreate));
  menu.AppendBitmap(ID_GET_FILES, L"Get Files",
                    L"Download all stream files as they were after this changeset was submitted",
                    static_cast<ETBImageId>(51));
  menu.AppendSeparator();
  // The separator belongs to the condition: were it appended regardless, a menu without custom
  // actions would show two in a row.
  if (GetMenuGate().ListsCustomActions())
  {
    menu.Append(ID_CUSTOM_ACTIONS, L"Custom &Actions", L"Launch custom actions");
    menu.AppendSeparator();
  }
  wxMenu* pAdvanced = new wxMenu;
  menu.AppendBitmap(pAdvanced, ID_MERGE_FORCED, L"Merge Change To (Forced)",
                    L"Force the change to be merged to the selected stream", static_cast<ETBImageId>(38));
  menu.Append(new wxMenuItem(&menu, wxID_ANY, L"Advanced", wxEmptyString, wxITEM_NORMAL, pAdvanced));
  menu.AppendSeparator();
}

} // namespace VWX
} // namespace KOLVEX

#include "VWXMergePathsNode.h"

#include "VROMergePathEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VWXCommonMenu.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_MERGE_RULES = static_cast<EImageId>(19);
const EImageId IMG_MERGE_RULES_TREE = static_cast<EImageId>(20);
const wchar_t* const HEADERS[] = {L"Source Stream", L"Destination Stream", L"Auto Merge", L"Pending Changes"};
const int N_COLUMNS = sizeof(HEADERS) / sizeof(HEADERS[0]);

} // namespace

CMergePathsNode::CMergePathsNode(CReposNodeFactory* pFactory)
  : CMergeRulesListNode(NODE_TYPE_MERGE_PATHS, pFactory, IMG_MERGE_RULES, IMG_MERGE_RULES_TREE,
                        VCM::CString(L"Merge Rules"))
{
}

CReposNodeFactory* CMergePathsNode::GetReposFactory() const
{
  return static_cast<CReposNodeFactory*>(GetNodeFactory());
}

// The option is read each time: every repository's rules follow it.
VRW::TObjectInvokeRef<VRO::CMergePathEnum> CMergePathsNode::GetRules(VRO::CReposView& view) const
{
  const bool bAvailableOnly = !VRO::COptionsConfig().ShowUnavailableMergePaths();
  return view.GetMergePathEnum(0, 0, bAvailableOnly);
}

void CMergePathsNode::GetPresets(unsigned int& nSrcStreamID, unsigned int& nDstStreamID) const
{
  nSrcStreamID = 0;
  nDstStreamID = 0;
}

int CMergePathsNode::GetListColCount() const
{
  return N_COLUMNS;
}

VCM::CString CMergePathsNode::GetListColHeader(int nColumn) const
{
  return nColumn >= 0 && nColumn < N_COLUMNS ? VCM::CString(HEADERS[nColumn]) : VCM::CString();
}

void CMergePathsNode::PopulateTreeMenu(CCommonMenu& menu)
{
  wxMenuItem* pItem = menu.AppendCheckItem(ID_SHOW_AVAILABLE_ONLY, L"Only &Show Available Merge Rules",
                                           L"Show/hide merge paths for streams without read permission");
  pItem->Check(!VRO::COptionsConfig().ShowUnavailableMergePaths());
  menu.AppendSeparator();
  CMergeRulesListNode::PopulateTreeMenu(menu);
}

bool CMergePathsNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return nCommand == ID_SHOW_AVAILABLE_ONLY || CMergeRulesListNode::OnTreeUpdateUI(nCommand);
}

bool CMergePathsNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand != ID_SHOW_AVAILABLE_ONLY)
    return CMergeRulesListNode::OnTreeCmd(nCommand, perspective);
  VRO::COptionsConfig options;
  options.SetShowUnavailableMergePaths(!options.ShowUnavailableMergePaths());
  Refresh(-1, true, false);
  return true;
}

} // namespace VWX
} // namespace KOLVEX

// The Properties command of a selection of workspace files.

#include "VWXMappingNodeFactory.h"

#include "TDBDatabaseError.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXFilePropSheet.h"
#include "VWXMainFrame.h"
#include "VWXMappingFileNode.h"
#include "VWXWarningBox.h"

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t DATABASE_ERROR[] = L"Failed to update File Type.\nAn unexpected database error occurred.";
const wchar_t COMMIT_ERROR[] = L"Failed to update File Type.\nAn unexpected database error occurred during commit.";

// The controlled file node a selected node stands for, or null.
CMappingFileNode* FileOf(const CNodePtr& node)
{
  if (node.GetType() == NODE_TYPE_MAPPING_FILE)
    return dynamic_cast<CMappingFileNode*>(static_cast<CNode*>(node));
  if (node.GetType() != NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM)
    return nullptr;
  CCurrentChangesetFileItemNode* pItem = dynamic_cast<CCurrentChangesetFileItemNode*>(static_cast<CNode*>(node));
  const CNodePtr link = pItem != nullptr ? pItem->GetLinkNode() : CNodePtr();
  return link.GetType() == NODE_TYPE_MAPPING_FILE ? dynamic_cast<CMappingFileNode*>(static_cast<CNode*>(link)) : nullptr;
}

} // namespace

void CMappingNodeFactory::OnEditProperties(const VCM::CArray<CNodePtr>& aNodes)
{
  VCM::CArray<CMappingFileNode*> aFiles;
  for (int i = 0; i < aNodes.GetCount(); ++i)
    if (CMappingFileNode* pFile = FileOf(aNodes[i]))
      aFiles.Add(pFile);
  if (aFiles.GetCount() == 0)
    return;
  if (aFiles.GetCount() == 1)
  {
    aFiles[0]->OnEditProperties();
    return;
  }
  VCM::CString strPathText;
  strPathText.DoFormatUnicode(L"%s, ...", aFiles[0]->GetPath().GeneratePath().wc_str());
  VCM::CString strType = aFiles[0]->GetFile().strMIMEType;
  for (int i = 1; i < aFiles.GetCount(); ++i)
    if (aFiles[i]->GetFile().strMIMEType != strType)
      strType.clear();
  CFilePropSheet sheet(GetMainFrameWindow(), m_tWorkspace, strPathText, strType);
  if (sheet.RunPropertySheet() != wxID_OK)
    return;
  const VCM::CString strChosen = sheet.GetMIMEType();
  // Files of different types propose none: OK without a choice leaves each
  // its own rather than taking every type away.
  if (strChosen.empty())
    return;
  VCM::CArray<CNodePtr> aRenewed;
  try
  {
    VRW::CWorkspacePtr workspace(m_tWorkspace);
    VRW::TObjectInvokeRef<VRW::CChangeProxy> change =
      workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
    if (!change.IsOk())
    {
      ShowWarningBox(DATABASE_ERROR);
      return;
    }
    for (int i = 0; i < aFiles.GetCount(); ++i)
    {
      VCM::CFilePath path(aFiles[i]->GetPath());
      // A refused change ends it all before the commit: no file changes
      // type unless every one can.
      if (change->UpdateFileFileType(aFiles[i]->GetFile().nID, path, strChosen, VCM::CString()) != VRW::frSuccess)
      {
        ShowWarningBox(DATABASE_ERROR);
        return;
      }
      aRenewed.Add(CNodePtr(aFiles[i]));
    }
    if (change->Commit(false))
    {
      ShowWarningBox(COMMIT_ERROR);
      return;
    }
  }
  catch (const TDB::EDatabaseError&)
  {
    ShowWarningBox(DATABASE_ERROR);
    return;
  }
  RefreshParentNodes(aRenewed);
}

} // namespace VWX
} // namespace KOLVEX

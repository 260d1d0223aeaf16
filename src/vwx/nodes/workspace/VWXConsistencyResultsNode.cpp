/*
 * Turns the paths of a check into checkable rows and gives the checked ones back as paths and
 * types. SetResults detects types where they are shown, builds the rows with MakeRows and
 * exchanges them through InstallRows; DoRefresh then offers them as children. Each row has one
 * owner at a time: a TRows record, then the node's arrays, then m_tRetired.
 */
#include "VWXConsistencyResultsNode.h"

#include "VROOptionsConfig.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXConsistencyResultFileNode.h"
#include "VWXConsistencyResultFolderNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_RESULTS = static_cast<EImageId>(57);

struct TKindImages
{
  int nFile;
  int nFolder;
};

// Both missing kinds share one pair of images, and a kind not listed takes the default pair, as
// KIND_NEW does: kind 2 gives 14 for a file and 21 for a folder.
TKindImages ImagesOf(int nKind)
{
  switch (nKind)
  {
  case CConsistencyResultsNode::KIND_RECORDED:
    return {16, 20};
  case CConsistencyResultsNode::KIND_MISSING_FILE:
  case CConsistencyResultsNode::KIND_MISSING_FOLDER:
    return {15, 22};
  default:
    return {14, 21};
  }
}

} // namespace

CConsistencyResultsNode::CConsistencyResultsNode(const VRW::TObjectRef<VRW::CWorkspace>& workspace, bool bShowFileTypes)
  : CNode(NODE_TYPE_CONSISTENCY_RESULTS, nullptr, IMG_RESULTS, IMG_RESULTS, L"Results",
          STYLE_TREE_LEAF | STYLE_CAN_OPEN),
    m_tWorkspace(workspace),
    m_bShowFileTypes(bShowFileTypes)
{
  m_nListSortCol = 0;
  m_bReverseOrder = false;
  m_bMultiSelect = true;
  SetListColWidth(0, -1);
}

CConsistencyResultsNode::~CConsistencyResultsNode()
{
  // The rows are only moved here; m_tRetired is destroyed after this body and deletes them. After
  // DoDelete the arrays are already empty, so nothing is added.
  RetireRows();
}

EImageId CConsistencyResultsNode::FileImage(int nKind)
{
  return static_cast<EImageId>(ImagesOf(nKind).nFile);
}

EImageId CConsistencyResultsNode::FolderImage(int nKind)
{
  return static_cast<EImageId>(ImagesOf(nKind).nFolder);
}

int CConsistencyResultsNode::GetListColCount() const
{
  // The file type column is the last one, so leaving it out does not shift the path from column 0.
  return m_bShowFileTypes ? 2 : 1;
}

VCM::CString CConsistencyResultsNode::GetListColHeader(int nColumn) const
{
  if (nColumn == N_COL_PATH)
    return L"Path";
  if (nColumn == N_COL_FILETYPE)
    return L"File Type";
  return VCM::CString();
}

void CConsistencyResultsNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  for (int i = 0; i < m_aFiles.GetCount(); ++i)
    aChildren.Add(static_cast<CNodePtr>(m_aFiles[i]));
  for (int i = 0; i < m_aFolders.GetCount(); ++i)
    aChildren.Add(static_cast<CNodePtr>(m_aFolders[i]));
}

// Passes ownership of the current rows to m_tRetired. The arrays must be emptied afterwards, or a
// second call would retire the same pointers again and they would be deleted twice.
void CConsistencyResultsNode::RetireRows()
{
  for (int i = 0; i < m_aFiles.GetCount(); ++i)
    m_tRetired.Retire(static_cast<CConsistencyResultFileNode*>(m_aFiles[i]));
  for (int i = 0; i < m_aFolders.GetCount(); ++i)
    m_tRetired.Retire(static_cast<CConsistencyResultFolderNode*>(m_aFolders[i]));
  m_aFiles.RemoveAll(false);
  m_aFolders.RemoveAll(false);
}

void CConsistencyResultsNode::DoDelete()
{
  // The current rows join the retired ones first, so that ReleaseWith covers both. It also unlinks
  // the children, which must be done before the base class deletes the node.
  RetireRows();
  m_tRetired.ReleaseWith(*this);
  CNode::DoDelete();
}

void CConsistencyResultsNode::DetectFileTypes(const VRW::TObjectRef<VRW::CWorkspace>& workspace,
                                              const VCM::CArray<VCM::CFilePath>& aFiles, bool bReadWhole,
                                              int nTolerance, VCM::CArray<VCM::CString>& aTypes)
{
  // Cleared before the checks, so a null workspace or database leaves an empty array and not the
  // types of an earlier call.
  aTypes.RemoveAll(false);
  VRW::CWorkspace* pWorkspace = workspace.GetObject();
  VRW::CWSDatabase* pDB = pWorkspace != nullptr ? pWorkspace->GetDB() : nullptr;
  if (pDB == nullptr)
    return;
  aTypes.Reserve(aFiles.GetCount());
  // One entry is added for every file, so that type i belongs to file i; MakeRows pairs them by
  // index. The paths are relative to the workspace and need MakeExternalPath before the file can
  // be read.
  for (int i = 0; i < aFiles.GetCount(); ++i)
    aTypes.Add(pDB->GetMIMETypeOfFile(pWorkspace->MakeExternalPath(aFiles[i]), bReadWhole, nTolerance));
}

void CConsistencyResultsNode::SetResults(const VCM::CArray<VCM::CFilePath>& aFiles,
                                         const VCM::CArray<VCM::CFilePath>& aFolders, int nKind)
{
  VCM::CArray<VCM::CString> aTypes;
  if (m_bShowFileTypes)
  {
    // The user's choice for files being added, read once for all rows.
    const VRO::COptionsConfig options;
    DetectFileTypes(m_tWorkspace, aFiles, options.ReadEntireFileOnAdd(), options.FileAddBinaryTolerance(), aTypes);
  }
  // Without shown types aTypes is still empty here, and MakeRows gives each row a blank type.
  SetResults(aFiles, aTypes, aFolders, nKind);
}

void CConsistencyResultsNode::SetResults(const VCM::CArray<VCM::CFilePath>& aFiles,
                                         const VCM::CArray<VCM::CString>& aTypes,
                                         const VCM::CArray<VCM::CFilePath>& aFolders, int nKind)
{
  TRows rows;
  // The new rows are complete before the old ones are touched. If building them throws, the record
  // deletes what it holds and the node keeps its rows.
  MakeRows(aFiles, aTypes, aFolders, nKind, m_bShowFileTypes, rows);
  InstallRows(rows);
}

// Deletes only rows that were not taken: InstallRows leaves both arrays empty, so the node's rows
// are not affected.
CConsistencyResultsNode::TRows::~TRows()
{
  for (int i = 0; i < aFiles.GetCount(); ++i)
    delete static_cast<CConsistencyResultFileNode*>(aFiles[i]);
  for (int i = 0; i < aFolders.GetCount(); ++i)
    delete static_cast<CConsistencyResultFolderNode*>(aFolders[i]);
}

void CConsistencyResultsNode::MakeRows(const VCM::CArray<VCM::CFilePath>& aFiles,
                                       const VCM::CArray<VCM::CString>& aTypes,
                                       const VCM::CArray<VCM::CFilePath>& aFolders, int nKind, bool bShowFileTypes,
                                       TRows& rows)
{
  const EImageId nFileImage = FileImage(nKind);
  // Rows are appended to what the record already holds: with 3 rows there and 5 files given, room
  // is made for 8.
  rows.aFiles.Reserve(rows.aFiles.GetCount() + aFiles.GetCount());
  for (int i = 0; i < aFiles.GetCount(); ++i)
  {
    // Types are kept only where the node shows them.
    const VCM::CString strType = bShowFileTypes && i < aTypes.GetCount() ? aTypes[i] : VCM::CString();
    rows.aFiles.Add(CConsistencyResultFileNodePtr(new CConsistencyResultFileNode(aFiles[i], nFileImage, strType)));
  }
  const EImageId nFolderImage = FolderImage(nKind);
  rows.aFolders.Reserve(rows.aFolders.GetCount() + aFolders.GetCount());
  for (int i = 0; i < aFolders.GetCount(); ++i)
    rows.aFolders.Add(CConsistencyResultFolderNodePtr(new CConsistencyResultFolderNode(aFolders[i], nFolderImage)));
}

void CConsistencyResultsNode::InstallRows(TRows& rows)
{
  // Must come before the swaps. It empties the node's arrays, so the record receives empty ones;
  // otherwise the old rows would be deleted with the record while a list might still hold them.
  RetireRows();
  m_aFiles.Swap(rows.aFiles);
  m_aFolders.Swap(rows.aFolders);
}

void CConsistencyResultsNode::SetResults(const VCM::CArray<VCM::CFilePath>& aFiles, int nKind)
{
  SetResults(aFiles, VCM::CArray<VCM::CFilePath>(), nKind);
}

void CConsistencyResultsNode::GetSelectedFiles(VCM::CArray<VCM::CFilePath>& aFiles) const
{
  aFiles.RemoveAll(false);
  aFiles.Reserve(m_aFiles.GetCount());
  for (int i = 0; i < m_aFiles.GetCount(); ++i)
    if (m_aFiles[i]->IsChecked())
      aFiles.Add(m_aFiles[i]->GetPath());
}

// Uses the same loop and test as GetSelectedFiles, so entry i of both results is the same row as
// long as no check changes between the two calls.
void CConsistencyResultsNode::GetSelectedFileTypes(VCM::CArray<VCM::CString>& aTypes) const
{
  aTypes.RemoveAll(false);
  for (int i = 0; i < m_aFiles.GetCount(); ++i)
    if (m_aFiles[i]->IsChecked())
      aTypes.Add(m_aFiles[i]->GetFileType());
}

void CConsistencyResultsNode::GetSelectedFolders(VCM::CArray<VCM::CFilePath>& aFolders) const
{
  aFolders.RemoveAll(false);
  for (int i = 0; i < m_aFolders.GetCount(); ++i)
    if (m_aFolders[i]->IsChecked())
      aFolders.Add(m_aFolders[i]->GetPath());
}

bool CConsistencyResultsNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& /*aNodes*/)
{
  return nCommand == CMD_PROPERTIES;
}

bool CConsistencyResultsNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                                             CPerspectivePtr perspective)
{
  if (nCommand != CMD_PROPERTIES)
    return CNode::OnListMultiCmd(nCommand, aNodes, perspective);
  // Rows that are not file rows are passed over there. The command counts as handled even if no
  // file row was selected or the sheet was cancelled.
  ChangeFileTypes(aNodes);
  return true;
}

} // namespace VWX
} // namespace KOLVEX

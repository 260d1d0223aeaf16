/*
 * Shows a node tree cut down to the kinds its flags allow and turns the selected node into a
 * picker's answers. DisplayNodeType is the filter; both child walks apply it through SkipHidden,
 * and SelectFolderPath uses those walks too. Answers start from GetSelectedNode and go through
 * StreamOf to reach the stream of a file or folder, whose factory holds the stream record. In
 * solution mode GetSelection first has FindSolution replace a selected stream by its one solution
 * file. Initialise fills the tree, so it comes before the questions.
 */
#include "VWXStreamSelectionTree.h"

#include "KVXBaseException.h"
#include "VWXApplication.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t NO_STREAM[] = L"You must select a stream for this operation";
const wchar_t TWO_SOLUTIONS[] = L"Please Select which Solution you want from this stream";
const wchar_t NO_SOLUTION[] = L"Please Select a Visual Studio Solution";
const wchar_t SOLUTION_SUFFIX[] = L".sln";
// Must stay the character count of SOLUTION_SUFFIX, without the terminator.
const size_t SOLUTION_SUFFIX_LENGTH = 4;

long TreeStyle(uint32_t nFlags)
{
  long nStyle = wxBORDER_SIMPLE | wxTR_HAS_BUTTONS;
  // With the root hidden its children become the top level, and wxTR_LINES_AT_ROOT gives them the
  // connecting lines they would otherwise lack.
  if ((nFlags & CStreamSelectionInterface::SHOW_ROOT) == 0)
    nStyle |= wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT;
  return nStyle;
}

void Warn(const wchar_t* pszText)
{
  wxGetApp().DisplayMessage(pszText, wxOK | wxICON_EXCLAMATION | wxCENTRE, nullptr, VCM::CString(), VCM::CString());
}

// The node behind a handle whose type the caller checked.
template <class TNode>
TNode* As(CNodePtr node)
{
  // The inner cast takes the plain pointer out of the handle, the outer one goes down to TNode
  // with no run-time check. A wrong node type here is undefined behaviour, so test GetType first.
  return static_cast<TNode*>(static_cast<CNode*>(node));
}

// The stream node a stream, folder or file node belongs to; null for any
// other node.
CStreamNode* StreamOf(CNode* pNode)
{
  if (pNode == nullptr)
    return nullptr;
  switch (pNode->GetType())
  {
  case NODE_TYPE_STREAM:
    return static_cast<CStreamNode*>(pNode);
  case NODE_TYPE_STREAM_FILE:
  case NODE_TYPE_STREAM_FOLDER:
  {
    // A file or folder node does not name its stream itself; the factory that serves it does. The
    // cast relies on the node type just matched.
    CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(pNode->GetNodeFactory());
    return pFactory != nullptr ? static_cast<CStreamNode*>(pFactory->GetStreamNode()) : nullptr;
  }
  default:
    return nullptr;
  }
}

// A stream that can be worked in: a stream node that is no stream folder.
bool IsWorkStream(CNode* pNode)
{
  return pNode != nullptr && pNode->GetType() == NODE_TYPE_STREAM && !static_cast<CStreamNode*>(pNode)->IsFolder();
}

} // namespace

CStreamSelectionTree::CStreamSelectionTree(wxWindow* pParent, CPerspectivePtr perspective, CNodePtr root,
                                           CReposNodeFactory* pFactory, uint32_t nFlags)
  : CTreeView(pParent, perspective, root, TreeStyle(nFlags)), CStreamSelectionInterface(pFactory, nFlags)
{
  SetInputLock((nFlags & INPUT_LOCKED) != 0);
}

bool CStreamSelectionTree::IsSolutionName(const VCM::CString& strName)
{
  // "App.sln" has 7 characters and passes; a bare ".sln" has 4 and fails the length test.
  return strName.length() > SOLUTION_SUFFIX_LENGTH && strName.EndsWith(SOLUTION_SUFFIX);
}

bool CStreamSelectionTree::DisplayNodeType(CNodePtr node)
{
  switch (node.GetType())
  {
  case NODE_TYPE_STREAMS:
    return true;
  case NODE_TYPE_STREAM:
    // Stream folders are shown whatever the flags, since the streams grouped under them could not
    // be reached otherwise. Plain streams need SELECT_STREAMS.
    return As<CStreamNode>(node)->IsFolder() || (GetFlags() & SELECT_STREAMS) != 0;
  case NODE_TYPE_STREAM_FILE:
    return (GetFlags() & SOLUTIONS) != 0 && IsSolutionName(As<CStreamFileNode>(node)->GetRecord().strName);
  case NODE_TYPE_STREAM_FOLDER:
    return (GetFlags() & SELECT_FOLDERS) != 0;
  default:
    return false;
  }
}

// Solution mode takes the node's whole child list, for the tree's own walk
// leaves a stream's files out.
bool CStreamSelectionTree::GetFirstChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor)
{
  const bool bFound = (GetFlags() & SOLUTIONS) != 0 ? node->GetFirstChildItem(child, nCursor)
                                                    : CTreeView::GetFirstChildItem(node, child, nCursor);
  return SkipHidden(bFound, node, child, nCursor);
}

bool CStreamSelectionTree::GetNextChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor)
{
  const bool bFound = (GetFlags() & SOLUTIONS) != 0 ? node->GetNextChildItem(child, nCursor)
                                                    : CTreeView::GetNextChildItem(node, child, nCursor);
  return SkipHidden(bFound, node, child, nCursor);
}

bool CStreamSelectionTree::SkipHidden(bool bFound, CNodePtr node, CNodePtr& child, unsigned int& nCursor)
{
  // The walk is continued by the same source that began it, the node's own list or the base
  // tree's, because nCursor is that source's position. Changing the choice here means changing it
  // in both callers. For hidden, hidden, shown the loop advances twice and returns the third
  // child; when the list runs out it returns false.
  const bool bSolutions = (GetFlags() & SOLUTIONS) != 0;
  while (bFound && !DisplayNodeType(child))
    bFound = bSolutions ? node->GetNextChildItem(child, nCursor) : CTreeView::GetNextChildItem(node, child, nCursor);
  return bFound;
}

bool CStreamSelectionTree::Initialise()
{
  Populate();
  CNodePtr root = GetNode();
  // A tree without a root counts as initialised: it is empty, not failed.
  if (!root)
    return true;
  CNodePtr first;
  unsigned int nCursor = 0;
  if (root->GetFirstChildItem(first, nCursor))
  {
    ExpandNode(first);
    SelectNode(first);
  }
  return true;
}

unsigned int CStreamSelectionTree::GetSelectedStreamID()
{
  CStreamNode* pStream = StreamOf(GetSelectedNode());
  CStreamNodeFactory* pFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  // Files and folders answer the ID of the stream they belong to; 0 stands for no stream.
  return pFactory != nullptr ? pFactory->GetStream().nID : 0;
}

bool CStreamSelectionTree::GetSelectedStream(unsigned int& nStreamID, unsigned int& /*nItemID*/,
                                             unsigned int& nFolderID, VCM::CFilePath& folder)
{
  CNodePtr node = GetSelectedNode();
  const TNodeType nType = node.GetType();
  CStreamNode* pStream = StreamOf(node);
  // StreamOf also yields a node for a stream folder, so the IsWorkStream test is what refuses one.
  // The checks finish before the first output is written, and nItemID is not written at all, so
  // callers must set it beforehand.
  const bool bAccepted = nType == NODE_TYPE_STREAM_FILE || nType == NODE_TYPE_STREAM_FOLDER || IsWorkStream(node);
  if (!bAccepted || pStream == nullptr || pStream->GetStreamFactory() == nullptr)
  {
    Warn(NO_STREAM);
    return false;
  }
  nStreamID = pStream->GetStreamFactory()->GetStream().nID;
  if (nType == NODE_TYPE_STREAM_FOLDER)
  {
    CStreamFolderNode* pFolder = As<CStreamFolderNode>(node);
    nFolderID = pFolder->GetRecord().nID;
    folder = pFolder->GetPath();
    return true;
  }
  // A selected file counts as its stream as a whole: the directory it lies in is not reported.
  nFolderID = 0;
  folder = VCM::CFilePath();
  return true;
}

VCM::CString CStreamSelectionTree::GetSelectedDisplayName()
{
  VCM::CString strName;
  try
  {
    CNodePtr node = GetSelectedNode();
    if (node.GetType() == NODE_TYPE_STREAM)
    {
      CStreamNodeFactory* pFactory = As<CStreamNode>(node)->GetStreamFactory();
      if (pFactory != nullptr)
        strName = pFactory->GetStream().strName;
    }
    else if (node.GetType() == NODE_TYPE_STREAM_FOLDER)
      strName = As<CStreamFolderNode>(node)->GetRecord().strName;
  }
  catch (const EBaseException&)
  {
    // A name the core cannot read is no name: the caller shows none.
  }
  return strName;
}

bool CStreamSelectionTree::GetSelection(VCM::CFilePath& recommended, VCM::CString& strName, VCM::CFilePath& folder,
                                        bool bReport, VCM::CString& strSolution, bool bIgnoreSolution)
{
  CNodePtr node = GetSelectedNode();
  if ((GetFlags() & SOLUTIONS) != 0 && !bIgnoreSolution)
  {
    // From here on the solution file stands in for the selection, so GetNormalSelection reports
    // its directory and name. FindSolution has already given the message if bReport asked for one.
    node = FindSolution(node, bReport);
    if (!node)
      return false;
  }
  return GetNormalSelection(node, recommended, strName, folder, bReport, strSolution);
}

CNodePtr CStreamSelectionTree::FindSolution(CNodePtr selected, bool bReport)
{
  // The name is not tested again, since DisplayNodeType lets only solution files into the tree.
  if (selected.GetType() == NODE_TYPE_STREAM_FILE)
    return selected;
  CNodePtr solution;
  if (selected.GetType() == NODE_TYPE_STREAM)
  {
    CNodePtr child;
    unsigned int nCursor = 0;
    // Asks the node itself, not the filtered walk, and looks only at the stream's direct children:
    // a solution inside one of its folders is not found and has to be selected by hand.
    for (bool bMore = selected->GetFirstChildItem(child, nCursor); bMore;
         bMore = selected->GetNextChildItem(child, nCursor))
    {
      if (child.GetType() != NODE_TYPE_STREAM_FILE || !IsSolutionName(As<CStreamFileNode>(child)->GetRecord().strName))
        continue;
      // A second match ends the search, for the choice between two is the user's. Without bReport
      // the empty result looks the same as finding none.
      if (solution)
      {
        if (bReport)
          Warn(TWO_SOLUTIONS);
        return CNodePtr();
      }
      solution = child;
    }
  }
  if (!solution && bReport)
    Warn(NO_SOLUTION);
  return solution;
}

bool CStreamSelectionTree::GetNormalSelection(CNodePtr node, VCM::CFilePath& recommended, VCM::CString& strName,
                                              VCM::CFilePath& folder, bool bReport, VCM::CString& strSolution)
{
  // The outputs count only when true is returned: folder and strSolution can be changed before the
  // stream's factory is checked. strSolution is written for a file node alone.
  const TNodeType nType = node.GetType();
  CStreamNode* pStream = nullptr;
  if (nType == NODE_TYPE_STREAM_FILE)
  {
    pStream = StreamOf(node);
    const VCM::CFilePath& file = As<CStreamFileNode>(node)->GetPath();
    const int nCount = file.GetSegmentCount();
    // The last segment is the file name and the rest its directory: src/app/App.sln has 3
    // segments, giving "App.sln" and the folder src/app. An empty path gives an empty name and
    // folder, as n + 1 < 0 + 1 never holds for n = 0 when nCount is 0.
    strSolution = nCount > 0 ? file.GetSegment(nCount - 1) : VCM::CString();
    folder = VCM::CFilePath();
    for (int n = 0; n + 1 < nCount; ++n)
      folder.Add(file.GetSegment(n));
  }
  else if (nType == NODE_TYPE_STREAM_FOLDER)
  {
    pStream = StreamOf(node);
    folder = As<CStreamFolderNode>(node)->GetPath();
  }
  else if (IsWorkStream(node))
  {
    pStream = As<CStreamNode>(node);
    folder = VCM::CFilePath();
  }
  CStreamNodeFactory* pFactory = pStream != nullptr ? pStream->GetStreamFactory() : nullptr;
  if (pFactory == nullptr)
  {
    if (bReport)
      Warn(NO_STREAM);
    return false;
  }
  // The picker's own factory comes first; the stream's is the fallback for a picker built without
  // one.
  CReposNodeFactory* pRepos = GetFactory() != nullptr ? GetFactory() : pFactory->GetReposFactory();
  recommended = pFactory->GetStream().GetRecommendedPath(pRepos != nullptr ? pRepos->GetReposView() : nullptr);
  strName = pFactory->GetStream().strName;
  return true;
}

void CStreamSelectionTree::OpenWindow(CNodePtr node, TWndLaunchMode nMode)
{
  if (GetOwnerPerspective())
    CTreeView::OpenWindow(node, nMode);
}

bool CStreamSelectionTree::RefreshSelectedNode(int nDepth)
{
  CNodePtr node = GetSelectedNode();
  if (!node)
    return false;
  node->Refresh(nDepth, true, true);
  return true;
}

// Bounded by the path's items and each level's children: a server that
// lists a folder inside itself cannot keep the walk going.
bool CStreamSelectionTree::SelectFolderPath(CNodePtr& node, const VCM::CFilePath& path)
{
  wxTreeItemId item = FindItem(node);
  if (!item.IsOk())
    return false;
  // Opening a level comes before searching it, so that its children have tree items for FindItem
  // to find. An empty path opens the starting node and succeeds.
  DoItemExpanding(node, item);
  for (int nSegment = 0; nSegment < path.GetSegmentCount(); ++nSegment)
  {
    const VCM::CString& strWanted = path.GetSegment(nSegment);
    CNodePtr child;
    unsigned int nCursor = 0;
    // This is the filtered walk, so a folder hidden by DisplayNodeType ends the descent as a
    // missing one does.
    bool bMore = GetFirstChildItem(node, child, nCursor);
    while (bMore && child->GetTitle() != strWanted)
      bMore = GetNextChildItem(node, child, nCursor);
    if (!bMore)
      return false;
    item = FindItem(child);
    if (!item.IsOk())
      return false;
    // Moves the caller's node only once the child has an item. For src/app with no app shown,
    // false comes back with node at src.
    node = child;
    DoItemExpanding(node, item);
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX

// What every node does with the commands it is offered: copy, cut and
// paste through the main frame's copy buffer, the same for a selection of
// several rows, and the export of its list as comma-separated values.

#include "VWXNode.h"

#include "KVXBaseException.h"
#include "VFHFileWriteStream.h"
#include "VWXCommandIDs.h"
#include "VWXMainFrame.h"
#include "VWXSavableListCtrl.h"

#include <wx/filefn.h>

namespace KOLVEX {
namespace VWX {

// Copy and cut need the frame's copy buffer: without a frame they are not
// handled.
bool CNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr)
{
  if (nCommand == CMD_PASTE)
  {
    DoEditPaste();
    return true;
  }
  if (nCommand != CMD_COPY && nCommand != CMD_CUT)
    return false;
  CFrameBase* pFrame = GetMainFrameBase();
  if (pFrame == nullptr)
    return false;
  VCM::CArray<CNodePtr> aNodes(1);
  aNodes.Add(CNodePtr(this));
  pFrame->SetCopyNodes(aNodes, nCommand == CMD_CUT);
  return true;
}

bool CNode::OnTreeUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
    case CMD_COPY:
      return CanCopy();
    case CMD_CUT:
      return CanCut();
    case CMD_PASTE:
    {
      CFrameBase* pFrame = GetMainFrameBase();
      return CanPaste() && pFrame != nullptr && pFrame->HaveCopiedItems();
    }
    case CMD_SAVE_LIST_AS:
      return true;
    default:
      return false;
  }
}

void CNode::DoEditPaste() {}

bool CNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes)
{
  if (nCommand == CMD_PASTE)
    return false;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    const CNodePtr& node = aNodes[i];
    bool bEnabled = false;
    if (nCommand == CMD_CUT)
      bEnabled = node && node->CanCut();
    else if (nCommand == CMD_COPY)
      bEnabled = node && node->CanCopy();
    else
      bEnabled = node && node->OnListUpdateUI(nCommand);
    if (!bEnabled)
      return false;
  }
  return true;
}

// Every node is asked, even after one that did not handle the command; an
// empty handle handles nothing.
bool CNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes, CPerspectivePtr perspective)
{
  if (nCommand == CMD_PASTE)
    return false;
  if (nCommand == CMD_COPY || nCommand == CMD_CUT)
  {
    CFrameBase* pFrame = GetMainFrameBase();
    if (pFrame == nullptr)
      return false;
    pFrame->SetCopyNodes(aNodes, nCommand == CMD_CUT);
    SetDirty(true);
    return true;
  }
  bool bAllHandled = true;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    const CNodePtr node = aNodes[i];
    const bool bHandled = node && node->OnListCmd(nCommand, perspective);
    bAllHandled = bAllHandled && bHandled;
  }
  return bAllHandled;
}

void CNode::PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes)
{
  if (aNodes.GetCount() > 0 && aNodes[0])
    aNodes[0]->PopulateListMenu(menu);
}

// Cells are quoted the way every list export of the client quotes them, so
// a quote or comma inside a cell reads back as it was. The stream's mode 5
// ends each line with CR LF, as comma-separated files do.
bool CNode::OutputListAsCSV(const VCM::CString& strPath)
{
  if (wxFileExists(strPath))
    wxRemoveFile(strPath);
  VFH::CFileWriteStream tStream;
  if (!tStream.Open(strPath, VFH::CFileWriteStream::OPEN_TEXT_CRLF, 0))
  {
    tStream.Close();
    return false;
  }
  try
  {
    tStream.SetEncoding(VFH::encWide, VFH::encUTF8);
    const int nColumns = GetListColCount();
    CNodePtr child;
    unsigned int nCursor = 0;
    for (bool bMore = GetFirstListChildItem(child, nCursor); bMore; bMore = GetNextListChildItem(child, nCursor))
    {
      VCM::CString strLine;
      for (int nColumn = 0; nColumn < nColumns; ++nColumn)
      {
        if (nColumn > 0)
          strLine += L',';
        CSavableListCtrl::AppendQuotedCell(strLine, GetChildListColTxt(child, nColumn));
      }
      tStream.WriteLine(strLine.wc_str(), strLine.length(), true);
    }
    tStream.Close();
  }
  catch (...)
  {
    tStream.Discard();
    throw;
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX

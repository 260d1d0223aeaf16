#include "VWXStreamNode.h"

#include "VWXCommonMenu.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

enum : unsigned int
{
  CMD_MOVE_RENAME = 20139
};

} // namespace

void CStreamNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendSeparator();
  menu.Append(CMD_MOVE_RENAME, L"&Move/Rename",
              L"Move the stream/folder to amother existing steam folder or Rename the stream/folder");
  menu.AppendSeparator();
}

// Move/Rename is offered whatever the state: the dialog's OK does nothing
// while the repository is offline, and the server decides the rest.
bool CStreamNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return nCommand == CMD_MOVE_RENAME || CNode::OnTreeUpdateUI(nCommand);
}

bool CStreamNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand != CMD_MOVE_RENAME)
    return CNode::OnTreeCmd(nCommand, perspective);
  MoveStream();
  return true;
}

void CStreamNode::MoveStream()
{
  if (m_pReposFactory == nullptr || m_pStreamFactory == nullptr)
    return;
  if (!m_pReposFactory->MoveStream(m_pStreamFactory->GetStream()))
    return;
  if (CStreamsNode* pStreams = static_cast<CStreamsNode*>(m_pReposFactory->GetStreamsNode()))
    pStreams->Refresh(-1, true, true);
  SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX

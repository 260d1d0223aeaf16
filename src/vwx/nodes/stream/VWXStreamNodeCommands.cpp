#include "VWXStreamNode.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXCommonMenu.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

enum : unsigned int
{
  CMD_MOVE_RENAME = 20139,
  CMD_PROPERTIES = 20164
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
  switch (nCommand)
  {
  case CMD_MOVE_RENAME: return true;
  case CMD_PROPERTIES: return m_pReposFactory != nullptr;
  default: return CNode::OnTreeUpdateUI(nCommand);
  }
}

bool CStreamNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case CMD_MOVE_RENAME: MoveStream(); return true;
  case CMD_PROPERTIES: OnEditProperties(); return true;
  default: return CNode::OnTreeCmd(nCommand, perspective);
  }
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

void CStreamNode::OnEditProperties()
{
  if (m_pReposFactory == nullptr || !m_pReposFactory->EditStreamProperties(m_pStreamFactory->GetStream()))
    return;
  VRO::CReposViewProxy* pProxy = m_pReposFactory->GetReposView();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr)
  {
    // The sheet wrote; the list is read again for what the server keeps.
    pStreams->Reset();
    VRO::TStream stream;
    if (pStreams->GetByID(m_pStreamFactory->GetStream().nID, stream))
      m_pStreamFactory->UpdateStream(stream);
  }
  m_pStreamFactory->ResetCustomActions();
  SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX

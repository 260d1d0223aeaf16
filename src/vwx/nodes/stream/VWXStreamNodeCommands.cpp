#include "VWXStreamNode.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

enum : unsigned int
{
  CMD_PROPERTIES = 20164
};

} // namespace

bool CStreamNode::OnTreeUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case CMD_PROPERTIES: return m_pReposFactory != nullptr;
  default: return CNode::OnTreeUpdateUI(nCommand);
  }
}

bool CStreamNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case CMD_PROPERTIES: OnEditProperties(); return true;
  default: return CNode::OnTreeCmd(nCommand, perspective);
  }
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

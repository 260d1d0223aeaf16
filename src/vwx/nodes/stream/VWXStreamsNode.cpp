#include "VWXStreamsNode.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXCommonMenu.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_STREAMS = static_cast<EImageId>(30);

enum : unsigned int
{
  CMD_CREATE_STREAM = 20120,
  CMD_CREATE_STREAM_FOLDER = 20121,
  CMD_SHOW_HIERARCHY = 20212
};

} // namespace

CStreamsNode::CStreamsNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_STREAMS, pFactory, IMG_STREAMS, IMG_STREAMS, VCM::CString(L"Streams"), STYLE_CAN_OPEN),
    m_pReposFactory(pFactory)
{
}

int CStreamsNode::GetListColCount() const
{
  return 2;
}

VCM::CString CStreamsNode::GetListColHeader(int nColumn) const
{
  return nColumn == 0 ? VCM::CString(L"Stream") : nColumn == 1 ? VCM::CString(L"Description") : VCM::CString();
}

int CStreamsNode::GetListColFormat(int) const
{
  return 0;
}

bool CStreamsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  VRO::CReposViewProxy* pProxy = m_pReposFactory->GetReposView();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  if (pStreams != nullptr)
  {
    pStreams->Reset();
    VRO::TStream stream;
    unsigned int nAt = 0;
    for (bool bMore = pStreams->GetFirst(nAt, 0, stream); bMore; bMore = pStreams->GetNext(nAt, 0, stream))
      aChildren.Add(static_cast<CNodePtr>(m_pReposFactory->GetStreamNode(stream)));
  }
  SetListColWidth(1, -2);
  return true;
}

void CStreamsNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendTreeBitmap(CMD_SHOW_HIERARCHY, L"Show Stream &Hierarchy", L"Show the stream hierarchy", IMG_STREAMS);
  menu.AppendSeparator();
  menu.AppendBitmap(CMD_CREATE_STREAM, L"Create new &stream", L"Create a new stream", static_cast<ETBImageId>(50));
  menu.AppendBitmap(CMD_CREATE_STREAM_FOLDER, L"Create new stream &folder", L"Create a new stream folder",
                    static_cast<ETBImageId>(51));
  menu.AppendSeparator();
}

// The stream wizard comes later: until then its two commands answer
// disabled and the menu drops them. The hierarchy window needs the
// repository connected, as the repository node's command does.
bool CStreamsNode::OnTreeUpdateUI(unsigned int nCommand)
{
  if (nCommand != CMD_SHOW_HIERARCHY)
    return false;
  VRO::CReposViewProxy* pProxy = m_pReposFactory->GetReposView();
  return pProxy != nullptr && pProxy->GetReposViewOnline().IsOk();
}

bool CStreamsNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (nCommand != CMD_SHOW_HIERARCHY)
    return false;
  m_pReposFactory->ShowStreamHierarchy(perspective);
  return true;
}

CStreamNodePtr CStreamsNode::FindStreamNode(unsigned int nStreamID)
{
  std::set<const CNode*> seen;
  return CStreamNode::FindStreamNodeBelow(this, nStreamID, seen);
}

} // namespace VWX
} // namespace KOLVEX

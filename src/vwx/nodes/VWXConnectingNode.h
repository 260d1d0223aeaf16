#pragma once
// The first child of a server node while it connects in the background.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CConnectingNode : public CNode
{
public:
  explicit CConnectingNode(CConnectionNodeFactory* pFactory)
    : CNode(NODE_TYPE_CONNECTING, pFactory, static_cast<EImageId>(19), static_cast<EImageId>(20), VCM::CString(), 0)
  {
  }

  VCM::CString GetTitle() const override { return VCM::CString(L"Connecting..."); }
  VCM::CString GetTreeTxt() const override { return VCM::CString(L"Connecting..."); }
  EImageId GetTreeImage(bool) const override { return IMG_PROGRESS; }
  void DoRefresh(VCM::CArray<CNodePtr>&) override {}
};

} // namespace VWX
} // namespace KOLVEX

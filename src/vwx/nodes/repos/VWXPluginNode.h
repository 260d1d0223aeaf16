#pragma once
// One plug-in of a server, kept per plug-in ID; a later request replaces its details.

#include "VROPluginDetails.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CPluginNode : public CNode
{
public:
  CPluginNode(CConnectionNodeFactory* pFactory, VRO::TPluginDetails& details)
    : CNode(NODE_TYPE_PLUGIN, pFactory, IMG_APPLICATION, IMG_APPLICATION, details.strName, STYLE_TREE_LEAF),
      m_tDetails(details)
  {
  }

  VCM::CString GetTreeTxt() const override { return m_tDetails.strName; }
  const VRO::TPluginDetails& GetDetails() const { return m_tDetails; }
  uint32_t GetPluginID() const { return m_tDetails.nID; }
  // No refresh.
  void UpdatePlugin(const VRO::TPluginDetails& details) { m_tDetails = details; }

private:
  VRO::TPluginDetails m_tDetails;
};

} // namespace VWX
} // namespace KOLVEX

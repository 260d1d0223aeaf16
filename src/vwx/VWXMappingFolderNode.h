#pragma once
// The root folder of a workspace under its repository node; its files and
// folders come with the workspace tree. It refers to the workspace's node
// factory, which it does not own.

#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingFolderNode : public CNode
{
public:
  CMappingFolderNode(CMappingNodeFactory* pFactory, const VCM::CString& strName)
    : CNode(NODE_TYPE_MAPPING_FOLDER, pFactory, IMG_APPLICATION, IMG_APPLICATION, strName, STYLE_CAN_OPEN),
      m_pFactory(pFactory)
  {
  }

  CMappingNodeFactory* GetMappingFactory() const { return m_pFactory; }
  // Whether the workspace's custom actions were loaded; a reset of the
  // factories' custom actions has them loaded again.
  bool AreCustomActionsLoaded() const { return m_bCustomActionsLoaded; }
  void SetCustomActionsLoaded(bool bLoaded) { m_bCustomActionsLoaded = bLoaded; }

private:
  CMappingNodeFactory* m_pFactory;
  bool m_bCustomActionsLoaded = false;
};

} // namespace VWX
} // namespace KOLVEX

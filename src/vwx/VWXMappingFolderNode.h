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
  // The workspace's root folder on disk and display name; empty without a
  // workspace.
  VCM::CString GetLocalPath() const;
  VCM::CString GetFriendlyName() const;
  // The path of the workspace's stream on the server.
  VCM::CString GetStreamPath() const { return m_strStreamPath; }
  void SetStreamPath(const VCM::CString& strPath) { m_strStreamPath = strPath; }

private:
  CMappingNodeFactory* m_pFactory;
  VCM::CString m_strStreamPath;
};

} // namespace VWX
} // namespace KOLVEX

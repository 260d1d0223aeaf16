#pragma once
// The server's file types; their list comes with the file type administration.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

class CMIMEAdminNode : public CNode
{
public:
  explicit CMIMEAdminNode(CConnectionNodeFactory* pFactory) : CMIMEAdminNode(static_cast<CNodeFactory*>(pFactory)) {}
  // The same list under one repository.
  explicit CMIMEAdminNode(CReposNodeFactory* pFactory) : CMIMEAdminNode(static_cast<CNodeFactory*>(pFactory)) {}

private:
  explicit CMIMEAdminNode(CNodeFactory* pFactory)
    : CNode(NODE_TYPE_MIME_ADMIN, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"File Types"), STYLE_CAN_OPEN)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX

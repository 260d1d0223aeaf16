#pragma once
// The server's file types; their list comes with the file type administration.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMIMEAdminNode : public CNode
{
public:
  explicit CMIMEAdminNode(CConnectionNodeFactory* pFactory)
    : CNode(NODE_TYPE_MIME_ADMIN, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"File Types"), STYLE_CAN_OPEN)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX

#pragma once
// One server script, kept per script ID; a later request returns it unchanged, name and all.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CScriptNode : public CNode
{
public:
  CScriptNode(CConnectionNodeFactory* pFactory, unsigned short nID, const wchar_t* pszName)
    : CNode(NODE_TYPE_SCRIPT, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(pszName != nullptr ? pszName : L""),
            STYLE_TREE_LEAF),
      m_nScriptID(nID)
  {
  }

  unsigned short GetScriptID() const { return m_nScriptID; }

private:
  unsigned short m_nScriptID;
};

} // namespace VWX
} // namespace KOLVEX

#pragma once
// One script of a repository, known by its 16-bit script ID.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CReposScriptNode : public CNode
{
public:
  CReposScriptNode(CReposNodeFactory* pFactory, unsigned short nScriptID, const wchar_t* pszName);

  unsigned short GetScriptID() const { return m_nScriptID; }

private:
  unsigned short m_nScriptID;
};

} // namespace VWX
} // namespace KOLVEX

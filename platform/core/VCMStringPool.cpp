#include "VCMStringPool.h"

namespace KOLVEX {
namespace VCM {

struct CStringPool::TEntry
{
  TStringHolder tHolder;
  std::wstring strText;
};

CStringPool::CStringPool() {}

CStringPool::~CStringPool() {}

CStringRef CStringPool::AddString(const wxString& text)
{
  auto pEntry = std::make_unique<TEntry>();
  pEntry->strText = text.ToStdWstring();
  pEntry->tHolder.m_pszText = &pEntry->strText[0];
  TStringHolder* pHolder = &pEntry->tHolder;
  m_aEntries.push_back(std::move(pEntry));
  return CStringRef(pHolder, 0);
}

} // namespace VCM
} // namespace KOLVEX

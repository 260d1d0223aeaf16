/*
 * Keeps each text in a heap entry of its own and finds it again through an index keyed by views of
 * those entries. The entries' fixed addresses keep both the views and the holders' pointers valid
 * as the vector grows.
 */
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
  const wchar_t* pszText = text.wc_str();
  std::wstring_view key(pszText, text.length());
  auto found = m_mapIndex.find(key);
  if (found != m_mapIndex.end())
    return CStringRef(found->second, 0);

  auto pEntry = std::make_unique<TEntry>();
  pEntry->strText.assign(key);
  pEntry->tHolder.m_pszText = &pEntry->strText[0];
  TStringHolder* pHolder = &pEntry->tHolder;
  // The key must view the entry's copy, because the lookup key views the caller's text.
  m_mapIndex.emplace(std::wstring_view(pEntry->strText), pHolder);
  m_aEntries.push_back(std::move(pEntry));
  return CStringRef(pHolder, 0);
}

void CStringPool::Reset()
{
  m_mapIndex.clear();
  m_aEntries.clear();
}

} // namespace VCM
} // namespace KOLVEX

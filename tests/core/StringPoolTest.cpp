// The string pool: one copy per distinct text, texts that never move.

#include "VCMStringPool.h"

#include <gtest/gtest.h>

#include <string>

using KOLVEX::VCM::CString;
using KOLVEX::VCM::CStringPool;
using KOLVEX::VCM::CStringRef;

TEST(StringPool, InternsEachDistinctText)
{
  CStringPool pool;
  CStringRef first = pool.AddString(CString(L"S1L1R1"));
  CStringRef again = pool.AddString(CString(L"S1L1R1"));
  CStringRef other = pool.AddString(CString(L"S1L1R2"));
  EXPECT_EQ(pool.GetCount(), 2);
  // Equal holders mean one shared entry, not just equal text.
  EXPECT_EQ(first.GetHolder(), again.GetHolder());
  EXPECT_EQ(first.GetOffset(), again.GetOffset());
  EXPECT_NE(first.GetHolder(), other.GetHolder());
  EXPECT_EQ(other.GetString(), "S1L1R2");
  // Texts that differ only after a NUL are distinct texts.
  pool.AddString(wxString(L"a\0b", 3));
  pool.AddString(wxString(L"a\0c", 3));
  // Two texts from above plus these two make 4. The explicit length 3 carries the letter after the
  // NUL; a comparison that stopped at the NUL would see "a" twice and count 3.
  EXPECT_EQ(pool.GetCount(), 4);
}

TEST(StringPool, TextsStayInPlaceWhileThePoolGrows)
{
  CStringPool pool;
  CStringRef kept = pool.AddString(CString(L"kept"));
  // The raw pointer is kept so that a text moved by the pool's growth would show as a changed
  // address.
  const wchar_t* pszBefore = kept.GetHolder()->m_pszText;
  for (int i = 0; i < 100000; ++i)
    pool.AddString(CString(std::to_wstring(i).c_str()));
  // "kept" and the numbers 0 to 99999, none of them repeated.
  EXPECT_EQ(pool.GetCount(), 100001);
  EXPECT_EQ(kept.GetHolder()->m_pszText, pszBefore);
  EXPECT_EQ(kept.GetString(), "kept");
  // The lookup must still find an entry made before all that growth, not add a second one.
  EXPECT_EQ(pool.AddString(CString(L"kept")).GetHolder(), kept.GetHolder());
}

TEST(StringPool, ResetEmptiesThePoolAndItFillsAgain)
{
  CStringPool pool;
  pool.AddString(CString(L"one"));
  pool.AddString(CString(L"two"));
  pool.Reset();
  EXPECT_EQ(pool.GetCount(), 0);
  CStringRef again = pool.AddString(CString(L"one"));
  EXPECT_EQ(pool.GetCount(), 1) << "a text added before the reset is not found";
  EXPECT_EQ(again.GetString(), "one");
}

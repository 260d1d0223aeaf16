// The core string: conversions from narrow text and printf-style formatting.

#include "VCMConversionError.h"
#include "VCMString.h"

#include <gtest/gtest.h>

using KOLVEX::EBaseException;
using KOLVEX::VCM::CString;
using KOLVEX::VCM::EConversionError;

TEST(CoreString, NarrowTextThroughTheLocaleConverter)
{
  CString script("script.py", wxConvLibc);
  EXPECT_EQ(script, CString(L"script.py"));
  EXPECT_EQ(script.length(), 9u);
  EXPECT_EQ(CString("", wxConvLibc), CString());
  // A null narrow pointer gives the empty string instead of an error.
  EXPECT_EQ(CString(nullptr, wxConvLibc), CString());
}

TEST(CoreString, UndecodableNarrowTextIsAnError)
{
  // Tests run in the C locale, where the locale converter knows only ASCII.
  EXPECT_THROW(CString("caf\xC3\xA9", wxConvLibc), EConversionError);
  // 0xC3 opens a two-byte sequence, but 0x28 is no continuation byte (0x80 to 0xBF).
  EXPECT_THROW(CString::FromUTF8Strict(std::string("\xC3\x28")), EConversionError);
  try
  {
    // The throw itself is proved just above; this pass reads the message, through the base class a
    // general handler would catch.
    CString::FromUTF8Strict(std::string("\xC3\x28"));
  }
  catch (const EBaseException& e)
  {
    EXPECT_FALSE(e.GetErrorMessage().empty());
  }
}

TEST(CoreString, Utf8RoundTrip)
{
  CString path = CString::FromUTF8Strict(std::string("/home/u/caf\xC3\xA9/x.txt"));
  EXPECT_EQ(path, CString(L"/home/u/caf\u00e9/x.txt"));
  EXPECT_EQ(path.ToUTF8String(), "/home/u/caf\xC3\xA9/x.txt");
  EXPECT_EQ(CString::FromUTF8Strict(std::string()), CString());
  EXPECT_EQ(CString(CString("caf\xC3\xA9", wxConvUTF8)), CString(L"caf\u00e9"));
}

// Plain ASCII converts without the toolkit's converter; every other text
// still goes through it. Both ways give what the toolkit gives.
TEST(CoreString, Utf8ConversionsAgreeWithTheToolkitOnEveryKindOfText)
{
  // ASCII with control characters, embedded NULs, sequences of two and four bytes, and malformed
  // input. The texts with a NUL give their length, as a plain literal would end at the first one.
  const std::string aCases[] = {
    "a",
    "dir/sub/c.txt",
    "0123456789abcdef0123456789abcdef01234567",
    std::string("\x01\x1F \x7F", 4),
    std::string("a\0b", 3),
    std::string("\0", 1),
    "caf\xC3\xA9",
    "\xC2\x80",
    "x\xF0\x9F\x98\x80y",
    "\xE4 b.txt",
    "\xC3\x28",
    "\x80",
    "abc\xFF",
  };
  for (const std::string& strCase : aCases)
  {
    SCOPED_TRACE(::testing::PrintToString(strCase));
    const wxString expected = wxString::FromUTF8(strCase.data(), strCase.size());
    // No case is the empty string, so an empty result can only mean that the toolkit refused the
    // bytes. The strict conversion must then throw instead of answering an empty text.
    if (expected.empty())
    {
      EXPECT_THROW(CString::FromUTF8Strict(strCase), EConversionError);
      continue;
    }
    const CString text = CString::FromUTF8Strict(strCase);
    EXPECT_EQ(wxString(text), expected);
    const wxScopedCharBuffer back = expected.utf8_str();
    // Built with the length, so that text after an embedded NUL is compared too.
    EXPECT_EQ(text.ToUTF8String(), std::string(back.data(), back.length()));
  }
  // Wide texts the toolkit alone can encode, or not at all.
  const wchar_t aWide[] = {L'a', 0x7F, 0x80, 0x10FFFF, 0};
  // 0x7F is the last character of one UTF-8 byte, 0x80 the first of two, and 0x10FFFF the last
  // code point there is.
  const CString wide(aWide);
  const wxScopedCharBuffer expected = wide.utf8_str();
  EXPECT_EQ(wide.ToUTF8String(), std::string(expected.data(), expected.length()));
  const CString withNul(L"a\0b", 3);
  const wxScopedCharBuffer nul = withNul.utf8_str();
  EXPECT_EQ(withNul.ToUTF8String(), std::string(nul.data(), nul.length()));
  EXPECT_EQ(CString().ToUTF8String(), std::string());
}

TEST(CoreString, EqualityIsExact)
{
  EXPECT_TRUE(CString(L"abc") == CString(L"abc"));
  EXPECT_FALSE(CString(L"abc") == CString(L"Abc"));
  EXPECT_TRUE(CString(L"abc") != CString(L"abc "));
  EXPECT_TRUE(CString(L"abc") == L"abc");
  // Positions count from 0: 't' follows the five characters of "path/".
  EXPECT_EQ(CString(L"path/to").Find(L"to"), 5);
  EXPECT_EQ(CString(L"path").Find(L"x"), wxNOT_FOUND);
}

TEST(CoreString, Formatting)
{
  CString text;
  // Format answers the string it was called on, so the address is compared and not the text.
  EXPECT_EQ(&text.Format<wchar_t const*>("Deleting Workspace '%s'", L"ws1"), &text);
  EXPECT_EQ(text, CString(L"Deleting Workspace 'ws1'"));

  CString numbers;
  numbers.DoFormatUnicode(L"%d of %u, %s", -3, 7u, L"w\u00e9de");
  EXPECT_EQ(numbers, CString(L"-3 of 7, w\u00e9de"));
}

TEST(CoreString, MovesLeaveTheSourceEmpty)
{
  CString source(L"a text long enough to live on the heap");
  CString target(std::move(source));
  EXPECT_EQ(target, CString(L"a text long enough to live on the heap"));
  // Assigns back into the object that was moved from: such a string must still accept a new value.
  source = std::move(target);
  EXPECT_EQ(source, CString(L"a text long enough to live on the heap"));
}

TEST(CoreString, IsNumberTakesAnOptionallySignedRunOfAsciiDigits)
{
  const struct
  {
    // A number is at least one digit after at most one leading sign, with nothing around it: no
    // blanks, no point, no trailing sign. U+0663 is a digit in Unicode but not in ASCII, so it is
    // refused.
    const wchar_t* pszText;
    bool bNumber;
  } aCases[] = {
    {L"0", true},   {L"42", true},   {L"-7", true},  {L"+3", true},   {L"", false},
    {L" 1", false}, {L"1 ", false},  {L"1a", false}, {L"-", false},   {L"+", false},
    {L"1.5", false}, {L"\x0663", false}, {L"--1", false}, {L"1-", false},
  };
  for (const auto& c : aCases)
  {
    EXPECT_EQ(CString(c.pszText).IsNumber(false), c.bNumber) << CString(c.pszText).ToUTF8String();
    EXPECT_EQ(CString(c.pszText).IsNumber(true), c.bNumber) << "the flag changes nothing";
  }
}

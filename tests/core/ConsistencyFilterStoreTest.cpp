// The consistency filters and named filter sets of the options file, and
// how a pattern matches a path.

#include "PathArrays.h"
#include "TempHome.h"
#include "VCMFilePath.h"
#include "VCMMatchWild.h"
#include "VROOptionsConfig.h"

#include <wx/fileconf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace KOLVEX;
using VRO::COptionsConfig;

namespace {

// Narrow strings, so that a failed comparison prints readable lists.
typedef std::vector<std::string> TTexts;

VCM::CArray<VCM::CFilePath> Patterns(std::initializer_list<const wchar_t*> aTexts)
{
  return TEST::PathArray(aTexts);
}

TTexts Texts(const VCM::CArray<VCM::CFilePath>& aPatterns)
{
  return TEST::PathTexts(aPatterns);
}

TTexts Texts(const VCM::CArray<VCM::CString>& aStrings)
{
  return TEST::StringTexts(aStrings);
}

// Reads the set through a new COptionsConfig. An unknown name or the wrong kind leaves the result
// empty, so an empty list alone does not tell a missing set from one without filters; HasFilterSet
// does.
TTexts Set(bool bInclude, const wchar_t* pszName)
{
  VCM::CArray<VCM::CFilePath> aFilters;
  COptionsConfig().GetFilterSet(bInclude, pszName, aFilters);
  return Texts(aFilters);
}

// The raw entries of the options file under a group, "key=value" each,
// sorted.
TTexts Entries(const wxString& strGroup)
{
  // Goes around the filter methods to show how they lay out the file. A group that does not exist
  // gives an empty list, and sorting makes the result independent of the order in the file.
  std::unique_ptr<wxFileConfig> pFile = COptionsConfig::OpenFile();
  TTexts aEntries;
  pFile->SetPath(strGroup);
  wxString strKey;
  long nCursor = 0;
  for (bool bMore = pFile->GetFirstEntry(strKey, nCursor); bMore; bMore = pFile->GetNextEntry(strKey, nCursor))
    aEntries.push_back((strKey + L"=" + pFile->Read(strKey, wxString())).utf8_string());
  std::sort(aEntries.begin(), aEntries.end());
  return aEntries;
}

} // namespace

TEST(ConsistencyFilterStoreTest, PatternsAreStoredAsTheirTextAndATextThatIsNoPathIsSkipped)
{
  TEST::CTempHome tHome;
  // The empty pattern in the middle takes no number either: three patterns are given and the
  // entries are Exclude1 and Exclude2.
  COptionsConfig().SetConsistencyFilters(9, false, Patterns({L"src\\**\\file?.*", L"", L"**/*.h"}));
  // The separators as one form; the empty pattern is not kept.
  EXPECT_EQ(Entries(L"/Consistency/Workspace9"), (TTexts{"Exclude1=src/**/file?.*", "Exclude2=**/*.h"}));
  {
    // A hand-edited file with a climbing pattern in the middle.
    std::unique_ptr<wxFileConfig> pFile = COptionsConfig::OpenFile();
    // The bad text takes the place of the second pattern, which is written again as the third, so
    // a reader that stopped at the bad one would return only the first.
    pFile->Write(L"/Consistency/Workspace9/Exclude2", L"../up/*.c");
    pFile->Write(L"/Consistency/Workspace9/Exclude3", L"**/*.h");
    ASSERT_TRUE(COptionsConfig::SaveFile(*pFile));
  }
  VCM::CArray<VCM::CFilePath> aRead;
  COptionsConfig().GetConsistencyFilters(9, false, aRead);
  EXPECT_EQ(Texts(aRead), (TTexts{"src/**/file?.*", "**/*.h"})) << "the list goes on after a bad text";
  // The array still holds the two exclude patterns; reading the include list, which has none, has
  // to empty it.
  COptionsConfig().GetConsistencyFilters(9, true, aRead);
  EXPECT_TRUE(aRead.GetCount() == 0);
}

TEST(ConsistencyFilterStoreTest, SetsAreAddedReplacedInPlaceAndReadBackPerKind)
{
  TEST::CTempHome tHome;
  COptionsConfig options;
  options.AddFilterSet(true, L"C sources", Patterns({L"**/*.c", L"**/*.h"}));
  options.AddFilterSet(true, L"Docs", Patterns({L"**/*.txt"}));
  // A set without a name is not kept, so it is missing from the names below.
  options.AddFilterSet(true, L"", Patterns({L"*.x"}));
  options.AddFilterSet(false, L"Build", Patterns({L"**/obj/**"}));
  // Replacing keeps the set's place.
  options.AddFilterSet(true, L"C sources", Patterns({L"**/*.cpp"}));

  // The two arrays run in parallel: the text at an index holds the filters of the set whose name
  // is at the same index. Each call replaces what they held.
  VCM::CArray<VCM::CString> aNames, aTexts;
  COptionsConfig().GetFilterSets(true, aNames, aTexts);
  EXPECT_EQ(Texts(aNames), (TTexts{"C sources", "Docs"}));
  EXPECT_EQ(Texts(aTexts), (TTexts{"**/*.cpp", "**/*.txt"}));
  COptionsConfig().GetFilterSets(false, aNames, aTexts);
  EXPECT_EQ(Texts(aNames), TTexts{"Build"});
  EXPECT_EQ(Set(false, L"Build"), TTexts{"**/obj/**"});
  EXPECT_TRUE(Set(true, L"docs").empty()) << "names compare exactly";
  EXPECT_TRUE(Set(true, L"Build").empty()) << "the kinds are apart";
  EXPECT_TRUE(COptionsConfig().HasFilterSet(true, L"Docs"));
  EXPECT_FALSE(COptionsConfig().HasFilterSet(false, L"Docs"));
}

TEST(ConsistencyFilterStoreTest, DeletingKeepsTheNumberingClosed)
{
  TEST::CTempHome tHome;
  COptionsConfig options;
  for (const wchar_t* pszName : {L"one", L"two", L"three"})
    options.AddFilterSet(false, pszName, Patterns({L"*.o", L"*.a"}));
  // Set2 is removed from the middle, so "three" moves down from Set3 to Set2 with its filters and
  // no Set3 is left. Deleting an unknown name changes nothing.
  options.DeleteFilterSet(false, L"two");
  options.DeleteFilterSet(false, L"unknown");
  EXPECT_EQ(Entries(L"/Consistency/ExcludeSets/Set1"), (TTexts{"Filter1=*.o", "Filter2=*.a", "Name=one"}));
  EXPECT_EQ(Entries(L"/Consistency/ExcludeSets/Set2"), (TTexts{"Filter1=*.o", "Filter2=*.a", "Name=three"}));
  EXPECT_TRUE(Entries(L"/Consistency/ExcludeSets/Set3").empty());
  VCM::CArray<VCM::CString> aNames, aTexts;
  COptionsConfig().GetFilterSets(false, aNames, aTexts);
  EXPECT_EQ(Texts(aNames), (TTexts{"one", "three"}));
  // The filters of a set are joined with a comma and a blank.
  EXPECT_EQ(Texts(aTexts), (TTexts{"*.o, *.a", "*.o, *.a"}));
}

TEST(ConsistencyFilterStoreTest, AnUpdatedSetReadsItsTextByTheRowRule)
{
  struct TCase
  {
    const wchar_t* pszText;
    TTexts aFilters;
  };
  const TCase aCases[] = {
    {L"*.c; *.h", {"*.c", "*.h"}},
    {L" *.h ,\t*.cpp\t", {"*.h", "*.cpp"}},
    {L"*.c,,; ;*.h", {"*.c", "*.h"}},
    // Kept prepared for matching: lower case, relative.
    {L"**/Makefile;/Top/*.C", {"**/makefile", "top/*.c"}},
    {L"../x/*.c, ok/*", {"ok/*"}},
    {L"", {}},
  };
  TEST::CTempHome tHome;
  for (const TCase& tCase : aCases)
  {
    // The set is put back to one known filter before each case, so even the case with an empty
    // text shows that the update replaced the old list.
    COptionsConfig().AddFilterSet(true, L"S", Patterns({L"old"}));
    COptionsConfig().UpdateFilterSet(true, L"S", tCase.pszText);
    EXPECT_EQ(Set(true, L"S"), tCase.aFilters) << wxString(tCase.pszText).utf8_string();
  }
  COptionsConfig().UpdateFilterSet(true, L"none", L"*.c");
  EXPECT_FALSE(COptionsConfig().HasFilterSet(true, L"none")) << "an update makes no set";
}

TEST(ConsistencyFilterStoreTest, FilterTextsSplitTrimmedAtTheDelimitersGiven)
{
  struct TCase
  {
    const wchar_t* pszText;
    // Each character here is a delimiter by itself. "a;b, c" split at "," gives "a;b" and "c", but
    // at ",;" it gives three pieces. Blanks are trimmed only at the ends of a piece, so the one in
    // "with space" stays.
    const wchar_t* pszDelimiters;
    TTexts aPieces;
  };
  const TCase aCases[] = {
    {L"*.h, *.cpp", L",", {"*.h", "*.cpp"}},
    {L"a;b, c", L",", {"a;b", "c"}},
    {L"a;b, c", L",;", {"a", "b", "c"}},
    {L" \t ,, ", L",;", {}},
    {L"with space/*.c", L",", {"with space/*.c"}},
  };
  for (const TCase& tCase : aCases)
    EXPECT_EQ(Texts(COptionsConfig::SplitFilterText(tCase.pszText, tCase.pszDelimiters)), tCase.aPieces)
      << wxString(tCase.pszText).utf8_string();
}

TEST(ConsistencyFilterStoreTest, PatternsMatchItemByItemWithStarsAndQuestionMarks)
{
  struct TCase
  {
    const wchar_t* pszPattern;
    const wchar_t* pszPath;
    bool bMatches;
  };
  const TCase aCases[] = {
    {L"file?.c", L"file1.c", true},
    {L"file?.c", L"file.c", false},
    {L"file?.c", L"file12.c", false},
    {L"src\\**\\file?.*", L"src/a/b/fileX.txt", true},
    {L"src/**/file?.*", L"src/a/b/fileX.txt", true},
    {L"src/**/file?.*", L"src/fileXY.txt", false},
    {L"**/*.TXT", L"d/a.txt", true},
    {L"**/*.txt", L"a.txt", true},
    {L"*.cpp", L"d/a.cpp", false},
    {L"?", L"", false},
    {L"a?*", L"ab", true},
    {L"a?*", L"a", false},
  };
  for (const TCase& tCase : aCases)
  {
    VCM::CFilePath pattern;
    // Parse can refuse a text, so the case stops here instead of matching with a pattern that was
    // not read.
    ASSERT_TRUE(pattern.Parse(tCase.pszPattern, -1, false));
    // Pattern and path each have their own preparation, called with the same flag, and both are
    // done before MatchWild compares them.
    pattern.InitPatternForMatchWild(true);
    VCM::CFilePath path(tCase.pszPath);
    path.InitFileForMatchWild(true);
    EXPECT_EQ(VCM::MatchWild(pattern, path, false), tCase.bMatches)
      << wxString(tCase.pszPattern).utf8_string() << " on " << wxString(tCase.pszPath).utf8_string();
  }
}

// The consistency wizard's logic without a window: where Back and Next
// lead for any set of result pages holding a checked row, the farewell
// text those pages and the missing files' choice give, the welcome
// choices a stored word (or the adding of files) starts from and the word
// they store, and the rows a task makes for a page, which go once whether
// a page took them or not.

#include "VRWConsistencyCheck.h"
#include "VWXConsistencyCheckChoices.h"
#include "VWXConsistencyResultFileNode.h"
#include "VWXConsistencyResultFolderNode.h"
#include "VWXConsistencyResultsNode.h"
#include "VWXConsistencyWizRoute.h"
#include "VWXConsistencyWizard.h"
#include "VWXNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CConsistencyWizard;
using VWX::CConsistencyWizRoute;
using TCheck = VRW::CConsistencyCheck;

const int WELCOME = CConsistencyWizRoute::WELCOME;
const int FAREWELL = CConsistencyWizRoute::FAREWELL;
const int NEW = CConsistencyWizard::PAGE_NEW;
const int EDITED = CConsistencyWizard::PAGE_EDITED;
const int MISSING = CConsistencyWizard::PAGE_MISSING;
const int RENAMED = CConsistencyWizard::PAGE_RENAMED;
const int UNCHANGED = CConsistencyWizard::PAGE_UNCHANGED;
const int READONLY = CConsistencyWizard::PAGE_READONLY;
const int WRITEABLE = CConsistencyWizard::PAGE_WRITEABLE;

const std::string NEW_TEXT =
  "New files have been found which have not been added to Kolvex. The files will be added.\n\n";
const std::string EDITED_TEXT =
  "Files have been found which have been edited but not checked out. The files will be checked out.\n\n";
const std::string RENAMED_TEXT =
  "Files have been found which have been renamed or moved. The files will be checked out.\n\n";
const std::string DELETE_TEXT = "Files are missing that have not been deleted. The files will be deleted.\n\n";
const std::string GET_TEXT =
  "Files are missing that have not been deleted. The files will be synchronised from the stream.\n\n";
const std::string UNCHANGED_TEXT = "Files are checked out that have not been modified. The files will be reverted.\n\n";
const std::string READONLY_TEXT = "Files are checked out that are read-only. The files will be made editable.\n\n";
const std::string WRITABLE_TEXT =
  "Files are checked-in that have not changed but are not read-only. The files will be made read-only.\n\n";
const std::string NOTHING_TEXT = "No Inconsistencies have been identified.";

// A route over the pages given as holding a checked row; the set may be
// changed afterwards, as Uncheck All and Check All change the pages.
struct TFakePages
{
  std::set<int> aChecked;
  CConsistencyWizRoute Route()
  {
    return CConsistencyWizRoute([this](int nPage) { return aChecked.count(nPage) != 0; });
  }
};

// The page each place leads to, Next then Back, walked from the welcome
// page to the farewell page and back again.
std::vector<int> WalkForward(const CConsistencyWizRoute& route)
{
  std::vector<int> aPlaces{WELCOME};
  while (aPlaces.back() != FAREWELL && aPlaces.size() < 10)
    aPlaces.push_back(route.Next(aPlaces.back()));
  return aPlaces;
}

std::vector<int> WalkBack(const CConsistencyWizRoute& route)
{
  std::vector<int> aPlaces{FAREWELL};
  while (aPlaces.back() != WELCOME && aPlaces.size() < 10)
    aPlaces.push_back(route.Prev(aPlaces.back()));
  return aPlaces;
}

TEST(ConsistencyWizRoute, BackAndNextSkipEveryPageWithoutACheckedRowBothWays)
{
  struct TCase
  {
    const char* pszName;
    std::set<int> aChecked;
    std::vector<int> aForward;
  };
  const TCase aCases[] = {
    {"nothing found", {}, {WELCOME, FAREWELL}},
    {"every kind",
     {NEW, EDITED, MISSING, RENAMED, UNCHANGED, READONLY, WRITEABLE},
     {WELCOME, NEW, EDITED, MISSING, RENAMED, UNCHANGED, READONLY, WRITEABLE, FAREWELL}},
    {"new, edited, missing", {NEW, EDITED, MISSING}, {WELCOME, NEW, EDITED, MISSING, FAREWELL}},
    {"edited unchecked between new and missing", {NEW, MISSING}, {WELCOME, NEW, MISSING, FAREWELL}},
    {"only unchanged", {UNCHANGED}, {WELCOME, UNCHANGED, FAREWELL}},
    {"only the first", {NEW}, {WELCOME, NEW, FAREWELL}},
    {"only the last", {WRITEABLE}, {WELCOME, WRITEABLE, FAREWELL}},
    {"every other", {NEW, MISSING, UNCHANGED, WRITEABLE}, {WELCOME, NEW, MISSING, UNCHANGED, WRITEABLE, FAREWELL}},
  };
  for (const TCase& c : aCases)
  {
    TFakePages pages{c.aChecked};
    const CConsistencyWizRoute route = pages.Route();
    EXPECT_EQ(WalkForward(route), c.aForward) << c.pszName;
    const std::vector<int> aBack(c.aForward.rbegin(), c.aForward.rend());
    EXPECT_EQ(WalkBack(route), aBack) << c.pszName;
    // From a page without a checked row too (the one shown when the user
    // unchecked it), each way leads to the nearest page that has one.
    for (int nPlace = NEW; nPlace <= WRITEABLE; ++nPlace)
    {
      int nNext = nPlace + 1;
      while (nNext < FAREWELL && c.aChecked.count(nNext) == 0)
        ++nNext;
      int nPrev = nPlace - 1;
      while (nPrev > WELCOME && c.aChecked.count(nPrev) == 0)
        --nPrev;
      EXPECT_EQ(route.Next(nPlace), nNext) << c.pszName << ", from " << nPlace;
      EXPECT_EQ(route.Prev(nPlace), nPrev) << c.pszName << ", from " << nPlace;
    }
  }
}

// Uncheck All on the edited page, then Back from the missing page, then
// Check All again: the route asks the pages each time.
TEST(ConsistencyWizRoute, UncheckingAPageTakesItOutOfTheWayAndTheFarewellCheckingBringsItBack)
{
  TFakePages pages{{NEW, EDITED, MISSING}};
  const CConsistencyWizRoute route = pages.Route();
  EXPECT_EQ(route.Prev(MISSING), EDITED);
  EXPECT_EQ(route.FarewellText(CConsistencyWizRoute::MISSING_DELETE), NEW_TEXT + EDITED_TEXT + DELETE_TEXT);
  pages.aChecked.erase(EDITED);
  EXPECT_EQ(route.Prev(MISSING), NEW);
  EXPECT_EQ(route.Next(NEW), MISSING);
  EXPECT_EQ(route.FarewellText(CConsistencyWizRoute::MISSING_DELETE), NEW_TEXT + DELETE_TEXT);
  pages.aChecked.insert(EDITED);
  EXPECT_EQ(route.Prev(MISSING), EDITED);
  EXPECT_EQ(route.FarewellText(CConsistencyWizRoute::MISSING_DELETE), NEW_TEXT + EDITED_TEXT + DELETE_TEXT);
}

TEST(ConsistencyWizRoute, TheFarewellTextHasAParagraphPerCheckedKindInItsOwnOrder)
{
  const auto DEL = CConsistencyWizRoute::MISSING_DELETE;
  const auto GET = CConsistencyWizRoute::MISSING_GET;
  const auto UNCHOSEN = CConsistencyWizRoute::MISSING_UNCHOSEN;
  struct TCase
  {
    std::set<int> aChecked;
    CConsistencyWizRoute::TMissingAction nMissing;
    std::string strText;
  };
  const TCase aCases[] = {
    {{}, DEL, NOTHING_TEXT},
    {{NEW, EDITED, MISSING}, DEL, NEW_TEXT + EDITED_TEXT + DELETE_TEXT},
    {{MISSING}, GET, GET_TEXT},
    // The renamed files are told before the missing ones.
    {{MISSING, RENAMED}, DEL, RENAMED_TEXT + DELETE_TEXT},
    {{NEW, EDITED, MISSING, RENAMED, UNCHANGED, READONLY, WRITEABLE},
     GET,
     NEW_TEXT + EDITED_TEXT + RENAMED_TEXT + GET_TEXT + UNCHANGED_TEXT + READONLY_TEXT + WRITABLE_TEXT},
    {{UNCHANGED, WRITEABLE}, DEL, UNCHANGED_TEXT + WRITABLE_TEXT},
    {{READONLY}, GET, READONLY_TEXT},
    // Nothing checked: the missing files' choice says nothing.
    {{}, UNCHOSEN, NOTHING_TEXT},
    {{}, GET, NOTHING_TEXT},
  };
  for (const TCase& c : aCases)
  {
    TFakePages pages{c.aChecked};
    EXPECT_EQ(pages.Route().FarewellText(c.nMissing).ToStdString(), c.strText)
      << c.aChecked.size() << " kinds, choice " << c.nMissing;
  }
}

// The six kinds, then Force.
std::vector<bool> Ticks(const VWX::TConsistencyCheckChoices& choices)
{
  return {choices.bNew,      choices.bEdited,   choices.bMissing, choices.bUnchanged,
          choices.bReadonly, choices.bWritable, choices.bForce};
}

TEST(ConsistencyCheckChoices, TheStoredWordGivesTheTicksAndTheTicksTheWord)
{
  struct TCase
  {
    const char* pszName;
    bool bNewFilesMode;
    unsigned int nStored;
    bool bKeepsReadOnly;
    std::vector<bool> aTicks;
    unsigned int nOptions;
    unsigned int nWord;
  };
  const bool T = true, F = false;
  const TCase aCases[] = {
    {"nothing stored", F, 0, T, {F, F, F, F, F, F, T}, 0, 0},
    {"new, edited, missing", F, 7, T, {T, T, T, F, F, F, T}, 7, 7},
    {"every kind, unforced", F, 127, T, {T, T, T, T, T, T, F}, 63, 127},
    {"only unforced", F, 64, T, {F, F, F, F, F, F, F}, 0, 64},
    {"each kind alone", F, 8, T, {F, F, F, T, F, F, T}, 8, 8},
    {"read-only", F, 16, T, {F, F, F, F, T, F, T}, 16, 16},
    {"writable kept", F, 32, T, {F, F, F, F, F, T, T}, 32, 32},
    // Without read-only check-ins there are no writable files to find.
    {"writable where check-ins are writable", F, 32 | 2, F, {F, T, F, F, F, F, T}, 2, 2},
    // Bits the wizard does not know are not kept.
    {"unknown bits", F, 0x100 | 1, T, {T, F, F, F, F, F, T}, 1, 1},
    // Adding files looks for new files, forced, whatever is stored.
    {"adding files", T, 127, T, {T, F, F, F, F, F, T}, 1, 1},
    {"adding files, nothing stored", T, 0, F, {T, F, F, F, F, F, T}, 1, 1},
  };
  for (const TCase& c : aCases)
  {
    const VWX::TConsistencyCheckChoices choices =
      VWX::TConsistencyCheckChoices::Initial(c.bNewFilesMode, c.nStored, c.bKeepsReadOnly);
    EXPECT_EQ(Ticks(choices), c.aTicks) << c.pszName;
    EXPECT_EQ(choices.AnalyseOptions(), c.nOptions) << c.pszName;
    EXPECT_EQ(choices.FlagWord(), c.nWord) << c.pszName;
  }
}

TEST(ConsistencyCheckChoices, TheWordIsTheCoresOptionsWithTheUnforcedBit)
{
  VWX::TConsistencyCheckChoices choices;
  choices.bMissing = true;
  choices.bWritable = true;
  EXPECT_EQ(choices.AnalyseOptions(), static_cast<unsigned int>(TCheck::CHECK_MISSING | TCheck::CHECK_WRITABLE));
  EXPECT_EQ(choices.FlagWord(), choices.AnalyseOptions());
  choices.bForce = false;
  EXPECT_EQ(choices.FlagWord(), choices.AnalyseOptions() | TCheck::CHECK_UNFORCED);
}

// Every row a task made goes exactly once: with the record when no page
// took it, with the node (and the rows it replaced) when one did.
// Kept by node id: a freed row's memory may be a later row's.
std::map<uint32_t, int>* s_pDestroyed = nullptr;

TEST(ConsistencyResultsRows, RowsMadeForAPageGoOnceTakenOrNot)
{
  std::map<uint32_t, int> aDestroyed;
  s_pDestroyed = &aDestroyed;
  VWX::CNode::SetDestructionObserver([](const VWX::CNode* pNode) {
    if (pNode->GetType() == VWX::NODE_TYPE_CONSISTENCY_RESULT_FILE ||
        pNode->GetType() == VWX::NODE_TYPE_CONSISTENCY_RESULT_FOLDER)
      ++(*s_pDestroyed)[pNode->GetNodeID()];
  });
  VCM::CArray<VCM::CFilePath> aFiles, aFolders;
  aFiles.Add(VCM::CFilePath(L"a.txt"));
  aFiles.Add(VCM::CFilePath(L"d/b.txt"));
  aFolders.Add(VCM::CFilePath(L"d"));
  VCM::CArray<VCM::CString> aTypes;
  aTypes.Add(L"text/plain");
  std::set<uint32_t> aMade;
  const auto remember = [&aMade](const VWX::CConsistencyResultsNode::TRows& rows) {
    for (int i = 0; i < rows.aFiles.GetCount(); ++i)
      aMade.insert(rows.aFiles[i]->GetNodeID());
    for (int i = 0; i < rows.aFolders.GetCount(); ++i)
      aMade.insert(rows.aFolders[i]->GetNodeID());
  };
  {
    // Never taken: the wizard went before the task's completion.
    VWX::CConsistencyResultsNode::TRows rows;
    VWX::CConsistencyResultsNode::MakeRows(aFiles, aTypes, aFolders, 0, true, rows);
    remember(rows);
  }
  EXPECT_EQ(aDestroyed.size(), 3u);
  {
    VWX::CConsistencyResultsNode node(VRW::TObjectRef<VRW::CWorkspace>(), true);
    for (int nAnalysis = 0; nAnalysis < 2; ++nAnalysis)
    {
      VWX::CConsistencyResultsNode::TRows rows;
      VWX::CConsistencyResultsNode::MakeRows(aFiles, aTypes, aFolders, 0, true, rows);
      remember(rows);
      node.InstallRows(rows);
      EXPECT_EQ(rows.aFiles.GetCount() + rows.aFolders.GetCount(), 0) << "the node took every row";
    }
    node.Refresh(0, true, false);
    VCM::CArray<VCM::CFilePath> aChecked;
    VCM::CArray<VCM::CString> aCheckedTypes;
    node.GetSelectedFiles(aChecked);
    node.GetSelectedFileTypes(aCheckedTypes);
    ASSERT_EQ(aChecked.GetCount(), 2);
    EXPECT_EQ(aChecked[1].GeneratePath(), VCM::CString(L"d/b.txt"));
    ASSERT_EQ(aCheckedTypes.GetCount(), 2);
    EXPECT_EQ(aCheckedTypes[0], VCM::CString(L"text/plain"));
    EXPECT_EQ(aCheckedTypes[1], VCM::CString()) << "a file past the types has none";
    EXPECT_EQ(node.GetRetiredCount(), 3) << "the first analysis's rows are kept while a list may hold them";
  }
  VWX::CNode::SetDestructionObserver(nullptr);
  EXPECT_EQ(aMade.size(), 9u);
  EXPECT_EQ(aDestroyed.size(), 9u);
  for (const auto& entry : aDestroyed)
    EXPECT_EQ(entry.second, 1);
  for (uint32_t nRow : aMade)
    EXPECT_EQ(aDestroyed.count(nRow), 1u);
  s_pDestroyed = nullptr;
}

} // namespace
} // namespace KOLVEX

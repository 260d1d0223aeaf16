// The snapshot walk: its edge cases through kvx-pairdump, the receivers'
// forms, and the manager's calls against the plain walk on random lists.

#include "ChildProcess.h"
#include "LiteralWalk.h"
#include "PairTrace.h"
#include "TempDir.h"
#include "VWCDataManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using KOLVEX::TEST::CLiteralWalk;
using KOLVEX::TEST::CPairTrace;
using KOLVEX::TEST::CTempDir;
using KOLVEX::VRO::TFileHashInfo;
using KOLVEX::VWC::CCompareOutputBase;
using KOLVEX::VWC::CDataManager;

namespace {

// One row of the table: two lists as text and the calls the tool must print for them. B and E
// frame the trace. F and f are a folder and a file with left position, right position, name and
// state, and C closes a folder with its final state. Position -1 is a missing side; states are 0
// same, 1 changed, 2 left only, 3 right only. In "a, b, c against b, c" the left a has no partner,
// giving "f 1 -1 a 2", and b then pairs at positions 2 and 1. The root, position 0, never shows.
struct TPairCase
{
  const char* pszName;
  const char* pszLeft;
  const char* pszRight;
  const char* pszTrace;
};

// Lists as kvx-pairdump reads them: folder, id, parent, revision, name, hash.
const TPairCase kPairCases[] = {
  {"two empty lists", "", "", "B\nE\n"},
  {"equal lists",
   "1\t1\t0\t0\t\t\n1\t2\t1\t0\ta\t\n0\t3\t2\t4\tb\t01\n0\t4\t1\t2\tc\t02\n",
   "1\t1\t0\t0\t\t\n1\t2\t1\t0\ta\t\n0\t3\t2\t4\tb\t01\n0\t4\t1\t2\tc\t02\n",
   "B\nF 1 1 a 0\nf 2 2 b 0\nC 0\nf 3 3 c 0\nE\n"},
  {"one hash byte of a/b/f",
   "1\t1\t0\t0\t\t\n1\t2\t1\t0\ta\t\n1\t3\t2\t0\tb\t\n0\t4\t3\t1\tf\t00000000000000000000000000000000000000aa\n"
   "0\t5\t1\t1\tg\t05\n",
   "1\t1\t0\t0\t\t\n1\t2\t1\t0\ta\t\n1\t3\t2\t0\tb\t\n0\t4\t3\t2\tf\t00000000000000000000000000000000000000ab\n"
   "0\t5\t1\t1\tg\t05\n",
   "B\nF 1 1 a 0\nF 2 2 b 0\nf 3 3 f 1\nC 1\nC 1\nf 4 4 g 0\nE\n"},
  {"a, b, c against b, c",
   "1\t1\t0\t0\t\t\n0\t2\t1\t1\ta\t\n0\t3\t1\t1\tb\t\n0\t4\t1\t1\tc\t\n",
   "1\t1\t0\t0\t\t\n0\t3\t1\t1\tb\t\n0\t4\t1\t1\tc\t\n",
   "B\nf 1 -1 a 2\nf 2 1 b 0\nf 3 2 c 0\nE\n"},
  {"x, y against y, x",
   "1\t1\t0\t0\t\t\n0\t2\t1\t1\tx\t\n0\t3\t1\t1\ty\t\n",
   "1\t1\t0\t0\t\t\n0\t3\t1\t1\ty\t\n0\t2\t1\t1\tx\t\n",
   "B\nf -1 1 y 3\nf 1 2 x 0\nf 2 -1 y 2\nE\n"},
  {"left folder n holding m against right file n",
   "1\t1\t0\t0\t\t\n1\t2\t1\t0\tn\t\n0\t3\t2\t1\tm\t\n",
   "1\t1\t0\t0\t\t\n0\t2\t1\t1\tn\t\n",
   "B\nF 1 -1 n 2\nf 2 -1 m 2\nC 2\nf -1 1 n 3\nE\n"},
  {"A against a", "1\t1\t0\t0\t\t\n0\t2\t1\t1\tA\t\n", "1\t1\t0\t0\t\t\n0\t2\t1\t1\ta\t\n",
   "B\nf 1 -1 A 2\nf -1 1 a 3\nE\n"},
  // The root pair is the first call's alone: an empty left list still
  // shows the right side's folders as folders.
  {"empty left against nested folders", "",
   "1\t1\t0\t0\t\t\n1\t2\t1\t0\td\t\n1\t3\t2\t0\te\t\n0\t4\t3\t1\tf\t\n0\t5\t1\t1\tg\t\n",
   "B\nF -1 1 d 3\nF -1 2 e 3\nf -1 3 f 3\nC 3\nC 3\nf -1 4 g 3\nE\n"},
  {"nested folders against an empty right",
   "1\t1\t0\t0\t\t\n1\t2\t1\t0\td\t\n0\t3\t2\t1\tf\t\n", "",
   "B\nF 1 -1 d 2\nf 2 -1 f 2\nC 2\nE\n"},
  // Folders are never compared by hash, and a folder whose files are the
  // same stays 0 beside a changed one.
  {"folder hashes are not compared",
   "1\t1\t0\t0\t\t\n1\t2\t1\t0\tp\t11\n0\t3\t2\t1\tf\t01\n1\t4\t1\t0\tq\t\n0\t5\t4\t1\tf\t01\n",
   "1\t1\t0\t0\t\t\n1\t2\t1\t0\tp\t22\n0\t3\t2\t1\tf\t01\n1\t4\t1\t0\tq\t\n0\t5\t4\t2\tf\t02\n",
   "B\nF 1 1 p 0\nf 2 2 f 0\nC 0\nF 3 3 q 0\nf 4 4 f 1\nC 1\nE\n"},
  // Entries that no open folder claims (parent 9 is nowhere) end the walk
  // of their folder and are not reported.
  {"a list out of order", "1\t1\t0\t0\t\t\n0\t2\t1\t1\ta\t\n0\t3\t9\t1\tz\t\n0\t4\t1\t1\tb\t\n",
   "1\t1\t0\t0\t\t\n0\t2\t1\t1\ta\t\n0\t4\t1\t1\tb\t\n",
   "B\nf 1 1 a 0\nf -1 2 b 3\nE\n"},
};

class PairDumpCase : public testing::TestWithParam<TPairCase>
{
};

// The stream is a temporary, closed at the end of its statement, so the text is on disk before the
// path is returned and the child opens it.
std::string Write(const CTempDir& dir, const char* pszName, const char* pszText)
{
  const std::string strPath = dir.GetPath() + "/" + pszName;
  std::ofstream(strPath) << pszText;
  return strPath;
}

} // namespace

TEST_P(PairDumpCase, PrintsTheReceiversCalls)
{
  const TPairCase& c = GetParam();
  CTempDir dir;
  const KOLVEX::TEST::TChildResult result =
    KOLVEX::TEST::RunChild({KVX_PAIRDUMP_PATH, Write(dir, "L.tsv", c.pszLeft), Write(dir, "R.tsv", c.pszRight)},
                           KOLVEX::TEST::TEnvChanges(), std::chrono::milliseconds(30000));
  // Checked first and fatally, so that a tool that failed shows its error text and not a
  // difference between traces.
  ASSERT_EQ(result.nStatus, 0) << result.strStderr;
  EXPECT_EQ(result.strStdout, c.pszTrace) << c.pszName;
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, PairDumpCase, testing::ValuesIn(kPairCases));

TEST(PairDump, RefusesAListItCannotRead)
{
  CTempDir dir;
  const std::string strGood = Write(dir, "good.tsv", "1\t1\t0\t0\t\t\n");
  // In turn: two fields too few, a folder field that is no number, a hash with characters that are
  // not hex digits, and a hash with an odd number of digits. An empty name or hash is fine as long
  // as its tab is there, as the good list shows.
  for (const char* pszBad : {"1\t1\t0\t0\n", "x\t1\t0\t0\ta\t\n", "0\t1\t0\t0\ta\tzz\n", "0\t1\t0\t0\ta\t123\n"})
  {
    const KOLVEX::TEST::TChildResult result = KOLVEX::TEST::RunChild(
      {KVX_PAIRDUMP_PATH, strGood, Write(dir, "bad.tsv", pszBad)}, KOLVEX::TEST::TEnvChanges(),
      std::chrono::milliseconds(30000));
    EXPECT_EQ(result.nStatus, 2) << pszBad;
    EXPECT_NE(result.strStderr.find("line 1"), std::string::npos) << pszBad;
    // Not even the opening B may appear, so both lists must be read in full before the walk starts
    // printing.
    EXPECT_TRUE(result.strStdout.empty());
  }
  const KOLVEX::TEST::TChildResult missing = KOLVEX::TEST::RunChild(
    {KVX_PAIRDUMP_PATH, strGood, dir.GetPath() + "/none.tsv"}, KOLVEX::TEST::TEnvChanges(),
    std::chrono::milliseconds(30000));
  // The same status as for an unreadable line; only the message tells the two apart.
  EXPECT_EQ(missing.nStatus, 2);
  EXPECT_NE(missing.strStderr.find("cannot open"), std::string::npos);
}

namespace {

CDataManager::TList ListOf(const char* pszText)
{
  std::istringstream in(pszText);
  CDataManager::TList list;
  std::string strError;
  // EXPECT and not ASSERT, since a fatal assertion can only return from a void function. After a
  // bad text the test goes on with what was read, but has failed.
  EXPECT_TRUE(CPairTrace::ReadList(in, list, strError)) << strError;
  return list;
}

// A receiver of the eight-argument forms: what the clobber node reads.
class CIdReceiver : public CCompareOutputBase
{
public:
  void AddFolder(int nLeft, int nRight, const KOLVEX::VCM::CString& strName, TState state, const unsigned& nLeftID,
                 const unsigned& nRightID, const unsigned& nLeftRev, const unsigned& nRightRev) override
  {
    Line("F", nLeft, nRight, strName, state, nLeftID, nRightID, nLeftRev, nRightRev);
  }
  void AddFile(int nLeft, int nRight, const KOLVEX::VCM::CString& strName, TState state, const unsigned& nLeftID,
               const unsigned& nRightID, const unsigned& nLeftRev, const unsigned& nRightRev) override
  {
    Line("f", nLeft, nRight, strName, state, nLeftID, nRightID, nLeftRev, nRightRev);
  }
  // The short forms leave a text of their own, so a manager that called them in place of the long
  // ones would show in the comparison.
  void AddFolder(int, int, const KOLVEX::VCM::CString&, TState) override { m_strText += "short F\n"; }
  void AddFile(int, int, const KOLVEX::VCM::CString&, TState) override { m_strText += "short f\n"; }
  void CloseFolder(TState state) override { m_strText += "C " + std::to_string(state) + "\n"; }
  // Begin and end leave no mark, so the text holds entries and closings only.
  void BeginDataAdd() override {}
  void EndDataAdd() override {}

  std::string m_strText;

private:
  void Line(const char* pszKind, int nLeft, int nRight, const KOLVEX::VCM::CString& strName, TState state,
            unsigned nLeftID, unsigned nRightID, unsigned nLeftRev, unsigned nRightRev)
  {
    std::ostringstream out;
    out << pszKind << ' ' << nLeft << ' ' << nRight << ' ' << strName.ToUTF8String() << ' ' << state << " ids "
        << nLeftID << ' ' << nRightID << " revs " << nLeftRev << ' ' << nRightRev << '\n';
    m_strText += out.str();
  }
};

} // namespace

TEST(PairingReceivers, EightArgumentFormsGetIdsAndRevisionsWithZeroForAMissingSide)
{
  // The two lists share no ID, so swapped sides would show at once, and the pairs can only come
  // from the names: 11 and 21 are both d.
  const CDataManager::TList left = ListOf("1\t10\t0\t0\t\t\n1\t11\t10\t0\td\t\n0\t12\t11\t7\tf\t01\n"
                                          "0\t13\t10\t3\tonly\t\n");
  const CDataManager::TList right = ListOf("1\t20\t0\t0\t\t\n1\t21\t20\t0\td\t\n0\t22\t21\t9\tf\t02\n"
                                           "0\t23\t20\t4\tnew\t\n");
  CIdReceiver receiver;
  CDataManager manager;
  EXPECT_TRUE(manager.CreateTrees(left, right, &receiver));
  // The hashes 01 and 02 make f changed, which d learns only at its closing: it opens with 0 and
  // closes with 1. Neither "only" nor "new" has a partner, so the left one goes first, each with
  // ID and revision 0 for the side it lacks.
  EXPECT_EQ(receiver.m_strText, "F 1 1 d 0 ids 11 21 revs 0 0\n"
                                "f 2 2 f 1 ids 12 22 revs 7 9\n"
                                "C 1\n"
                                "f 3 -1 only 2 ids 13 0 revs 3 0\n"
                                "f -1 3 new 3 ids 0 23 revs 0 4\n");
}

TEST(PairingReceivers, ShortFormsForwardToThePositionsForm)
{
  CPairTrace trace;
  // Called through the base type, where all the forms can be seen: in C++ a derived class that
  // overrides one form of a name hides the others.
  CCompareOutputBase& receiver = trace;
  // The form with one position takes it as the left one, and the right comes out as -1.
  receiver.AddFolder(4, KOLVEX::VCM::CString(L"d"), CCompareOutputBase::STATE_LEFT_ONLY);
  receiver.AddFile(5, KOLVEX::VCM::CString(L"f"), CCompareOutputBase::STATE_LEFT_ONLY);
  const unsigned nID = 8, nRev = 2, nNone = 0;
  receiver.AddFile(-1, 6, KOLVEX::VCM::CString(L"g"), CCompareOutputBase::STATE_RIGHT_ONLY, nNone, nID, nNone, nRev);
  receiver.AddFolder(1, 2, KOLVEX::VCM::CString(L"e"), CCompareOutputBase::STATE_CHANGED, nID, nID, nRev, nRev);
  EXPECT_EQ(trace.Text(), "F 4 -1 d 2\nf 5 -1 f 2\nf -1 6 g 3\nF 1 2 e 1\n");
}

namespace {

// Random depth-first lists over a small alphabet, so that names meet again
// further on, ties occur and kinds clash under one name.
class CRandomLists
{
public:
  explicit CRandomLists(uint32_t nSeed) : m_random(nSeed) {}

  // Makes nCount entries including the root; 0 gives a list without even a root. IDs rise by one
  // from nFirstID, and a parent always stands before its children.
  CDataManager::TList Make(int nCount, uint32_t nFirstID)
  {
    CDataManager::TList list;
    if (nCount == 0)
      return list;
    m_nNextID = nFirstID;
    TFileHashInfo root;
    root.bFolder = 1;
    root.nID = m_nNextID++;
    list.Add(root);
    // The IDs of the folders that can still take entries, innermost last. The root is never taken
    // off, so back() always has an element.
    std::vector<uint32_t> open{root.nID};
    while (list.GetSize() < nCount)
    {
      // Close a folder now and then, so that later entries go higher up.
      if (open.size() > 1 && Chance(30))
        open.pop_back();
      TFileHashInfo entry;
      entry.bFolder = Chance(25) ? 1 : 0;
      entry.nID = m_nNextID++;
      entry.nParentID = open.back();
      entry.nRevision = Pick(5);
      entry.strName = Name();
      // Sets one of the first three bytes to 0 or 1, so that equal and different hashes both come
      // up often. Folders keep the default hash.
      if (!entry.IsFolder())
        entry.aHash[Pick(3)] = static_cast<uint8_t>(Pick(2));
      list.Add(entry);
      // With four folders open, root included, a new folder is still listed but gets no children,
      // which bounds the depth and yields empty folders.
      if (entry.IsFolder() && open.size() < 4)
        open.push_back(entry.nID);
    }
    return list;
  }

  // The list with some entries dropped, renamed or given another hash, as a
  // later snapshot of the same stream would be.
  CDataManager::TList Vary(const CDataManager::TList& list)
  {
    CDataManager::TList varied;
    for (int i = 0; i < list.GetSize(); ++i)
    {
      TFileHashInfo entry = list[i];
      // The root always stays. When a folder is dropped its children keep their parent ID, so the
      // list then holds entries that no open folder claims, a case both walks must end alike.
      if (i > 0 && Chance(10))
        continue;
      if (i > 0 && Chance(10))
        entry.strName = Name();
      // Flipping one bit always gives another hash, where a newly drawn value could be the old
      // one.
      if (!entry.IsFolder() && Chance(15))
        entry.aHash[0] ^= 1;
      varied.Add(entry);
    }
    return varied;
  }

  // Two neighbours swapped: a list out of depth-first order.
  void Shuffle(CDataManager::TList& list)
  {
    // The root must stay first, so a swap needs at least two entries after it.
    if (list.GetSize() < 3)
      return;
    // Pick() gives 0 to size - 3, so i is 1 to size - 2 and i + 1 is still in the list. With three
    // entries i can only be 1.
    const int i = 1 + static_cast<int>(Pick(static_cast<uint32_t>(list.GetSize() - 2)));
    std::swap(list[i], list[i + 1]);
  }

  bool Chance(uint32_t nPercent) { return Pick(100) < nPercent; }
  // The distribution includes both ends, hence the - 1: Pick(4) gives 0 to 3. nBound must not be
  // 0, as the subtraction would wrap to the largest value.
  uint32_t Pick(uint32_t nBound) { return std::uniform_int_distribution<uint32_t>(0, nBound - 1)(m_random); }

private:
  KOLVEX::VCM::CString Name()
  {
    static const wchar_t kLetters[] = L"abAx";
    // Four letters in names of one or two give just 20 names, so the same name soon turns up
    // again. Both a and A are among them, to keep case in play.
    KOLVEX::VCM::CString strName(kLetters[Pick(4)]);
    if (Chance(30))
      strName += kLetters[Pick(4)];
    return strName;
  }

  std::mt19937 m_random;
  uint32_t m_nNextID = 1;
};

} // namespace

TEST(PairingIndex, MakesTheCallsOfThePlainWalkOnRandomLists)
{
  // A fixed seed, so a failing pair comes up again under the same number in the same build.
  CRandomLists random(20261229);
  int nDiffering = 0;
  for (int nPair = 0; nPair < 2000; ++nPair)
  {
    // From 0 to 300 entries, so empty lists are drawn as well.
    const int nLeftCount = static_cast<int>(random.Pick(301));
    CDataManager::TList left = random.Make(nLeftCount, 1);
    // Half the time the right list is a changed copy of the left and most entries pair. Otherwise
    // it is drawn on its own, and names meet only by chance under unrelated IDs.
    CDataManager::TList right =
      random.Chance(50) ? random.Vary(left) : random.Make(static_cast<int>(random.Pick(301)), 1 + random.Pick(3));
    if (random.Chance(10))
      random.Shuffle(right);
    CPairTrace expected;
    // A new walk for each pair, because the object keeps its lists and cursors after a run.
    CLiteralWalk().Run(left, right, expected);
    CPairTrace actual;
    CDataManager manager;
    manager.CreateTrees(left, right, &actual);
    // Stops at the first pair that differs, since the whole traces are printed.
    ASSERT_EQ(actual.Text(), expected.Text()) << "pair " << nPair;
    // A line ending in state 1 is a changed file or the closing of a changed folder. Each pair of
    // lists counts once, however many such lines it has.
    nDiffering += expected.Text().find(" 1\n") != std::string::npos ? 1 : 0;
  }
  // The lists must have met in every way, not only as equals.
  EXPECT_GT(nDiffering, 500);
}

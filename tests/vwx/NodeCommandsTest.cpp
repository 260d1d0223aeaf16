// The commands every node answers without a main frame: which of copy,
// cut, paste and save-list are enabled, the same for a selection of
// several rows, commands handed to every selected node, and the export of
// a node's list as comma-separated values.

#include "TempDir.h"
#include "TestNode.h"
#include "VWXCommandIDs.h"
#include "VWXNode.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CTempDir;
using TEST::CTestNode;
using TEST::TCallLog;

// Each row gives the answer expected from a node with the copy, cut and paste bits and from one
// with no bits. Two rows break the pattern: paste stays disabled although its bit is set, and
// saving the list is enabled even without bits. An ordinary number such as 20100 is disabled for
// both.
TEST(NodeCommands, UpdateUIFollowsTheStyleBits)
{
  CTestNode both(L"both", CNode::STYLE_CAN_COPY | CNode::STYLE_CAN_CUT | CNode::STYLE_CAN_PASTE);
  CTestNode none(L"none");
  struct TRow
  {
    unsigned int nCommand;
    bool bBoth, bNone;
  } rows[] = {{CMD_COPY, true, false}, {CMD_CUT, true, false},       {CMD_PASTE, false, false},
              {CMD_SAVE_LIST_AS, true, true}, {CMD_DELETE, false, false}, {20100, false, false}};
  for (const TRow& row : rows)
  {
    EXPECT_EQ(both.OnTreeUpdateUI(row.nCommand), row.bBoth) << row.nCommand;
    EXPECT_EQ(both.OnListUpdateUI(row.nCommand), row.bBoth) << row.nCommand;
    EXPECT_EQ(none.OnTreeUpdateUI(row.nCommand), row.bNone) << row.nCommand;
  }
  // Asked on behalf of a child, the parent refuses even saving the list, which it enabled for
  // itself above, and copy, which its style allows. The child forms therefore do not fall back on
  // the node's own answer.
  EXPECT_FALSE(both.OnChildTreeUpdateUI(CMD_SAVE_LIST_AS, CNodePtr(&none)));
  EXPECT_FALSE(both.OnChildListCmd(CMD_COPY, CPerspectivePtr(), CNodePtr(&none)));
}

// Enabling and carrying out are decided apart. The style bits would enable copy and cut here, yet
// with an empty perspective handle both come back as not handled.
TEST(NodeCommands, WithoutAFrameCopyAndCutAreNotHandled)
{
  CTestNode node(L"n", CNode::STYLE_CAN_COPY | CNode::STYLE_CAN_CUT);
  EXPECT_FALSE(node.OnTreeCmd(CMD_COPY, CPerspectivePtr()));
  EXPECT_FALSE(node.OnListCmd(CMD_CUT, CPerspectivePtr()));
  // The answer is true although the node has no paste bit and the update-UI calls report paste as
  // disabled.
  EXPECT_TRUE(node.OnTreeCmd(CMD_PASTE, CPerspectivePtr())) << "paste is the node's own";
  EXPECT_FALSE(node.OnTreeCmd(20100, CPerspectivePtr()));
}

// The listed node answers for a selection of its children.
class MultiSelection : public ::testing::Test
{
protected:
  // The three children share one log, so the order of calls across nodes can be checked and not
  // just the calls to each.
  MultiSelection()
  {
    for (CTestNode* pNode : {&a, &b, &c})
      pNode->ShareLog(&log);
  }
  // Takes plain pointers so that a test can mix in nullptr, which becomes an empty handle in the
  // selection.
  VCM::CArray<CNodePtr> Selection(std::initializer_list<CNode*> aNodes)
  {
    VCM::CArray<CNodePtr> aSelection;
    for (CNode* pNode : aNodes)
      aSelection.Add(CNodePtr(pNode));
    return aSelection;
  }

  // Declared before the nodes, so it is destroyed after them and the address they were given stays
  // valid for their whole life.
  TCallLog log;
  // Must stay above the nodes: members are initialised in the order of declaration, and a and b
  // read this value.
  const unsigned int STYLE = CNode::STYLE_CAN_COPY | CNode::STYLE_CAN_CUT;
  // Only c lacks the cut bit, so adding it to a selection turns the answer for cut from true to
  // false.
  CTestNode list{L"list"}, a{L"a", STYLE}, b{L"b", STYLE}, c{L"c", CNode::STYLE_CAN_COPY};
};

TEST_F(MultiSelection, CopyAndCutNeedEveryNodeToAllowThem)
{
  EXPECT_TRUE(list.OnListMultiUpdateUI(CMD_COPY, Selection({&a, &b, &c})));
  EXPECT_FALSE(list.OnListMultiUpdateUI(CMD_CUT, Selection({&a, &b, &c}))) << "c refuses cut";
  EXPECT_TRUE(list.OnListMultiUpdateUI(CMD_CUT, Selection({&a, &b})));
  // An empty handle counts as a refusal, whether it comes last, as here, or first, as in the next
  // line.
  EXPECT_FALSE(list.OnListMultiUpdateUI(CMD_COPY, Selection({&a, nullptr})));
  EXPECT_FALSE(list.OnListMultiUpdateUI(CMD_CUT, Selection({nullptr, &a})));
  EXPECT_FALSE(list.OnListMultiUpdateUI(CMD_PASTE, Selection({&a})));
  EXPECT_FALSE(list.OnListMultiCmd(CMD_PASTE, Selection({&a}), CPerspectivePtr()));
}

// With no node to refuse, a question put to every node comes out true. Paste is the exception and
// stays false, so its refusal cannot depend on what the selection holds.
TEST_F(MultiSelection, AnEmptySelectionEnablesEverythingButPaste)
{
  for (unsigned int nCommand : {20171u, 20301u, 20144u, 20166u, 20100u})
    EXPECT_TRUE(list.OnListMultiUpdateUI(nCommand, Selection({}))) << nCommand;
  EXPECT_FALSE(list.OnListMultiUpdateUI(CMD_PASTE, Selection({})));
  EXPECT_TRUE(list.OnListMultiCmd(20100, Selection({}), CPerspectivePtr()));
}

TEST_F(MultiSelection, OtherCommandsAskEveryNode)
{
  // The refusal sits in the middle: whether c is still called shows if the walk goes on after a
  // false.
  a.SetListAnswer(20100, true);
  b.SetListAnswer(20100, false);
  c.SetListAnswer(20100, true);
  EXPECT_FALSE(list.OnListMultiCmd(20100, Selection({&a, &b, &c}), CPerspectivePtr()));
  EXPECT_EQ(log.aCalls, (std::vector<std::string>{"ListCmd a 20100", "ListCmd b 20100", "ListCmd c 20100"}))
    << "even after a false";
  b.SetListAnswer(20100, true);
  EXPECT_TRUE(list.OnListMultiCmd(20100, Selection({&a, &b, &c}), CPerspectivePtr()));
  // The empty handle makes the result false although a itself answers true.
  EXPECT_FALSE(list.OnListMultiCmd(20100, Selection({&a, nullptr}), CPerspectivePtr()));

  // Drops the entries of the three command runs above, so that the comparison below sees update-UI
  // calls alone. The answer set for b serves both kinds of call, and c is missing from the
  // expected log because b has already said no.
  log.Clear();
  b.SetListAnswer(20100, false);
  EXPECT_FALSE(list.OnListMultiUpdateUI(20100, Selection({&a, &b, &c})));
  EXPECT_EQ(log.aCalls, (std::vector<std::string>{"ListUpdateUI a 20100", "ListUpdateUI b 20100"}))
    << "update-UI stops at the first false";
}

// --- the list export ------------------------------------------------------------

class ListExport : public ::testing::Test
{
protected:
  ListExport()
  {
    list.SetColumns({L"name", L"size"});
    // The third name contains a quote, which the export has to double.
    const wchar_t* aCells[][2] = {{L"alpha", L"1"}, {L"beta", L"22"}, {L"gam\"ma", L"3"}};
    for (auto& aRow : aCells)
    {
      // The vector owns the nodes, and the list is handed plain pointers to them.
      children.push_back(std::make_unique<CTestNode>(aRow[0]));
      children.back()->SetCell(0, aRow[0]);
      children.back()->SetCell(1, aRow[1]);
    }
    list.Populate({children[0].get(), children[1].get(), children[2].get()});
  }

  CTempDir dir;
  CTestNode list{L"list"};
  std::vector<std::unique_ptr<CTestNode>> children;
};

// The first line written is alpha's, so the column titles are not exported. The cell gam"ma shows
// the quoting: its quote becomes two, and the whole is wrapped in another pair.
TEST_F(ListExport, EveryCellQuotedAQuoteDoubledOneLineAChildEndedByCrLf)
{
  const VCM::CString strPath(dir.File("list.csv"));
  ASSERT_TRUE(list.OutputListAsCSV(strPath));
  EXPECT_EQ(CTempDir::ReadAll(strPath.ToUTF8String()), "\"alpha\",\"1\"\r\n\"beta\",\"22\"\r\n\"gam\"\"ma\",\"3\"\r\n");
}

TEST_F(ListExport, TextIsWrittenAsUtf8WithoutAMark)
{
  children[0]->SetCell(0, L"caf\u00e9");
  list.SetColumns({L"name"});
  const VCM::CString strPath(dir.File("utf8.csv"));
  ASSERT_TRUE(list.OutputListAsCSV(strPath));
  // Nine bytes make up the first line: the opening quote, three letters, two bytes for the
  // accented letter, the closing quote, then CR and LF. Comparing from byte 0 means a byte order
  // mark would fail the test.
  EXPECT_EQ(CTempDir::ReadAll(strPath.ToUTF8String()).substr(0, 9), "\"caf\xC3\xA9\"\r\n");
}

// The line end belongs to the child, not to its cells: two children without columns still give two
// line ends.
TEST_F(ListExport, NoColumnsGiveEmptyLines)
{
  CTestNode bare(L"bare");
  bare.Populate({children[0].get(), children[1].get()});
  const VCM::CString strPath(dir.File("bare.csv"));
  ASSERT_TRUE(bare.OutputListAsCSV(strPath));
  EXPECT_EQ(CTempDir::ReadAll(strPath.ToUTF8String()), "\r\n\r\n");
}

TEST_F(ListExport, AnExistingFileIsReplaced)
{
  const VCM::CString strPath(dir.File("old.csv"));
  {
    // The earlier content is 52 bytes and the new export 28, so a file overwritten without being
    // truncated would show a leftover tail. The block closes the file before the export opens it.
    FILE* pFile = std::fopen(strPath.ToUTF8String().c_str(), "w");
    ASSERT_NE(pFile, nullptr);
    std::fputs("a much longer earlier content that must not survive\n", pFile);
    std::fclose(pFile);
  }
  // Cells are picked by column position, not by title: the single column is called size, yet the
  // export writes cell 0, the names.
  list.SetColumns({L"size"});
  ASSERT_TRUE(list.OutputListAsCSV(strPath));
  EXPECT_EQ(CTempDir::ReadAll(strPath.ToUTF8String()), "\"alpha\"\r\n\"beta\"\r\n\"gam\"\"ma\"\r\n");
}

TEST_F(ListExport, AMissingFolderGivesFalseAndNoFile)
{
  const std::string strPath = dir.GetPath() + "/missing/list.csv";
  EXPECT_FALSE(list.OutputListAsCSV(VCM::CString(wxString::FromUTF8(strPath))));
  struct stat tInfo;
  EXPECT_NE(::stat(strPath.c_str(), &tInfo), 0);
  // The folder is checked as well, since the export must not create it on the way.
  EXPECT_NE(::stat((dir.GetPath() + "/missing").c_str(), &tInfo), 0);
}

// A device cannot take the whole list: the export fails as the stream
// does, and the device is left where it is.
TEST_F(ListExport, AFailedWriteThrowsOn)
{
  // On Linux this device can be opened but refuses every write for lack of space. Elsewhere it may
  // not exist, and the test is skipped.
  if (::access("/dev/full", W_OK) != 0)
    GTEST_SKIP() << "no /dev/full here";
  // Opening succeeds here, so the failure comes from writing and reaches the caller as an
  // exception, unlike the missing folder above, which gives false.
  EXPECT_ANY_THROW(list.OutputListAsCSV(VCM::CString(L"/dev/full")));
  struct stat tInfo;
  EXPECT_EQ(::stat("/dev/full", &tInfo), 0);
}

} // namespace
} // namespace KOLVEX

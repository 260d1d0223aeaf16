// The property set: adding and re-adding, lookups once per pass, the
// category walk and sort, colours owned by exactly one node, and nodes made
// again where freed ones were.

#include "VWEProperties.h"

#include <gtest/gtest.h>

#include <wx/colour.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CString;
using KOLVEX::VWE::CProperties;
using KOLVEX::VWE::CPropertyNode;

namespace {

// Lists the names in the order of the set, inactive nodes included. The cursor belongs to the
// caller: GetFirstProperty sets it and each GetNextProperty moves it on until null ends the walk.
std::vector<std::wstring> Names(const CProperties& properties)
{
  std::vector<std::wstring> names;
  int nCursor = 0;
  for (CPropertyNode* pNode = properties.GetFirstProperty(nCursor); pNode != nullptr;
       pNode = properties.GetNextProperty(nCursor))
    names.push_back(pNode->m_strName.ToStdWstring());
  return names;
}

CArray<CString> Strings(std::initializer_list<const wchar_t*> texts)
{
  CArray<CString> strings;
  for (const wchar_t* pszText : texts)
    strings.Add(pszText);
  return strings;
}

} // namespace

// These are the values that the next test expects again from nodes made in used memory.
TEST(PropertyNode, NewNodeValues)
{
  CPropertyNode node;
  EXPECT_TRUE(node.m_strName.empty());
  EXPECT_TRUE(node.m_strCategory.empty());
  EXPECT_TRUE(node.m_strHelp.empty());
  EXPECT_EQ(node.m_eType, CPropertyNode::propString);
  EXPECT_TRUE(node.m_strValue.empty());
  EXPECT_FALSE(node.m_bValue);
  EXPECT_EQ(node.m_nValue, 0);
  EXPECT_EQ(node.m_astrChoices.GetCount(), 0);
  EXPECT_EQ(node.m_anChoiceValues.GetCount(), 0u);
  EXPECT_EQ(node.m_astrChoiceWXIds.GetCount(), 0);
  EXPECT_EQ(node.m_pColour, nullptr);
  EXPECT_FALSE(node.m_tFont.IsOk());
  EXPECT_TRUE(node.m_bActive);
  EXPECT_FALSE(node.m_bProcessed);
  EXPECT_FALSE(node.m_bSizerItem);
}

// Nodes are made again in the memory of nodes freed before, on this thread
// and on one that ends with nodes of its own kept.
TEST(PropertyNode, ANodeMadeWhereAFreedOneWasStartsAsANewNode)
{
  // Fills strings, choice lists and an owned colour, so that a member left over from a freed node
  // would be noticed. The set takes over the colour made with new.
  auto fill = [](CProperties& properties, int nRound) {
    properties.AddStringProperty(L"Styles", L"Label", L"help", wxString::Format(L"label %d", nRound));
    properties.AddColourProperty(L"Styles", L"Background Colour", L"", new wxColour(1, 2, static_cast<unsigned char>(nRound)));
    properties.AddStringArrayProperty(L"Styles", L"Border", L"", Strings({L"A", L"B"}), 1, wxArrayInt(), Strings({L"wxA", L"wxB"}));
  };
  for (int nRound = 0; nRound < 3; ++nRound)
  {
    CProperties properties;
    fill(properties, nRound);
    // The copy has nodes of its own, so each round frees two sets of three nodes at its end, 18 in
    // all, and the next round can get their memory back.
    CProperties copy(properties);
    CPropertyNode* pNode = nullptr;
    ASSERT_TRUE(copy.GetPropertyByName(L"Label", pNode, false));
    EXPECT_EQ(pNode->m_strValue, wxString::Format(L"label %d", nRound));
  }
  // Holding 100 nodes at once keeps them from reusing each other's memory. That is more than the
  // 18 freed above, so reused and new memory can both be among them.
  std::vector<std::unique_ptr<CPropertyNode>> apNodes;
  for (int i = 0; i < 100; ++i)
    apNodes.emplace_back(new CPropertyNode());
  for (const auto& pNode : apNodes)
  {
    EXPECT_TRUE(pNode->m_strName.empty() && pNode->m_strValue.empty() && pNode->m_strHelp.empty());
    EXPECT_EQ(pNode->m_pColour, nullptr);
    EXPECT_EQ(pNode->m_astrChoices.GetCount(), 0);
    EXPECT_EQ(pNode->m_astrChoiceWXIds.GetCount(), 0);
    EXPECT_TRUE(pNode->m_bActive);
    EXPECT_FALSE(pNode->m_bProcessed);
  }
  // Frees the nodes on this thread before the other one starts making its own.
  apNodes.clear();
  std::thread worker([&fill] {
    CProperties properties;
    fill(properties, 7);
  });
  // The join has to come before the set below: the worker uses fill by reference, and its nodes
  // must be gone before this thread makes more.
  worker.join();
  CProperties after;
  fill(after, 8);
  EXPECT_EQ(Names(after), (std::vector<std::wstring>{L"Label", L"Background Colour", L"Border"}));
}

TEST(PropertyNode, SetChoiceSelectsTheFirstLabelOrChangesNothing)
{
  CPropertyNode node;
  // The label "Two" stands twice, at 1 and 2; the search has to stop at index 1.
  node.m_astrChoices = Strings({L"One", L"Two", L"Two"});
  node.m_nValue = 0;
  node.m_strValue = L"One";
  EXPECT_TRUE(node.SetChoice(L"Two"));
  EXPECT_EQ(node.m_nValue, 1);
  EXPECT_EQ(node.m_strValue, L"Two");
  // Labels compare with case. A miss returns false and leaves both index and text, so the two
  // can't drift apart.
  EXPECT_FALSE(node.SetChoice(L"two"));
  EXPECT_EQ(node.m_nValue, 1);
  EXPECT_EQ(node.m_strValue, L"Two");
}

TEST(PropertyNode, SetColourText)
{
  // Each part is written as two upper-case hex digits with a leading zero: 1, 2, 3 gives "#010203"
  // and not "#123".
  const struct
  {
    unsigned char r, g, b;
    const wchar_t* pszText;
  } aCases[] = {{255, 0, 0, L"#FF0000"}, {1, 2, 3, L"#010203"}, {255, 255, 255, L"#FFFFFF"}, {0xAB, 0xCD, 0xEF, L"#ABCDEF"}};
  for (const auto& c : aCases)
  {
    CPropertyNode node;
    node.SetColour(new wxColour(c.r, c.g, c.b));
    EXPECT_EQ(node.m_strValue, c.pszText);
  }
}

// Under the address sanitizer a shared or leaked colour object shows.
TEST(PropertyNode, ASecondColourIsCopiedAndStaysTheCallers)
{
  CPropertyNode node;
  wxColour* pFirst = new wxColour(255, 0, 0);
  // The node has no colour yet, so it takes over this very object and will delete it; the test
  // must not.
  node.SetColour(pFirst);
  EXPECT_EQ(node.m_pColour, pFirst);
  wxColour second(1, 2, 3);
  // The node already owns a colour, so only the value is copied into it. The argument lives on the
  // stack, and taking it over would end in deleting a local variable.
  node.SetColour(&second);
  EXPECT_EQ(node.m_pColour, pFirst) << "the node keeps its own object";
  EXPECT_EQ(*node.m_pColour, wxColour(1, 2, 3));
  EXPECT_EQ(node.m_strValue, L"#010203");
  // The node's own object as the argument must survive: deleting it before reading it would break
  // this.
  node.SetColour(node.m_pColour);
  EXPECT_EQ(node.m_strValue, L"#010203");

  // A copied pointer would be deleted by both nodes, so copying and assigning must each make a new
  // colour with an equal value.
  CPropertyNode copy(node);
  ASSERT_NE(copy.m_pColour, nullptr);
  EXPECT_NE(copy.m_pColour, node.m_pColour);
  EXPECT_EQ(*copy.m_pColour, wxColour(1, 2, 3));
  CPropertyNode assigned;
  assigned = node;
  EXPECT_NE(assigned.m_pColour, node.m_pColour);
  EXPECT_EQ(*assigned.m_pColour, wxColour(1, 2, 3));
}

TEST(PropertySet, AddingANameTwiceKeepsOneNodeWhereItStood)
{
  CProperties properties;
  properties.AddStringProperty(L"Styles", L"Border", L"first help", L"first");
  properties.AddNumericProperty(L"Size", L"Width", L"", 5);
  // Done before the name is added again, to show that re-adding replaces the content of the node
  // but not its active state.
  properties.DeactivatePropertyByName(L"Border");
  properties.SetAddingSizerItem(true);
  properties.AddBoolProperty(L"Layout", L"Border", L"second help", L"wxTOP", true);
  properties.SetAddingSizerItem(false);
  EXPECT_EQ(Names(properties), (std::vector<std::wstring>{L"Border", L"Width"}));
  CPropertyNode* pNode = nullptr;
  // The answer is false for an inactive node, yet pNode is filled, so callers must not take false
  // to mean that the name is missing.
  EXPECT_FALSE(properties.GetPropertyByName(L"Border", pNode, false)) << "a deactivated node stays inactive";
  ASSERT_NE(pNode, nullptr);
  EXPECT_EQ(pNode->m_strCategory, L"Layout");
  EXPECT_EQ(pNode->m_strHelp, L"second help");
  EXPECT_EQ(pNode->m_eType, CPropertyNode::propBool);
  // A yes/no keeps its wx name in m_strValue and its state in m_bValue.
  EXPECT_EQ(pNode->m_strValue, L"wxTOP");
  EXPECT_TRUE(pNode->m_bValue);
  EXPECT_TRUE(pNode->m_bSizerItem) << "the re-added node takes the set's sizer-item marking";
  // The pointer taken earlier is still good because the same node is filled again. Marking is off
  // now and a string has no yes/no, so both flags must fall back to false.
  properties.AddStringProperty(L"Styles", L"Border", L"", L"third");
  EXPECT_FALSE(pNode->m_bSizerItem);
  EXPECT_FALSE(pNode->m_bValue);
}

TEST(PropertySet, ReAddingKeepsTheProcessedMarkAndTakesOverAColour)
{
  CProperties properties;
  properties.AddColourProperty(L"Styles", L"Background Colour", L"", new wxColour(1, 2, 3));
  CPropertyNode* pNode = nullptr;
  // The first marking lookup answers true and sets the processed mark that the last check of this
  // test finds again.
  EXPECT_TRUE(properties.GetPropertyByName(L"Background Colour", pNode, true));
  // The set takes over the second object too: the leak checker shows if not.
  properties.AddColourProperty(L"Styles", L"Background Colour", L"", new wxColour(4, 5, 6));
  EXPECT_EQ(pNode->m_strValue, L"#040506");
  EXPECT_EQ(*pNode->m_pColour, wxColour(4, 5, 6));
  EXPECT_FALSE(properties.GetPropertyByName(L"Background Colour", pNode, true)) << "still processed";
}

TEST(PropertySet, LookupsWithAndWithoutMarking)
{
  CProperties properties;
  properties.AddNumericProperty(L"Layout", L"Border Width", L"", 4);
  properties.AddNumericProperty(L"Layout", L"Stretch Factor", L"", 0);
  properties.DeactivatePropertyByName(L"Stretch Factor");
  // An unknown name is passed over; no node is made for it.
  properties.DeactivatePropertyByName(L"Nowhere");
  CPropertyNode* pNode = nullptr;
  EXPECT_TRUE(properties.GetPropertyByName(L"Border Width", pNode, true));
  EXPECT_EQ(pNode->m_nValue, 4);
  // The second marking lookup in one pass answers false but still hands out the node. This is how
  // a property is handled once per pass.
  EXPECT_FALSE(properties.GetPropertyByName(L"Border Width", pNode, true));
  EXPECT_NE(pNode, nullptr);
  EXPECT_TRUE(properties.GetPropertyByName(L"Border Width", pNode, false)) << "without marking the active flag answers";
  // Starts a new pass: the marks are cleared, while the inactive node stays inactive.
  properties.ResetProcessing();
  EXPECT_TRUE(properties.GetPropertyByName(L"Border Width", pNode, true));
  EXPECT_FALSE(properties.GetPropertyByName(L"Stretch Factor", pNode, true));
  ASSERT_NE(pNode, nullptr) << "an inactive node is returned";
  EXPECT_EQ(pNode->m_strName, L"Stretch Factor");
  // Any non-null value will do here. It is never followed, and it proves that a miss writes null
  // instead of leaving the pointer as it was.
  pNode = reinterpret_cast<CPropertyNode*>(&properties);
  EXPECT_FALSE(properties.GetPropertyByName(L"border width", pNode, true));
  EXPECT_EQ(pNode, nullptr) << "names compare exactly";
}

TEST(PropertySet, GetNodeHandsANewNodeToTheCaller)
{
  CProperties properties;
  properties.AddStringProperty(L"Styles", L"Label", L"", L"x");
  // Starts as true so that the false below must have been written by the call.
  bool bCreated = true;
  CPropertyNode* pNode = properties.GetNode(L"Label", bCreated);
  EXPECT_FALSE(bCreated);
  EXPECT_EQ(pNode->m_strValue, L"x");
  // An unknown name gives a new node that the set does not keep, so the caller has to delete it,
  // as the last line does.
  CPropertyNode* pNew = properties.GetNode(L"Other", bCreated);
  EXPECT_TRUE(bCreated);
  EXPECT_EQ(Names(properties), std::vector<std::wstring>{L"Label"}) << "the new node is not in the set";
  delete pNew;
}

TEST(PropertySet, ChoiceOutsideItsLabelsThrowsAndChangesNothing)
{
  CProperties properties;
  wxArrayInt anValues;
  // Two labels allow index 0 and 1, so 2 throws. The check must come before the node is put into
  // the set, or a half-filled property would stay behind.
  EXPECT_ANY_THROW(properties.AddStringArrayProperty(L"Layout", L"Align H", L"", Strings({L"A", L"B"}), 2, anValues,
                                                     CArray<CString>()));
  EXPECT_TRUE(Names(properties).empty());
  properties.AddStringArrayProperty(L"Layout", L"Align H", L"", Strings({L"A", L"B"}), 1, anValues, CArray<CString>());
  CPropertyNode* pNode = nullptr;
  ASSERT_TRUE(properties.GetPropertyByName(L"Align H", pNode, false));
  EXPECT_EQ(pNode->m_nValue, 1);
  EXPECT_EQ(pNode->m_strValue, L"B");
}

TEST(PropertySet, ACopyOutlivesItsSourceWithItsOwnColour)
{
  // Held by a pointer so that the source can be destroyed before its copies are looked at.
  auto pSource = std::make_unique<CProperties>();
  pSource->AddColourProperty(L"Styles", L"Background Colour", L"", new wxColour(9, 8, 7));
  pSource->AddFontProperty(L"Styles", L"Font", L"", wxFont());
  CProperties copy(*pSource);
  CProperties assigned;
  // Gives the target a node and a colour of its own, so the assignment has to release old content;
  // the names below show that nothing of it remains.
  assigned.AddColourProperty(L"Styles", L"Foreground Colour", L"", new wxColour(1, 1, 1));
  assigned = *pSource;
  pSource.reset();
  for (CProperties* pSet : {&copy, &assigned})
  {
    CPropertyNode* pNode = nullptr;
    ASSERT_TRUE(pSet->GetPropertyByName(L"Background Colour", pNode, false));
    ASSERT_NE(pNode->m_pColour, nullptr);
    EXPECT_EQ(*pNode->m_pColour, wxColour(9, 8, 7));
    EXPECT_EQ(pNode->m_strValue, L"#090807");
    EXPECT_EQ(Names(*pSet), (std::vector<std::wstring>{L"Background Colour", L"Font"}));
  }
}

TEST(PropertySet, SortByCategoryIsDescendingAndStable)
{
  // Size and Sizer share a beginning: the longer text counts as greater, so in descending order
  // Sizer comes first.
  const wchar_t* const aCategories[] = {L"Kolvex", L"Layout", L"Styles", L"Size", L"Sizer", L"Options", L"NotebookPage"};
  CProperties properties;
  // The second round adds each category again, far from its first node. A stable sort then keeps
  // "Styles 1" before "Styles 2".
  for (int nRound = 1; nRound <= 2; ++nRound)
  {
    for (const wchar_t* pszCategory : aCategories)
      properties.AddNumericProperty(pszCategory, CString(pszCategory) + wxString::Format(L" %d", nRound), L"", nRound);
  }
  properties.SortByCategory();
  EXPECT_EQ(Names(properties),
            (std::vector<std::wstring>{L"Styles 1", L"Styles 2", L"Sizer 1", L"Sizer 2", L"Size 1", L"Size 2",
                                       L"Options 1", L"Options 2", L"NotebookPage 1", L"NotebookPage 2", L"Layout 1",
                                       L"Layout 2", L"Kolvex 1", L"Kolvex 2"}));
  int nChanges = 0;
  int nCursor = 0;
  bool bNewCategory = true;
  // The first node is fetched by the other call, so the loop compares each later node with the one
  // before it.
  CPropertyNode* pPrevious = properties.GetFirstProperty(nCursor);
  for (CPropertyNode* pNode = properties.GetNextProperty(nCursor, bNewCategory); pNode != nullptr;
       pNode = properties.GetNextProperty(nCursor, bNewCategory))
  {
    EXPECT_EQ(bNewCategory, pNode->m_strCategory != pPrevious->m_strCategory) << pNode->m_strName.ToUTF8String();
    nChanges += bNewCategory ? 1 : 0;
    pPrevious = pNode;
  }
  EXPECT_FALSE(bNewCategory) << "false past the end";
  // Seven categories in a row have six borders between them.
  EXPECT_EQ(nChanges, 6);
  // A cursor of -1 stands before the first node, so the next step lands on it. It has no node
  // before it, and that does not count as a new category.
  nCursor = -1;
  properties.GetNextProperty(nCursor, bNewCategory);
  EXPECT_FALSE(bNewCategory) << "false for the first node";
}

TEST(PropertySet, SortRunsOnlyAfterNodesWereAdded)
{
  CProperties properties;
  properties.AddStringProperty(L"A", L"a", L"", L"");
  properties.AddStringProperty(L"B", L"b", L"", L"");
  properties.SortByCategory();
  EXPECT_EQ(Names(properties), (std::vector<std::wstring>{L"b", L"a"}));
  // Re-adding changes a category but adds no node: the order stays.
  properties.AddStringProperty(L"C", L"a", L"", L"");
  properties.SortByCategory();
  EXPECT_EQ(Names(properties), (std::vector<std::wstring>{L"b", L"a"}));
  // A really new node makes the next sort run, and it also picks up the change made before: C, B,
  // 0 gives a, b, c.
  properties.AddStringProperty(L"0", L"c", L"", L"");
  properties.SortByCategory();
  EXPECT_EQ(Names(properties), (std::vector<std::wstring>{L"a", L"b", L"c"}));
}

// The data object of node drags against the main frame's node clipboard:
// what it empties, which nodes join a drag, and how a drop target is asked.

#include "ControlsFixture.h"
#include "VWXImageFactory.h"
#include "VWXDnDDataObject.h"
#include "VWXMainFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CDnDDataObject;
using VWX::CNodePtr;

// A node of a chosen type that may or may not be dragged, answering drops
// as told and recording what it was asked with.
class CTestNode : public VWX::CNode
{
public:
  CTestNode(int nType, bool bDrag, bool bAnswer)
    : VWX::CNode(static_cast<VWX::TNodeType>(nType), nullptr, VWX::IMG_APPLICATION, VWX::IMG_APPLICATION, VCM::CString(), 0),
      m_bDrag(bDrag),
      m_bAnswer(bAnswer)
  {
  }
  bool CanDrag() const override { return m_bDrag; }
  bool CanDrop(const VCM::CArray<CNodePtr>& aNodes) const override
  {
    Record(aNodes);
    return m_bAnswer;
  }
  bool DoDrop(const VCM::CArray<CNodePtr>& aNodes) override
  {
    Record(aNodes);
    return m_bAnswer;
  }

  mutable int m_nAsked = 0;
  mutable std::vector<uint32_t> m_aSeen;
  mutable const VCM::CArray<CNodePtr>* m_pSeen = nullptr;

private:
  void Record(const VCM::CArray<CNodePtr>& aNodes) const
  {
    ++m_nAsked;
    m_pSeen = &aNodes;
    m_aSeen.clear();
    for (int i = 0; i < aNodes.GetCount(); ++i)
      m_aSeen.push_back(aNodes[i]->GetNodeID());
  }

  bool m_bDrag;
  bool m_bAnswer;
};

class DnDDataObjectTest : public TEST::CControlsFixture
{
protected:
  static VWX::CFrameBase& Frame() { return *VWX::GetMainFrameBase(); }

  std::vector<uint32_t> Clipboard(bool* pbCut = nullptr) const
  {
    VCM::CArray<CNodePtr> aNodes(0);
    bool bCut = false;
    Frame().GetCopyNodes(aNodes, bCut);
    if (pbCut != nullptr)
      *pbCut = bCut;
    std::vector<uint32_t> aIds;
    for (int i = 0; i < aNodes.GetCount(); ++i)
      aIds.push_back(aNodes[i]->GetNodeID());
    return aIds;
  }

  void CutNodes(std::initializer_list<VWX::CNode*> aList)
  {
    VCM::CArray<CNodePtr> aNodes(0);
    for (VWX::CNode* pNode : aList)
      aNodes.Add(CNodePtr(pNode));
    Frame().SetCopyNodes(aNodes, true);
  }

  CTestNode m_tFile{40, true, true};
  CTestNode m_tFolder{41, true, true};
  CTestNode m_tFixed{42, false, true};
};

TEST_F(DnDDataObjectTest, MakingAndDestroyingTheObjectEmptiesTheClipboard)
{
  CutNodes({&m_tFile});
  auto pObject = std::make_unique<CDnDDataObject>();
  bool bCut = true;
  EXPECT_TRUE(Clipboard(&bCut).empty());
  EXPECT_FALSE(bCut);
  EXPECT_FALSE(Frame().HaveCopiedItems());

  // A cut made while the drag runs goes with the object.
  CutNodes({&m_tFolder});
  ASSERT_TRUE(Frame().HaveCopiedItems());
  pObject.reset();
  EXPECT_TRUE(Clipboard(&bCut).empty());
  EXPECT_FALSE(bCut);
  EXPECT_FALSE(Frame().HaveCopiedItems());
}

TEST_F(DnDDataObjectTest, OnlyDraggableNodesJoinTheDragInTheOrderAdded)
{
  CDnDDataObject tObject;
  tObject.Add(CNodePtr(&m_tFolder));
  tObject.Add(CNodePtr());
  tObject.Add(CNodePtr(&m_tFixed));
  tObject.Add(CNodePtr(&m_tFile));
  bool bCut = true;
  EXPECT_EQ(Clipboard(&bCut), (std::vector<uint32_t>{m_tFolder.GetNodeID(), m_tFile.GetNodeID()}));
  EXPECT_FALSE(bCut);
}

TEST_F(DnDDataObjectTest, ToOtherApplicationsTheObjectIsAnEmptyUnicodeText)
{
  CDnDDataObject tObject;
  tObject.Add(CNodePtr(&m_tFile));
  EXPECT_EQ(tObject.GetText(), wxString());
  EXPECT_EQ(tObject.GetPreferredFormat(), wxDataFormat(wxDF_UNICODETEXT));
}

TEST_F(DnDDataObjectTest, ATargetThatIsEmptyOrItselfDraggedIsRefusedUnasked)
{
  CTestNode tTarget(41, true, true);
  CDnDDataObject tObject;
  tObject.Add(CNodePtr(&m_tFile));
  tObject.Add(CNodePtr(&tTarget));
  EXPECT_FALSE(tObject.CanDrop(CNodePtr()));
  EXPECT_FALSE(tObject.DoDrop(CNodePtr()));
  EXPECT_FALSE(tObject.CanDrop(CNodePtr(&tTarget)));
  EXPECT_EQ(tTarget.m_nAsked, 0);
  // A node of the same type that is not dragged is asked.
  EXPECT_TRUE(tObject.CanDrop(CNodePtr(&m_tFolder)));
  EXPECT_EQ(m_tFolder.m_nAsked, 1);
}

TEST_F(DnDDataObjectTest, TheTargetIsAskedWithTheDraggedNodesAndItsAnswerGiven)
{
  struct TCase
  {
    bool bDragSomething;
    bool bAnswer;
  };
  for (const TCase tCase : {TCase{false, true}, TCase{false, false}, TCase{true, true}, TCase{true, false}})
  {
    SCOPED_TRACE(testing::Message() << tCase.bDragSomething << tCase.bAnswer);
    CTestNode tTarget(50, false, tCase.bAnswer);
    CDnDDataObject tObject;
    std::vector<uint32_t> aDragged;
    if (tCase.bDragSomething)
    {
      tObject.Add(CNodePtr(&m_tFile));
      tObject.Add(CNodePtr(&m_tFolder));
      aDragged = {m_tFile.GetNodeID(), m_tFolder.GetNodeID()};
    }
    EXPECT_EQ(tObject.CanDrop(CNodePtr(&tTarget)), tCase.bAnswer);
    EXPECT_EQ(tTarget.m_aSeen, aDragged);
    // A copy to judge by, the clipboard's own array to drop.
    EXPECT_NE(tTarget.m_pSeen, &Frame().GetCopyNodes());
    EXPECT_EQ(tObject.DoDrop(CNodePtr(&tTarget)), tCase.bAnswer);
    EXPECT_EQ(tTarget.m_aSeen, aDragged);
    EXPECT_EQ(tTarget.m_pSeen, &Frame().GetCopyNodes());
    EXPECT_EQ(tTarget.m_nAsked, 2);
  }
  EXPECT_FALSE(Frame().HaveCopiedItems());
}

} // namespace
} // namespace KOLVEX

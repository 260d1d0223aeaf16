#pragma once
// A tree view on a real window of the full client, over test nodes, with a
// perspective that records the windows it is asked to open.

#include "BarePerspective.h"
#include "TestNode.h"
#include "VWXPerspective.h"
#include "VWXTreeView.h"

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

// Records "name mode" for every window it opens.
class COpenRecordingPerspective : public CBarePerspective
{
public:
  COpenRecordingPerspective();
  ~COpenRecordingPerspective() override;
  void OpenWindow(VWX::CNodePtr node, VWX::TWndLaunchMode nMode, unsigned int nFlags) override;

  std::vector<std::string> aOpened;
};

// A test node whose tree answers a test sets: commands it records and may
// throw for, a sort column, a file to drag, drops it takes or refuses.
class CTreeTestNode : public CTestNode
{
public:
  explicit CTreeTestNode(const wchar_t* pszName, unsigned int nStyle = 0) : CTestNode(pszName, nStyle) {}

  bool OnTreeCmd(unsigned int nCommand, VWX::CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  int GetTreeSortCol() const override { return nSortCol; }
  int Sort(VWX::CNodePtr a, VWX::CNodePtr b, char nColumn) override;
  VCM::CString GetTreeTxt() const override;
  VCM::CString GetFileDnDSource() override { return strFile; }
  bool CanDrag() const override { return bCanDrag; }
  bool CanDrop(const VCM::CArray<VWX::CNodePtr>& aNodes) const override;
  bool DoDrop(const VCM::CArray<VWX::CNodePtr>& aNodes) override;
  void Refresh(int nDepth, bool bForce, bool bDeferred) override;

  std::vector<unsigned int> aCommands;
  std::string strThrow;
  std::string strThrowOnText;
  std::string strThrowOnLoad;
  int nSortCol = -1;
  VCM::CString strFile;
  bool bCanDrag = false;
  bool bAcceptsDrop = false;
  bool bDropWorks = false;
  int nDrops = 0;
};

class CTreeFixture
{
public:
  // A hidden root or a shown one; the view node is "Root".
  explicit CTreeFixture(bool bHideRoot, VWX::CPerspectivePtr perspective = VWX::CPerspectivePtr());
  ~CTreeFixture();
  CTreeFixture(const CTreeFixture&) = delete;
  CTreeFixture& operator=(const CTreeFixture&) = delete;

  // A node owned by the fixture.
  CTreeTestNode& Node(const wchar_t* pszName, unsigned int nStyle = 0);
  void Plan(CTreeTestNode& parent, const std::vector<CTreeTestNode*>& aChildren);
  VWX::CTreeView& View() { return *m_pView; }
  wxTreeItemId Item(CTreeTestNode& node) { return m_pView->FindItem(&node); }
  // Texts of the child items, "-" for a dummy.
  std::vector<std::string> ChildTexts(wxTreeItemId item);

private:
  // Before the root, which is one of them.
  std::vector<std::unique_ptr<CTreeTestNode>> m_aNodes;

public:
  CTreeTestNode& root;

private:
  VWX::CTreeView* m_pView;
};

} // namespace TEST
} // namespace KOLVEX

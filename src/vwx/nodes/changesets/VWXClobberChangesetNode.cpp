/*
 * Turns a comparison of two file-hash lists into change items and shows such items as child nodes.
 * PairLists runs the data manager over both lists with a collector as its output: folder calls
 * keep a stack of paths, and file calls append an item for each difference. The node itself does
 * not own any items; Update sets the pointer that DoRefreshEx reads.
 */
#include "VWXClobberChangesetNode.h"

#include "VWCCompareOutputBase.h"
#include "VWCDataManager.h"
#include "VWXClobberChangesetItemNode.h"
#include "VWXStreamNodeFactory.h"

#include <utility>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// Collects the differing files of a walk with their paths from the root.
// Index 0 of either list is its root folder, never a file: it stands for
// the side a file is missing from.
class CDifferingFiles : public VWC::CCompareOutputBase
{
public:
  CDifferingFiles(uint32_t nChangeID, const VCM::CString& strChangeID)
    : m_nChangeID(nChangeID), m_strChangeID(strChangeID)
  {
  }

  std::vector<VRO::TChangeItem> m_aItems;

  void AddFolder(int /*nLeft*/, int /*nRight*/, const VCM::CString& strName, TState /*state*/) override
  {
    // The full path is pushed, not the bare name: inside "src", a folder "lib" puts "src/lib" on
    // top.
    m_aFolders.push_back(PathOf(strName));
  }
  void CloseFolder(TState /*state*/) override
  {
    // A close with no folder open is ignored, as pop_back on an empty vector is undefined.
    if (!m_aFolders.empty())
      m_aFolders.pop_back();
  }
  void AddFile(int nLeft, int nRight, const VCM::CString& strName, TState state) override
  {
    if (state == STATE_SAME)
      return;
    VRO::TChangeItem item;
    item.nChangeID = m_nChangeID;
    item.pszChangeID = m_strChangeID;
    // The count before the append, so items are numbered 0, 1, 2 without gaps; files that are the
    // same use up no number.
    item.nItem = static_cast<uint32_t>(m_aItems.size());
    item.nType = state == STATE_LEFT_ONLY    ? VRO::TChangeItem::TYPE_ADD
                 : state == STATE_RIGHT_ONLY ? VRO::TChangeItem::TYPE_DELETE
                                             : VRO::TChangeItem::TYPE_EDIT;
    item.pszPath = PathOf(strName);
    // A file at source index 3 and missing from the destination becomes an add with local base 3
    // and server base 0.
    item.nLocalBaseRevision = nLeft > 0 ? static_cast<uint32_t>(nLeft) : 0;
    item.nServerBaseRevision = nRight > 0 ? static_cast<uint32_t>(nRight) : 0;
    m_aItems.push_back(std::move(item));
  }
  void BeginDataAdd() override {}
  void EndDataAdd() override {}

private:
  // Names are added as they stand: a separator in one is not a folder.
  VCM::CFilePath PathOf(const VCM::CString& strName) const
  {
    // Works on a copy, so the folder on top of the stack stays as it is for the next file.
    VCM::CFilePath path = m_aFolders.empty() ? VCM::CFilePath() : m_aFolders.back();
    path.Add(strName);
    return path;
  }

  uint32_t m_nChangeID;
  VCM::CString m_strChangeID;
  std::vector<VCM::CFilePath> m_aFolders;
};

} // namespace

CClobberChangesetNode::CClobberChangesetNode(CStreamNodeFactory* pFactory, const unsigned int& nNumber,
                                             const VCM::CString& strText)
  : CKeyedNode(NODE_TYPE_CLOBBER_CHANGESET, pFactory, nNumber, strText, STYLE_CAN_OPEN),
    m_pItems(nullptr)
{
}

void CClobberChangesetNode::Update(const TItems* pItems)
{
  m_pItems = pItems;
}

CClobberChangesetNode::TItems CClobberChangesetNode::PairLists(uint32_t nNumber, const THashList& source,
                                                               const THashList& destination)
{
  VCM::CString strChangeID;
  strChangeID.DoFormatUnicode(L"clobber %u", nNumber);
  CDifferingFiles files(nNumber, strChangeID);
  VWC::CDataManager manager;
  manager.CreateTrees(source, destination, &files);
  // A member of a local object is not moved implicitly; without std::move the whole vector would
  // be copied.
  return std::move(files.m_aItems);
}

bool CClobberChangesetNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  // Without items the refresh still succeeds and adds no children.
  if (m_pItems != nullptr)
    static_cast<CStreamNodeFactory*>(GetNodeFactory())->AddClobberChangesetItemNodes(*m_pItems, aChildren);
  return true;
}

} // namespace VWX
} // namespace KOLVEX

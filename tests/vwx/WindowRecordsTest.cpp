// Records of the connection layer, the application and the main frame, the
// paste items and the wx values kept in arrays: their default values, their
// copies and what survives a copy.

#include "VCMArray.h"
#include "VCMIntegration.h"
#include "VCMIntegrations.h"
#include "VCMMap.h"
#include "VCMStringPool.h"
#include "VRMConnectionImpl.h"
#include "VWXImageFactory.h"
#include "VWXApplication.h"
#include "VWXCopyFolderItem.h"
#include "VWXCopyNodeItem.h"
#include "VWXFrame.h"
#include "VWXNode.h"
#include "VWXNotebook.h"
#include "VWXPerspectivePtr.h"

#include <wx/accel.h>
#include <wx/aui/framemanager.h>
#include <wx/brush.h>
#include <wx/treelist.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>

using namespace KOLVEX;
using VCM::CArray;
using VCM::CMap;
using VWX::CApplication;
using VWX::CFrame;
using VWX::CNode;
using VWX::CNodePtr;

namespace {

// Builds a T on memory full of garbage, so a member its default constructor
// forgets shows up instead of reading as zero by luck.
template <class T>
void OnDirtyMemory(const std::function<void(const T&)>& check)
{
  // A plain byte array only guarantees alignment 1, so alignas is what makes it lawful to build a
  // T here.
  alignas(T) unsigned char aBytes[sizeof(T)];
  // With this pattern a forgotten 32-bit member reads as 0xA5A5A5A5 and a forgotten pointer as
  // non-null, so the comparisons with 0 and nullptr in the rows fail.
  std::memset(aBytes, 0xA5, sizeof aBytes);
  // There are deliberately no parentheses after T. Writing T() would value-initialise, which
  // zeroes a type without a user-provided constructor first and so hides the very members this is
  // meant to catch.
  T* pValue = new (aBytes) T;
  check(*pValue);
  // Placement new has no matching delete, so the destructor is called by hand. The EXPECT checks
  // do not return early, so this line is reached after a failed check as well.
  pValue->~T();
}

// Reads the raw pointer out of the handle, so the check does not depend on how CNodePtr compares
// or converts to bool.
bool IsEmptyHandle(const CNodePtr& handle)
{
  return static_cast<CNode*>(handle) == nullptr;
}

// One record type under test. The std::function hides the type T that each row uses, which lets
// unrelated types share one array and one loop.
struct TDefaultRow
{
  // Only used as the trace text when a check in the row fails.
  const char* pszType;
  std::function<void()> check;
};

} // namespace

TEST(WindowRecords, DefaultValues)
{
  const TDefaultRow rows[] = {
    {"TAsyncMethodInfo",
     [] {
       OnDirtyMemory<VRM::CConnectionImpl::TAsyncMethodInfo>([](const auto& r) {
         EXPECT_EQ(r.m_nRequestID, 0u);
         EXPECT_EQ(r.m_nHandle, 0u);
         EXPECT_EQ(r.m_nMethodCode, 0u);
         EXPECT_TRUE(r.m_tReply.IsEmpty());
         EXPECT_FALSE(r.m_bFinished);
       });
     }},
    {"TUpdateEvent",
     [] {
       // The path is checked twice: it must report null, and asking a null one for its string must
       // still give an empty string.
       OnDirtyMemory<CApplication::TUpdateEvent>([](const auto& r) {
         EXPECT_EQ(r.m_nType, 0);
         EXPECT_TRUE(r.m_tPath.IsNull());
         EXPECT_TRUE(r.m_tPath.GetString().empty());
         EXPECT_FALSE(r.m_bFlag);
       });
     }},
    {"TNotificationItem",
     [] {
       OnDirtyMemory<CFrame::TNotificationItem>([](const auto& r) {
         EXPECT_EQ(r.m_pProxy, nullptr);
         EXPECT_EQ(r.m_pNode, nullptr);
         EXPECT_EQ(r.m_nFirstKey, 0u);
         EXPECT_EQ(r.m_nSecondKey, 0u);
         EXPECT_EQ(r.m_nMask, 0u);
         EXPECT_EQ(r.m_nPending, 0u);
       });
     }},
    {"TAsyncMethodItem",
     [] {
       // The capacity is expected to be 0 as well as the count, so a default item has not reserved
       // any slots for its nodes.
       OnDirtyMemory<CFrame::TAsyncMethodItem>([](const auto& r) {
         EXPECT_EQ(r.m_aNodes.GetCount(), 0);
         EXPECT_EQ(r.m_aNodes.GetCapacity(), 0);
         EXPECT_EQ(r.m_pProxy, nullptr);
         EXPECT_EQ(r.m_nCallID, 0u);
       });
     }},
    {"CPerspectivePtr",
     [] { OnDirtyMemory<VWX::CPerspectivePtr>([](const auto& r) { EXPECT_EQ(r.GetPerspective(), nullptr); }); }},
    {"TPageInfo",
     [] {
       OnDirtyMemory<VWX::CNotebook::TPageInfo>([](const auto& r) {
         EXPECT_EQ(r.m_pWndDetail, nullptr);
         EXPECT_TRUE(IsEmptyHandle(r.m_tNode));
       });
     }},
    {"TCopyFolderItem",
     [] {
       OnDirtyMemory<VWX::TCopyFolderItem>([](const auto& r) {
         EXPECT_TRUE(IsEmptyHandle(r.m_tNode));
         EXPECT_TRUE(r.m_tDestFolder.IsEmpty());
         EXPECT_TRUE(r.m_tDestLocalFolder.IsEmpty());
       });
     }},
    {"TCopyNodeItem",
     [] {
       // The integrations are a nested record with an array of its own, so the inner count is read
       // too.
       OnDirtyMemory<VWX::TCopyNodeItem>([](const auto& r) {
         EXPECT_TRUE(IsEmptyHandle(r.m_tNode));
         EXPECT_TRUE(r.m_tSourceLocalPath.IsEmpty());
         EXPECT_TRUE(r.m_tDestLocalPath.IsEmpty());
         EXPECT_TRUE(r.m_tDestPath.IsEmpty());
         EXPECT_EQ(r.m_tIntegrations.aIntegrations.GetCount(), 0);
       });
     }},
    {"wxAcceleratorEntry",
     [] {
       OnDirtyMemory<wxAcceleratorEntry>([](const auto& r) {
         EXPECT_EQ(r.GetFlags(), 0);
         EXPECT_EQ(r.GetKeyCode(), 0);
         EXPECT_EQ(r.GetCommand(), 0);
         EXPECT_EQ(r.GetMenuItem(), nullptr);
       });
     }},
    {"wxBrush", [] { OnDirtyMemory<wxBrush>([](const auto& r) { EXPECT_FALSE(r.IsOk()); }); }},
    {"wxTreeListItem", [] { OnDirtyMemory<wxTreeListItem>([](const auto& r) { EXPECT_FALSE(r.IsOk()); }); }},
    {"wxAuiPaneInfo",
     [] {
       // A pane counts as valid only once it is tied to a window, so a default one is not OK and
       // has no name.
       OnDirtyMemory<wxAuiPaneInfo>([](const auto& r) {
         EXPECT_FALSE(r.IsOk());
         EXPECT_TRUE(r.name.empty());
       });
     }},
  };
  for (const TDefaultRow& row : rows)
  {
    // The checks sit in lambdas shared through one helper, so without this trace a failure would
    // not say which row it came from.
    SCOPED_TRACE(row.pszType);
    row.check();
  }
}

TEST(WindowRecords, NotificationSinksKeepFullWidthPointers)
{
  // The value needs more than 32 bits: squeezed through a 32-bit field it would come back as
  // 0x12345678. The pointers made from it are only stored and compared; they must not be
  // dereferenced.
  const uintptr_t nHigh = uintptr_t{0x7f0012345678};
  CFrame::TNotificationItem sink;
  sink.m_pProxy = reinterpret_cast<VRM::CConnectionProxyBase*>(nHigh);
  // The offset of 8 keeps the two pointers different, so a copy that mixes up the fields is
  // noticed.
  sink.m_pNode = reinterpret_cast<CNode*>(nHigh + 8);
  sink.m_nFirstKey = 0xFFFFFFFFu;
  // Both the highest and the lowest bit are set, so a loss at either end of the mask shows.
  // m_nSecondKey is left alone and has to stay 0 through the copies.
  sink.m_nMask = 0x80000001u;

  // Assignment and copy construction are chained, so the last copy is right only if both carry
  // every field.
  CFrame::TNotificationItem assigned;
  assigned = sink;
  CFrame::TNotificationItem copied(assigned);
  CArray<CFrame::TNotificationItem> sinks;
  // Seventeen items go in one by one, with the marked one at index 15 and default ones around it,
  // so it has to survive whatever growth the array needs.
  for (int i = 0; i < 17; ++i)
    sinks.Add(i == 15 ? copied : CFrame::TNotificationItem());
  // Removing the first item moves the others down by one: the marked item goes from 15 to 14 and
  // the default one from 16 to 15.
  sinks.RemoveAt(0, 1);

  for (const CFrame::TNotificationItem* pItem : {&assigned, &copied, &sinks[14]})
  {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pItem->m_pProxy), nHigh);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pItem->m_pNode), nHigh + 8);
    EXPECT_EQ(pItem->m_nFirstKey, 0xFFFFFFFFu);
    EXPECT_EQ(pItem->m_nSecondKey, 0u);
    EXPECT_EQ(pItem->m_nMask, 0x80000001u);
  }
  // The neighbour must still be a default item, which shows that the shift moved whole items and
  // did not smear the marked one over the next slot.
  EXPECT_EQ(sinks[15].m_pProxy, nullptr);

  CFrame::TAsyncMethodItem call;
  call.m_pProxy = reinterpret_cast<VRM::CConnectionProxyBase*>(nHigh);
  CFrame::TAsyncMethodItem callCopy;
  // Assigns over an existing item that was built empty, so this goes through the assignment
  // operator and not the copy constructor.
  callCopy = call;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(callCopy.m_pProxy), nHigh);
}

namespace {

// Supplies the arguments CNode asks for, so a test can declare nodes as plain locals. The tests
// here use such nodes only for their identity, compared through handles.
class CPlainNode : public CNode
{
public:
  CPlainNode() : CNode(VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, VWX::IMG_APPLICATION, VWX::IMG_APPLICATION, VCM::CString(), 0) {}
};

// Builds an integration in one expression, for use both as input and as expected value:
// Integration(7, {1, 2}) has stream 7 and two change IDs, added in the order given.
VCM::TIntegration Integration(uint32_t nStream, std::initializer_list<unsigned int> changes)
{
  VCM::TIntegration integration;
  integration.nStreamID = nStream;
  for (unsigned int nChange : changes)
    integration.aChangeIDs.Add(nChange);
  return integration;
}

} // namespace

TEST(WindowRecords, AsyncCallCopiesOwnTheirNodeLists)
{
  // The nodes are declared before the records that hold handles to them, so they are destroyed
  // last and no handle is left pointing at a dead node.
  CPlainNode a, b, c;
  // The source lives on the heap so that it can be destroyed in the middle of the test, before the
  // copies are read.
  auto pSource = std::make_unique<CFrame::TAsyncMethodItem>();
  pSource->m_aNodes.Add(CNodePtr(&a));
  pSource->m_aNodes.Add(CNodePtr(&b));
  pSource->m_nCallID = 42;

  CFrame::TAsyncMethodItem copy;
  copy = *pSource;
  CArray<CFrame::TAsyncMethodItem> waiting;
  waiting.Add(*pSource);
  // From here the three lists differ: the source has a and b, the copy has a, b and c, and the
  // queued item has only b. A shared list would give the source a count other than 2.
  copy.m_aNodes.Add(CNodePtr(&c));
  waiting[0].m_aNodes.RemoveAt(0, 1);
  EXPECT_EQ(pSource->m_aNodes.GetCount(), 2);

  // With the source gone, a copy that merely borrowed its node list would now read freed memory.
  pSource.reset();
  // ASSERT and not EXPECT, because the lines after it index into the list and must not run on a
  // shorter one.
  ASSERT_EQ(copy.m_aNodes.GetCount(), 3);
  EXPECT_TRUE(copy.m_aNodes[1] == CNodePtr(&b));
  EXPECT_TRUE(copy.m_aNodes[2] == CNodePtr(&c));
  EXPECT_EQ(copy.m_nCallID, 42u);
  ASSERT_EQ(waiting[0].m_aNodes.GetCount(), 1);
  EXPECT_TRUE(waiting[0].m_aNodes[0] == CNodePtr(&b));
}

TEST(WindowRecords, PasteItemCopiesAreIndependent)
{
  CPlainNode node;
  auto pSource = std::make_unique<VWX::TCopyNodeItem>();
  // A raw pointer is assigned to the handle here, while the later checks compare against a handle
  // built from the same node.
  pSource->m_tNode = &node;
  pSource->m_tSourceLocalPath.Parse("/home/u/src/a.txt");
  pSource->m_tDestLocalPath.Parse("/home/u/ws/a.txt");
  pSource->m_tDestPath.Parse("/ws/a.txt");
  pSource->m_tIntegrations.aIntegrations.Add(Integration(7, {1, 2}));

  CArray<VWX::TCopyNodeItem> items;
  items.Add(*pSource);
  VWX::TCopyNodeItem copy;
  copy = *pSource;
  // The change is made two arrays deep, in the change IDs of an integration inside the item. A
  // copy that duplicated only the outer array would make the source count 3 instead of 2.
  copy.m_tIntegrations.aIntegrations[0].aChangeIDs.Add(3);
  copy.m_tDestPath.Parse("/ws/b.txt");
  EXPECT_EQ(pSource->m_tIntegrations.aIntegrations[0].aChangeIDs.GetCount(), 2);
  EXPECT_EQ(pSource->m_tDestPath.GeneratePath(), L"/ws/a.txt");

  // The queued item was added before the copy was altered, so after the source is gone it must
  // still show the first values: b.txt and change 3 belong to the copy alone.
  pSource.reset();
  const VWX::TCopyNodeItem& kept = items[0];
  EXPECT_TRUE(kept.m_tNode == CNodePtr(&node));
  EXPECT_EQ(kept.m_tSourceLocalPath.GeneratePath(), L"/home/u/src/a.txt");
  EXPECT_EQ(kept.m_tDestLocalPath.GeneratePath(), L"/home/u/ws/a.txt");
  EXPECT_EQ(kept.m_tDestPath.GeneratePath(), L"/ws/a.txt");
  ASSERT_EQ(kept.m_tIntegrations.aIntegrations.GetCount(), 1);
  EXPECT_TRUE(kept.m_tIntegrations.aIntegrations[0] == Integration(7, {1, 2}));
  EXPECT_TRUE(copy.m_tIntegrations.aIntegrations[0] == Integration(7, {1, 2, 3}));

  VWX::TCopyFolderItem folder;
  folder.m_tNode = &node;
  folder.m_tDestFolder.Parse("/ws/dir");
  CArray<VWX::TCopyFolderItem> folders;
  folders.Add(folder);
  // The argument refers to an element of the very array that is growing. If Add moves its storage,
  // the new slot still has to receive the old element's values.
  folders.Add(folders[0]);
  // Changing the local item afterwards must not reach the array, so the second slot keeps /ws/dir.
  folder.m_tDestFolder.Parse("/elsewhere");
  EXPECT_EQ(folders[1].m_tDestFolder.GeneratePath(), L"/ws/dir");
  EXPECT_TRUE(folders[1].m_tNode == CNodePtr(&node));
}

TEST(WindowRecords, QueuedRecordsCopyEveryField)
{
  // The pool is declared first so that it outlives the event and the array, whose paths were
  // obtained from it.
  VCM::CStringPool pool;
  CApplication::TUpdateEvent event;
  event.m_nType = 3;
  event.m_tPath = pool.AddString(L"/home/u/ws/file.c");
  event.m_bFlag = true;
  CArray<CApplication::TUpdateEvent> events;
  // The last of the 17 entries is checked, the one added after any growth along the way.
  for (int i = 0; i < 17; ++i)
    events.Add(event);
  EXPECT_EQ(events[16].m_nType, 3);
  EXPECT_EQ(events[16].m_tPath.GetString(), L"/home/u/ws/file.c");
  EXPECT_TRUE(events[16].m_bFlag);
  events.RemoveAll(false);

  VRM::CConnectionImpl::TAsyncMethodInfo info;
  info.m_nRequestID = 0x80000001u;
  info.m_nHandle = 0xFFFF;
  info.m_nMethodCode = 12;
  info.m_tReply.Add(uint32_t{5});
  info.m_bFinished = true;
  CArray<VRM::CConnectionImpl::TAsyncMethodInfo> calls;
  // A default record goes in first, so removing it moves the filled one, reply data included, from
  // slot 1 to slot 0.
  calls.Add(VRM::CConnectionImpl::TAsyncMethodInfo());
  calls.Add(info);
  calls.RemoveAt(0, 1);
  const VRM::CConnectionImpl::TAsyncMethodInfo& stored = calls.ElementAt(0);
  EXPECT_EQ(stored.m_nRequestID, 0x80000001u);
  EXPECT_EQ(stored.m_nHandle, 0xFFFFu);
  EXPECT_EQ(stored.m_nMethodCode, 12u);
  // The reply is compared with the local record's, which is still alive, so a match also shows
  // that storing the record did not empty the original.
  EXPECT_TRUE(stored.m_tReply == info.m_tReply);
  EXPECT_TRUE(stored.m_bFinished);
}

TEST(WxValueRows, CopiesKeepTheValues)
{
  CArray<wxAcceleratorEntry> keys;
  keys.Add(wxAcceleratorEntry(wxACCEL_CTRL, 'F', 20100));
  keys.Add(wxAcceleratorEntry(wxACCEL_SHIFT, WXK_F3, 20101));
  CArray<wxAcceleratorEntry> keysCopy;
  keysCopy = keys;
  // The source array is emptied before the copy is read, so the copy must have entries of its own.
  keys.RemoveAll(true);
  ASSERT_EQ(keysCopy.GetCount(), 2);
  EXPECT_EQ(keysCopy[1].GetKeyCode(), WXK_F3);
  EXPECT_EQ(keysCopy[0].GetCommand(), 20100);

  wxBrush red(wxColour(255, 0, 0));
  CArray<wxBrush> bands;
  bands.Add(red);
  bands.Add(wxBrush());
  EXPECT_TRUE(bands[0].IsOk());
  // wxBrush is reference counted: copying it shares the data block, so equal pointers prove that
  // the slot holds a true copy and not a rebuilt brush.
  EXPECT_EQ(bands[0].GetRefData(), red.GetRefData()) << "the slot shares the brush's data";
  EXPECT_FALSE(bands.GetAt(1).IsOk());
  bands.RemoveAll(false);

  CArray<wxAuiPaneInfo> panes;
  for (const char* pszName : {"tree", "list", "log"})
    panes.Add(wxAuiPaneInfo().Name(pszName).Caption(pszName));
  // Dropping "tree" moves "list" to slot 0 and "log" to slot 1. Panes hold strings, so the shift
  // must move them as objects.
  panes.RemoveAt(0, 1);
  ASSERT_EQ(panes.GetCount(), 2);
  EXPECT_EQ(panes[0].name, "list");
  EXPECT_EQ(panes.GetAt(1).caption, "log");
}

TEST(WxValueRows, TreeListItemsPerNode)
{
  // Only the addresses of these bytes matter. They stand in for tree nodes as distinct non-null
  // pointers, and the items are compared but never used to reach a node.
  unsigned char cells[4];
  auto item = [&](int i) { return wxTreeListItem(reinterpret_cast<wxTreeListModelNode*>(&cells[i])); };
  CMap<unsigned int, CArray<wxTreeListItem>> itemsByNode;
  CArray<wxTreeListItem> items;
  items.Add(item(0));
  items.Add(item(1));
  itemsByNode.SetAt(7, items);
  // The local list is trimmed after it was stored under 7 and before it is stored under 8, so key
  // 7 must keep both items while key 8 gets only item 1.
  items.RemoveAt(0, 1);
  itemsByNode.SetAt(8, items);

  CArray<wxTreeListItem>* pStored = nullptr;
  ASSERT_TRUE(itemsByNode.GetPtrAt(7, pStored));
  ASSERT_EQ(pStored->GetCount(), 2);
  EXPECT_TRUE((*pStored)[0] == item(0));
  EXPECT_TRUE(pStored->Find(item(1)));
  // GetPtrAt gave a pointer to the list inside the map, so this removal changes the stored list
  // itself. The Lookup below fills a separate array and must already see one item.
  pStored->RemoveValue(item(0));
  CArray<wxTreeListItem> copy;
  ASSERT_TRUE(itemsByNode.Lookup(7, copy));
  ASSERT_EQ(copy.GetCount(), 1);
  EXPECT_TRUE(copy[0] == item(1));
  EXPECT_TRUE(itemsByNode.RemoveAt(8));
}

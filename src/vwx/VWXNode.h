#pragma once
// Base of every object the client shows in trees, lists and tabs. Nodes
// belong to their node factories; everyone else holds them through handles.

#include "VCMArray.h"
#include "VCMString.h"

#include <wx/object.h>

#include <cstdint>

namespace KOLVEX {

namespace VCM {
class CBuffer;
} // namespace VCM

namespace VRM {
class CConnectionProxyBase;
} // namespace VRM

namespace VWX {

class CCommonMenu;
class CFrame;
class CNodePtr;

// The id the next node takes; ids are never reused while the process runs.
extern uint32_t s_tNextNodeID;

// Node classes; the values arrive with them. An empty handle reports
// NODE_TYPE_NONE.
enum TNodeType : int32_t
{
  NODE_TYPE_ROOT = 0,
  NODE_TYPE_CONNECTION = 1,
  NODE_TYPE_REPOSITORY = 8,
  NODE_TYPE_NONE = 186
};

class CNode : public wxObject
{
public:
  CNode();
  CNode(const CNode&) = delete;
  CNode& operator=(const CNode&) = delete;
  // Leaves no registration and no clipboard entry behind.
  ~CNode() override;

  // Identity of the node: node handles compare by it.
  uint32_t GetNodeID() const { return m_nNodeID; }
  virtual TNodeType GetType() const { return NODE_TYPE_NONE; }

  // Has every window that shows the node redraw it.
  virtual void SetDirty(bool bFlag);
  // Depth 0 is the node alone, -1 its whole subtree.
  virtual void Refresh(int nDepth, bool bForce, bool bDeferred);
  virtual void PerformRefresh(bool bDeferred);
  bool IsInitialised() const { return m_bInitialised; }
  // Whether the node is a parent of this node, or of one of its parents,
  // within that many levels.
  bool IsChildOf(const CNodePtr& node, int nLevels) const;
  bool GetFirstParent(CNodePtr& parent, unsigned int& nCursor) const;
  bool GetNextParent(CNodePtr& parent, unsigned int& nCursor) const;
  // Links a child below this node; the node does not own its children.
  void AddChild(CNode* pChild);
  // Queues the node for deletion by the next idle pass of the application,
  // or deletes it at once when there is none.
  void Delete();
  // Queues the children no other node holds, lets go of the rest and
  // deletes the node.
  virtual void DoDelete();
  int GetChildCount() const { return m_aChildren.GetCount(); }

  virtual VCM::CString GetTitle() const { return VCM::CString(); }
  virtual VCM::CString GetTreeTxt() const { return GetTitle(); }
  virtual int GetTreeImage(bool) const { return 0; }
  // "%d Items" with the number of children.
  virtual VCM::CString GetStatusText() const;

  // Registers once: the node remembers that it did.
  void RegisterNotificationSink(VRM::CConnectionProxyBase* pProxy, unsigned int nFirstKey, unsigned int nMask,
                                unsigned int nSecondKey);
  void DeregisterNotificationSink();
  void RegisterWaitingForAsyncMethodCall(VRM::CConnectionProxyBase* pProxy, unsigned int nCallID);
  virtual void OnAsyncMethodComplete(unsigned int, VCM::CBuffer&) {}
  // The connection of a call the node waited for is gone: no reply comes.
  virtual void OnAsyncMethodFailed(unsigned int) {}
  virtual void OnNotifications(unsigned int) {}

  virtual bool OnTreeUpdateUI(unsigned int) { return false; }
  virtual bool OnListUpdateUI(unsigned int) { return false; }
  virtual bool OnChildTreeUpdateUI(unsigned int, CNodePtr);
  virtual bool OnChildListUpdateUI(unsigned int, CNodePtr);
  virtual bool OnListMultiUpdateUI(unsigned int, const VCM::CArray<CNodePtr>&) { return false; }
  virtual void PopulateTreeMenu(CCommonMenu&) {}
  virtual void PopulateListMenu(CCommonMenu&) {}
  virtual void PopulateMultiListMenu(CCommonMenu&, const VCM::CArray<CNodePtr>&) {}

  virtual bool CanDrag() const { return false; }
  virtual bool CanDrop(const VCM::CArray<CNodePtr>&) const { return false; }
  virtual bool DoDrop(const VCM::CArray<CNodePtr>&) { return false; }

protected:
  // Builds the children; PerformRefresh calls it.
  virtual void PopulateChildren() {}

private:
  friend class CFrame;

  uint32_t m_nNodeID;
  bool m_bInitialised;
  bool m_bSinkRegistered;
  // Set while the main frame's queue of single refreshes holds the node.
  bool m_bQueuedAlone;
  VCM::CArray<CNode*> m_aChildren;
  VCM::CArray<CNode*> m_aParents;
};

} // namespace VWX
} // namespace KOLVEX

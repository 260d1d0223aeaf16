#pragma once
// The filter of a node's list: it decides which children the node's list
// views show. A node builds its filter on first demand and detaches it as
// it goes; the filter outlives the node.

#include "VCMString.h"
#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"

namespace KOLVEX {
namespace VWX {

class CFilterObject
{
public:
  CFilterObject(CPerspectivePtr perspective, CNodePtr node);
  CFilterObject(const CFilterObject&) = delete;
  CFilterObject& operator=(const CFilterObject&) = delete;
  virtual ~CFilterObject();

  // Stores the text; the node's windows list its children again.
  virtual void SetFilterString(const VCM::CString& strFilter);
  virtual VCM::CString GetFilterString() { return m_strFilter; }
  virtual bool HasFilter() const { return !m_strFilter.empty(); }
  // Whether the child passes.
  virtual bool IncludeChild(CNodePtr child) = 0;
  virtual void Initialise() = 0;

  CPerspectivePtr GetPerspective() const { return m_tPerspective; }
  CNodePtr GetNode() const { return m_tNode; }
  // The top-level window whose filter bar attached the filter last: the
  // filter acts in that window only.
  int GetFilterWndID() const { return m_nFilterWndID; }
  void SetFilterWndID(int nWindowID) { m_nFilterWndID = nWindowID; }
  // The node is gone: the filter marks nothing dirty any more.
  void DetachFromNode() { m_tNode = CNodePtr(); }

private:
  CPerspectivePtr m_tPerspective;
  CNodePtr m_tNode;
  VCM::CString m_strFilter;
  int m_nFilterWndID;
};

} // namespace VWX
} // namespace KOLVEX

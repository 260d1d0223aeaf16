#pragma once
// What the stream node factory's tests build their requests from, and two
// observers: a probe that counts how often a factory's node has its windows
// redraw, and a log of every node deleted while it lives.

#include "TestNode.h"
#include "VCMFilePath.h"
#include "VROChange.h"
#include "VROChangeItem.h"
#include "VROComponent.h"
#include "VROHistoryItem.h"
#include "VROMergePath.h"
#include "VROStream.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"

#include <vector>

namespace KOLVEX {
namespace TEST {

using VWX::CNode;
using VWX::CNodePtr;

inline VRO::TStream Stream(uint32_t nID, const wchar_t* pszName, const wchar_t* pszDescription = L"")
{
  VRO::TStream stream;
  stream.nID = nID;
  stream.strName = pszName;
  stream.strDescription = pszDescription;
  return stream;
}

inline VRO::TChangeItem Item(const wchar_t* pszChangeID, uint32_t nItem, const wchar_t* pszName)
{
  VRO::TChangeItem item;
  item.nChangeID = 7;
  item.pszChangeID = pszChangeID;
  item.nItem = nItem;
  item.pszPath = VCM::CFilePath(pszName);
  return item;
}

inline VRO::TChange Change(uint32_t nID, const wchar_t* pszID, const wchar_t* pszDescription = L"")
{
  VRO::TChange change;
  change.nID = nID;
  change.pszID = pszID;
  change.pszDescription = pszDescription;
  return change;
}

inline VRO::TMergePath Path(uint32_t nSource, uint32_t nDestination)
{
  VRO::TMergePath path;
  path.nID = 100 + nSource * 10 + nDestination;
  path.nSrcStreamID = nSource;
  path.nDstStreamID = nDestination;
  return path;
}

inline VRO::THistoryItem History(uint32_t nKind, uint32_t nFileID, uint32_t nRevision, const wchar_t* pszChangeID = L"c")
{
  VRO::THistoryItem item;
  item.nKind = nKind;
  item.nStreamID = 3;
  item.nFileID = nFileID;
  item.nRevision = nRevision;
  item.pszChangeID = pszChangeID;
  return item;
}

inline VRO::TComponent Component(uint32_t nID, uint32_t nFlags = 0)
{
  VRO::TComponent component;
  component.nID = nID;
  component.tPath = VCM::CFilePath(L"/shared");
  component.nFlags = nFlags;
  return component;
}

template <class TRecord>
inline TRecord Named(uint32_t nID, const wchar_t* pszName)
{
  TRecord record;
  record.nID = nID;
  record.strName = pszName;
  return record;
}

template <class THandle>
inline CNode* NodeOf(const THandle& handle)
{
  return static_cast<CNode*>(CNodePtr(handle));
}

// A test node linked to a factory's node counts how often that node tells
// its windows to redraw.
class CDirtyProbe
{
public:
  explicit CDirtyProbe(CNode* pWatched) : m_tProbe(L"probe"), m_pWatched(pWatched)
  {
    m_pWatched->AddLink(&m_tProbe, false);
  }
  ~CDirtyProbe() { Detach(); }
  CDirtyProbe(const CDirtyProbe&) = delete;
  CDirtyProbe& operator=(const CDirtyProbe&) = delete;

  int Count() { return m_tProbe.Log().Count("SetDirty probe"); }
  // Before the watched node goes.
  void Detach()
  {
    if (m_pWatched != nullptr)
      m_pWatched->RemoveLink(&m_tProbe);
    m_pWatched = nullptr;
  }

private:
  CTestNode m_tProbe;
  CNode* m_pWatched;
};

// Every node deleted while it lives, by ID and type, in order.
struct TGone
{
  uint32_t nID;
  int nType;
};
inline std::vector<TGone>*& GoneList()
{
  static std::vector<TGone>* s_pGone = nullptr;
  return s_pGone;
}

inline void NoteGone(const CNode* pNode)
{
  GoneList()->push_back({pNode->GetNodeID(), pNode->GetType()});
}

class CDestructionLog
{
public:
  CDestructionLog()
  {
    GoneList() = &aGone;
    CNode::SetDestructionObserver(&NoteGone);
  }
  ~CDestructionLog()
  {
    CNode::SetDestructionObserver(nullptr);
    GoneList() = nullptr;
  }
  CDestructionLog(const CDestructionLog&) = delete;
  CDestructionLog& operator=(const CDestructionLog&) = delete;

  int TimesGone(uint32_t nID) const
  {
    int nTimes = 0;
    for (const TGone& gone : aGone)
      nTimes += gone.nID == nID ? 1 : 0;
    return nTimes;
  }
  std::vector<int> Types() const
  {
    std::vector<int> aTypes;
    for (const TGone& gone : aGone)
      aTypes.push_back(gone.nType);
    return aTypes;
  }

  std::vector<TGone> aGone;
};

} // namespace TEST
} // namespace KOLVEX

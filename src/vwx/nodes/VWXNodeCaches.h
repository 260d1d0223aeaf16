#pragma once
// What the node factories do with their caches: find a node by key or make
// it, take an entry out for one node, and delete what a cache or a list
// holds. A node whose construction throws is freed by the new expression
// and never stored; a new node whose entry cannot be stored (the cache's
// insert throws) is freed before the exception goes on.

#include "VCMArray.h"
#include "VCMMap.h"
#include "VWXNode.h"

#include <map>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VWX {

// The cached node of the key, brought up to date by onHit; else the node
// make() builds, stored under the key. The key is looked up from the index
// nHint where the caller found a key before (any number will do; it is set
// to the key's index when the cache holds it): a caller that asks for many
// nodes in the order of their keys finds each next to the one before it
// instead of by a search of the whole cache.
template <class K, class T, class FMake, class FHit>
T* FindOrMakeNear(VCM::CMap<K, T*>& map, const K& key, int& nHint, FMake make, FHit onHit)
{
  const int nIndex = map.SearchNear(key, nHint);
  if (nIndex >= 0)
  {
    nHint = nIndex;
    if (T* pNode = map.GetValueAt(nIndex))
    {
      onHit(pNode);
      return pNode;
    }
  }
  std::unique_ptr<T> pNode(make());
  map.SetAt(key, pNode.get());
  return pNode.release();
}

template <class K, class T, class FMake, class FHit>
T* FindOrMake(VCM::CMap<K, T*>& map, const K& key, FMake make, FHit onHit)
{
  int nHint = -1;
  return FindOrMakeNear(map, key, nHint, make, onHit);
}

// The new entries of a cache held back while a listing runs, so that they
// enter the sorted cache in one merge instead of a shift each.
template <class K, class T>
class TPendingEntries
{
public:
  bool IsEmpty() const { return m_mapNodes.empty(); }
  T* Find(const K& key) const
  {
    const auto it = m_mapNodes.find(key);
    return it != m_mapNodes.end() ? it->second : nullptr;
  }
  void Add(const K& key, T* pNode) { m_mapNodes[key] = pNode; }
  // Stores every held entry in the cache at once, in key order.
  void MergeInto(VCM::CMap<K, T*>& map)
  {
    if (m_mapNodes.empty())
      return;
    std::vector<typename VCM::CMap<K, T*>::TPair> aPairs(m_mapNodes.size());
    size_t i = 0;
    for (const auto& entry : m_mapNodes)
    {
      aPairs[i].key = entry.first;
      aPairs[i++].value = entry.second;
    }
    m_mapNodes.clear();
    map.SetAtMany(aPairs.data(), static_cast<int>(aPairs.size()));
  }

private:
  std::map<K, T*> m_mapNodes;
};

// As FindOrMake, for a cache whose new entries wait while bHold is set,
// looked up from the index nHint where the caller found the key before
// (any number will do; it is set to the key's index when the cache holds
// it): a listing asks for its nodes in the order of their keys, and each is
// then found next to the one before it instead of by a search of the whole
// cache.
template <class K, class T, class FMake, class FHit>
T* FindOrMakeNear(VCM::CMap<K, T*>& map, TPendingEntries<K, T>& pending, bool bHold, const K& key, int& nHint,
                  FMake make, FHit onHit)
{
  const int nIndex = map.SearchNear(key, nHint);
  if (nIndex >= 0)
    nHint = nIndex;
  T* pNode = nIndex >= 0 ? map.GetValueAt(nIndex) : pending.Find(key);
  if (pNode != nullptr)
  {
    onHit(pNode);
    return pNode;
  }
  std::unique_ptr<T> pNew(make());
  if (bHold)
    pending.Add(key, pNew.get());
  else
    map.SetAt(key, pNew.get());
  return pNew.release();
}

// As FindOrMakeNear, for a listing whose nodes know their own key: the
// cached nodes at the hint and next to it are asked first (isKeys tells
// whether a node is the key's), and the key is made by makeKey only when
// none of them is. The hit reads the node's record anyway, while the key's
// text, kept apart from the node, is one more read from memory for every
// record of a long listing; and the key need not be made at all.
template <class K, class T, class FKey, class FIs, class FMake, class FHit>
T* FindOrMakeNearBy(VCM::CMap<K, T*>& map, TPendingEntries<K, T>& pending, bool bHold, FKey makeKey, FIs isKeys,
                    int& nHint, FMake make, FHit onHit)
{
  for (const int nAt : {nHint + 1, nHint - 1, nHint})
  {
    T* pNode = nAt >= 0 && nAt < map.GetCount() ? map.GetValueAt(nAt) : nullptr;
    if (pNode != nullptr && isKeys(*pNode))
    {
      nHint = nAt;
      onHit(pNode);
      return pNode;
    }
  }
  return FindOrMakeNear(map, pending, bHold, makeKey(), nHint, make, onHit);
}

template <class K, class T, class FMake, class FHit>
T* FindOrMake(VCM::CMap<K, T*>& map, TPendingEntries<K, T>& pending, bool bHold, const K& key, FMake make,
              FHit onHit)
{
  int nHint = -1;
  return FindOrMakeNear(map, pending, bHold, key, nHint, make, onHit);
}

// Takes out the key's entry when it holds this very node (by node ID).
template <class K, class T>
bool RemoveEntry(VCM::CMap<K, T*>& map, const K& key, const CNode* pNode)
{
  T* pHeld = nullptr;
  if (!map.GetAt(key, pHeld) || pHeld == nullptr || pHeld->GetNodeID() != pNode->GetNodeID())
    return false;
  map.RemoveAt(key);
  return true;
}

// Takes out the first entry, in key order, that holds this very node.
template <class K, class T>
void ForgetHeld(VCM::CMap<K, T*>& map, const CNode* pNode)
{
  for (int i = 0; i < map.GetCount(); ++i)
  {
    T* pHeld = nullptr;
    const K key = map.GetKeyAt(i);
    if (map.GetAt(key, pHeld) && pHeld != nullptr && pHeld->GetNodeID() == pNode->GetNodeID())
    {
      map.RemoveAt(key);
      return;
    }
  }
}

// Under the key the node gives, else wherever the map holds it. A node of
// another class under the type's number gives no key.
template <class K, class T, class FKey>
void ForgetKeyed(VCM::CMap<K, T*>& map, CNode* pNode, FKey key)
{
  const T* pTyped = dynamic_cast<const T*>(pNode);
  if (pTyped != nullptr && RemoveEntry(map, key(*pTyped), pNode))
    return;
  ForgetHeld(map, pNode);
}

// Clears the field when it holds this very node; false when it holds none
// or another.
template <class T>
bool ClearIfHeld(T*& pField, const CNode* pNode)
{
  if (pField == nullptr || static_cast<CNode*>(pField)->GetNodeID() != pNode->GetNodeID())
    return false;
  pField = nullptr;
  return true;
}


// Deletes every node in ascending key order, then empties the map.
template <class K, class T>
void DeleteValues(VCM::CMap<K, T*>& map)
{
  for (int i = 0; i < map.GetCount(); ++i)
  {
    T* pNode = nullptr;
    if (map.GetAt(map.GetKeyAt(i), pNode))
      delete pNode;
  }
  map.RemoveAll(false);
}

template <class T>
void DeleteValues(VCM::CArray<T*>& aList)
{
  for (int i = 0; i < aList.GetCount(); ++i)
    delete aList[i];
  aList.RemoveAll(false);
}

// Deletes the field's node, if any, and clears the field.
template <class T>
void DeleteSingle(T*& pField)
{
  delete pField;
  pField = nullptr;
}

// Takes the entry with the node's ID out of the list; false when none has.
template <class T>
bool RemoveListed(VCM::CArray<T*>& aList, const CNode* pNode)
{
  for (int i = 0; i < aList.GetCount(); ++i)
  {
    if (aList[i]->GetNodeID() == pNode->GetNodeID())
    {
      aList.RemoveAt(i, 1);
      return true;
    }
  }
  return false;
}

} // namespace VWX
} // namespace KOLVEX

#pragma once
// What a compare tree asks of the window that holds both trees side by
// side: the styles of its rows, and the selection, expansion and scrolling
// it hands over so that the other tree follows.

#include "VWCCompareRowStyle.h"
#include "VWCCompareTreeData.h"

namespace KOLVEX {
namespace VWC {

class CCompareTree;

class ICompareTreeWnd
{
public:
  // By lines (the amount is added), by pages (up for an amount of 0 or
  // less, else down), to an end (the top for 0 or less, else the end), to
  // a position (the amount).
  enum TScrollType
  {
    scrollLines = 0,
    scrollPages = 1,
    scrollEnd = 2,
    scrollPosition = 3
  };

  virtual ~ICompareTreeWnd() = default;

  virtual TCompareRowStyle GetRowStyle(CCompareTreeData::TType eType) const = 0;
  virtual void OnItemSelected(CCompareTree* pTree, CCompareTreeData* pData) = 0;
  virtual void OnItemExpanded(CCompareTree* pTree, CCompareTreeData* pData) = 0;
  virtual void OnItemCollapsed(CCompareTree* pTree, CCompareTreeData* pData) = 0;
  virtual void SetScrollbars(CCompareTree* pTree, int nPpuX, int nPpuY, int nUnitsX, int nUnitsY, int nPosX, int nPosY,
                             bool bNoRefresh) = 0;
  virtual void ScrollBy(int nAmount, TScrollType eType) = 0;
  virtual int GetScrollPos(int nOrient) const = 0;
};

} // namespace VWC
} // namespace KOLVEX

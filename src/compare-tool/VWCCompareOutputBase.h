#pragma once
// What a walk of two snapshots tells its receiver, depth first: one call per
// pair of folders or files, folders closed after their contents. A receiver
// that needs only the positions overrides the pure forms; one that needs the
// items' ids and revisions overrides the eight-argument forms as well.

#include "VCMString.h"

namespace KOLVEX {
namespace VWC {

class CCompareOutputBase
{
public:
  enum TState
  {
    STATE_SAME = 0,
    STATE_CHANGED = 1,
    STATE_LEFT_ONLY = 2,
    STATE_RIGHT_ONLY = 3
  };

  virtual ~CCompareOutputBase() = default;

  // Positions are indexes into each side's list, -1 where that side lacks
  // the item; ids and revisions of a missing side are 0.
  virtual void AddFolder(int nLeft, int nRight, const VCM::CString& strName, TState state, const unsigned& nLeftID,
                         const unsigned& nRightID, const unsigned& nLeftRevision, const unsigned& nRightRevision);
  virtual void AddFolder(int nLeft, int nRight, const VCM::CString& strName, TState state) = 0;
  virtual void AddFolder(int nLeft, const VCM::CString& strName, TState state);
  // Closes the folder opened last with its final state.
  virtual void CloseFolder(TState state) = 0;
  virtual void AddFile(int nLeft, int nRight, const VCM::CString& strName, TState state, const unsigned& nLeftID,
                       const unsigned& nRightID, const unsigned& nLeftRevision, const unsigned& nRightRevision);
  virtual void AddFile(int nLeft, int nRight, const VCM::CString& strName, TState state) = 0;
  virtual void AddFile(int nLeft, const VCM::CString& strName, TState state);
  virtual void BeginDataAdd() = 0;
  virtual void EndDataAdd() = 0;
};

} // namespace VWC
} // namespace KOLVEX

#pragma once
// The issue types the user works with on one connection: a local list,
// kept in the connection database under the registration's connection ID
// and mirrored in memory. Every change goes to the table first and reaches
// the list only once the table holds it.

#include "VCMArray.h"
#include "VROUserIssueType.h"

#include <cstdint>

namespace KOLVEX {
namespace VRM {
class CConnection;
}

namespace VRO {

class CUserIssueTypeEnum
{
public:
  explicit CUserIssueTypeEnum(VRM::CConnection* pConnection);

  // Reads this connection's rows; false without an open connection
  // database or when the table cannot be read.
  bool Initialise();

  bool GetFirst(TUserIssueType& type, unsigned int& nPosition) const;
  bool GetNext(TUserIssueType& type, unsigned int& nPosition) const;
  int GetCount() const { return m_aTypes.GetCount(); }
  bool GetByID(unsigned int nID, TUserIssueType& type) const;

  // False, with the list unchanged, when the table refuses the change: a
  // type already held, or one it does not hold.
  bool AddType(const TUserIssueType& type);
  bool UpdateType(const TUserIssueType& type);
  bool DeleteType(unsigned int nID);

private:
  enum TChange
  {
    CHANGE_ADD,
    CHANGE_UPDATE,
    CHANGE_DELETE
  };
  bool ChangeRow(TChange nChange, const TUserIssueType& type);
  int IndexOf(unsigned int nID) const;

  VRM::CConnection* m_pConnection;
  uint32_t m_nConnectionID;
  VCM::CArray<TUserIssueType> m_aTypes;
};

} // namespace VRO
} // namespace KOLVEX

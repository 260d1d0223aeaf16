#pragma once
// The submit attempts a workspace has under way, kept in its database
// (`submit_attempt`, `submit_counter`) from the first upload of an attempt
// until its settle step: the attempt's number and the change items it sent.
// A submit whose answer never came is sent again under the same token, so
// that a server that made the changeset answers with it rather than being
// asked for a second one; the items of that first attempt are then the
// ones that settle. Numbers come from one counter of the workspace, never
// given twice, and the token holds a random text the database made once,
// so that a database made afresh for the same workspace gives new tokens.

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CWorkspace;
class CWSDatabase;

class CSubmitAttempts
{
public:
  struct TAttempt
  {
    uint32_t nNumber = 0;
    // The identifiers of the change items the attempt sent.
    std::vector<uint32_t> aItems;
  };

  explicit CSubmitAttempts(CWorkspace& workspace);

  static void Prepare(CWSDatabase& db);
  // The attempt under way for the local changeset; false for none.
  bool Pending(uint32_t nChangeID, TAttempt& attempt);
  // A new attempt for the local changeset with those items, kept at once.
  TAttempt Begin(uint32_t nChangeID, const std::vector<uint32_t>& aItems);
  // The attempt is settled or refused: it goes, in the caller's
  // transaction when one is open.
  void End(uint32_t nChangeID);
  // The token the server keeps with the changeset of the attempt.
  std::string Token(uint32_t nChangeID, const TAttempt& attempt);

private:
  CWorkspace& m_workspace;
  CWSDatabase& m_db;
};

} // namespace VRW
} // namespace KOLVEX

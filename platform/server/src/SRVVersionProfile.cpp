/*
 * Turns a profile name into the version details the server reports. A fixed table holds the
 * numbers and is searched by exact name; whether identity and build are sent is worked out from
 * year and revision instead of being stored in each row. An unknown name ends in a startup error
 * that lists the known ones.
 */
#include "SRVVersionProfile.h"

#include "SRVStartupError.h"

namespace KOLVEX::SRV {

namespace {

// patch stands for the letter in the name: 0 without one, 1 for a, 2 for b, up to 4 for d.
struct TProfile {
  const char* name;
  std::uint16_t year;
  std::uint8_t revision;
  std::uint8_t patch;
};

constexpr TProfile kProfiles[] = {
    {"2004/1", 2004, 1, 0},  {"2005/1", 2005, 1, 0},  {"2005/3", 2005, 3, 0},
    {"2005/4", 2005, 4, 0},  {"2006/1", 2006, 1, 0},  {"2006/2", 2006, 2, 0},
    {"2006/4a", 2006, 4, 1}, {"2006/4b", 2006, 4, 2}, {"2007/2", 2007, 2, 0},
    {"2008/3", 2008, 3, 0},  {"2008/4", 2008, 4, 0},  {"2009/1", 2009, 1, 0},
    {"2009/2", 2009, 2, 0},  {"2016/1", 2016, 1, 0},
    // Later additions go last: the session fuzzer picks a profile by its place.
    {"2009/2b", 2009, 2, 2}, {"2009/2c", 2009, 2, 3}, {"2010/1c", 2010, 1, 3}, {"2010/1d", 2010, 1, 4},
    {"2014/1", 2014, 1, 0},  {"2014/2", 2014, 2, 0},
    {"2012/1", 2012, 1, 0},  {"2012/2", 2012, 2, 0},
    {"2007/3", 2007, 3, 0},  {"2008/1", 2008, 1, 0},  {"2008/2", 2008, 2, 0},  {"2013/2", 2013, 2, 0},
};

// The year decides first and the patch plays no part: against 2007/2, 2008/1 passes although its
// revision is lower, and 2006/4b fails although its revision is higher.
bool AtLeast(const TProfile& p, std::uint16_t year, std::uint8_t revision) {
  return p.year > year || (p.year == year && p.revision >= revision);
}

}  // namespace

TServerDetails CVersionProfile::Details(const std::string& name) {
  for (const TProfile& p : kProfiles) {
    if (name == p.name) {
      TServerDetails d;
      d.year = p.year;
      d.revision = p.revision;
      d.patch = p.patch;
      d.identity = DefaultIdentity();
      d.withIdentity = AtLeast(p, 2005, 1);
      d.withBuild = AtLeast(p, 2007, 2);
      return d;
    }
  }
  std::string known;
  for (const std::string& n : Names()) {
    known += known.empty() ? n : ", " + n;
  }
  throw EStartupError("unknown version profile '" + name + "' (known: " + known + ")");
}

std::vector<std::string> CVersionProfile::Names() {
  std::vector<std::string> names;
  for (const TProfile& p : kProfiles) {
    names.emplace_back(p.name);
  }
  return names;
}

// Counts up from 0xA0, so the 20 bytes run to 0xB3 and are the same in every run and for every
// profile.
WIRE::TRaw20 CVersionProfile::DefaultIdentity() {
  WIRE::TRaw20 id{};
  for (std::size_t i = 0; i < id.size(); ++i) {
    id[i] = static_cast<std::uint8_t>(0xA0 + i);
  }
  return id;
}

}  // namespace KOLVEX::SRV

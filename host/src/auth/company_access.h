// The access list the host derives from the user's companies.
#pragma once

#include <vector>

#include "records/auth_records.h"
#include "records/session_records.h"

namespace vesk::auth {

// One entry per company, in order, no merging: its id, its role or "viewer" when it has none
// (an empty role stays empty), and a copy of its permissions.
std::vector<records::CompanyAccess> company_access_from_companies(
    const std::vector<records::Company>& companies);

}  // namespace vesk::auth

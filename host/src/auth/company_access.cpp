/*
 * Derives access entries on the host from the company records, so that sign-in and session restore
 * arrive at the same list without another request.
 */
#include "auth/company_access.h"

namespace vesk::auth {

std::vector<records::CompanyAccess> company_access_from_companies(
    const std::vector<records::Company>& companies) {
    std::vector<records::CompanyAccess> access;
    access.reserve(companies.size());
    for (const auto& company : companies) {
        access.push_back({company.id, company.role.value_or("viewer"), company.permissions});
    }
    return access;
}

}  // namespace vesk::auth

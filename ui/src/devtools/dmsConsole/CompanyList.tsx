import { useEffect, useState } from "react";
import type { DmsApi, DmsCompany } from "./dmsClient";

export function CompanyList({ api, onChoose }: { api: DmsApi; onChoose: (company: DmsCompany) => void }) {
  const [companies, setCompanies] = useState<DmsCompany[] | null>(null);
  const [failed, setFailed] = useState(false);

  useEffect(() => {
    let current = true;
    api.companies().then(
      (list) => current && setCompanies(Array.isArray(list) ? list : []),
      () => current && setFailed(true),
    );
    return () => {
      current = false;
    };
  }, [api]);

  return (
    <div className="dms-card dms-companies">
      <h2>Select Company</h2>
      {failed && <p className="dms-error">Failed to load companies</p>}
      {companies?.map((company) => (
        <button key={company.id} className="dms-company" onClick={() => onChoose(company)}>
          <strong>{company.name}</strong>
          <small>{company.id}</small>
        </button>
      ))}
    </div>
  );
}

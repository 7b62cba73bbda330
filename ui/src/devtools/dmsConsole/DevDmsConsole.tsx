// A self-contained developer console for the document-management endpoints: it signs in to the
// server on its own and keeps its token in memory only.
import { useMemo, useState } from "react";
import { CompanyList } from "./CompanyList";
import { checkServerRoot, DEFAULT_DMS_BASE } from "./consoleRules";
import { storeBase, storeCompany, storedBase } from "./consoleStorage";
import "./devConsole.css";
import { createDmsClient, signIn, type DmsCompany } from "./dmsClient";
import { LoginView } from "./LoginView";
import { WorkingView } from "./WorkingView";

export function DevDmsConsole() {
  const [base, setBase] = useState(() => storedBase() ?? "");
  const [session, setSession] = useState<{ root: string; token: string } | null>(null);
  const [company, setCompany] = useState<DmsCompany | null>(null);
  const [showUpload, setShowUpload] = useState(false);
  const api = useMemo(() => (session ? createDmsClient(session.root, session.token) : null), [session]);

  const editBase = (value: string) => {
    setBase(value);
    storeBase(value);
  };

  const login = async (email: string, password: string): Promise<string | null> => {
    const root = checkServerRoot(base.trim() === "" ? DEFAULT_DMS_BASE : base);
    if (!root.ok) return root.reason;
    try {
      setSession({ root: root.value, token: await signIn(root.value, email, password) });
      setCompany(null);
      return null;
    } catch {
      return "Invalid credentials";
    }
  };

  const choose = (chosen: DmsCompany) => {
    storeCompany(chosen.id);
    setCompany(chosen);
  };

  const logout = () => {
    setSession(null);
    setCompany(null);
    setShowUpload(false);
    storeCompany(null);
  };

  return (
    <div className="dms-console">
      <header className="dms-bar">
        <strong>DMS</strong>
        <input aria-label="Server address" placeholder={DEFAULT_DMS_BASE} value={base} onChange={(event) => editBase(event.target.value)} />
        {session && company && (
          <>
            <span className="dms-company-name">{company.name}</span>
            <button onClick={() => setCompany(null)}>Switch</button>
            <button onClick={() => setShowUpload((shown) => !shown)}>{showUpload ? "Hide Upload" : "Upload"}</button>
            <button onClick={logout}>Logout</button>
          </>
        )}
      </header>
      {!session || !api ? (
        <LoginView onSignIn={login} />
      ) : !company ? (
        <CompanyList api={api} onChoose={choose} />
      ) : (
        <WorkingView key={company.id} api={api} companyId={company.id} showUpload={showUpload} onUploadDone={() => setShowUpload(false)} />
      )}
    </div>
  );
}

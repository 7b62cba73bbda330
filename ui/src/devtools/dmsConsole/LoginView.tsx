import { useState, type FormEvent } from "react";

export function LoginView({ onSignIn }: { onSignIn: (email: string, password: string) => Promise<string | null> }) {
  const [email, setEmail] = useState("");
  const [password, setPassword] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    setBusy(true);
    setError(await onSignIn(email, password));
    setBusy(false);
  };

  return (
    <form className="dms-card dms-login" onSubmit={submit}>
      <h2>DMS Login</h2>
      <label>
        Email
        <input type="email" value={email} onChange={(event) => setEmail(event.target.value)} autoComplete="username" />
      </label>
      <label>
        Password
        <input type="password" value={password} onChange={(event) => setPassword(event.target.value)} autoComplete="current-password" />
      </label>
      <button type="submit" disabled={busy}>
        Login
      </button>
      {error && <p className="dms-error">{error}</p>}
    </form>
  );
}

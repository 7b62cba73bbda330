import { useState, type FormEvent } from "react";
import { errorText, type DmsApi } from "./dmsClient";
import type { ConsoleData } from "./useConsoleData";

export function ClientsPanel({ api, companyId, data }: { api: DmsApi; companyId: string; data: ConsoleData }) {
  const [form, setForm] = useState({ name: "", email: "", phone: "" });
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const field = (key: keyof typeof form) => ({
    value: form[key],
    onChange: (event: { target: { value: string } }) => setForm((current) => ({ ...current, [key]: event.target.value })),
  });

  const add = async (event: FormEvent) => {
    event.preventDefault();
    const name = form.name.trim();
    if (name === "" || busy) return;
    const email = form.email.trim();
    const phone = form.phone.trim();
    setBusy(true);
    setError(null);
    try {
      await api.createClient(companyId, { name, ...(email && { email }), ...(phone && { phone }) });
      setForm({ name: "", email: "", phone: "" });
      await data.reloadClients();
    } catch (failure) {
      setError(errorText(failure));
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="dms-section">
      <h3>CLIENTS</h3>
      <form className="dms-stack" onSubmit={add}>
        <input placeholder="Name*" {...field("name")} />
        <input placeholder="Email" {...field("email")} />
        <input placeholder="Phone" {...field("phone")} />
        <button type="submit" disabled={busy || form.name.trim() === ""}>
          Add Client
        </button>
      </form>
      {error && <p className="dms-error">{error}</p>}
      <ul className="dms-list">
        {data.clients.map((client) => (
          <li key={client.id}>
            <strong>{client.name}</strong>
            {client.email && <small>{client.email}</small>}
            {client.phone && <small>{client.phone}</small>}
          </li>
        ))}
      </ul>
    </div>
  );
}

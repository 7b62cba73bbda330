import { useState, type FormEvent } from "react";
import { DOC_TYPES, formatSize } from "./consoleRules";
import { errorText, type DmsApi } from "./dmsClient";
import type { ConsoleData } from "./useConsoleData";

const EMPTY = { title: "", docType: "invoice", clientId: "", tagIds: [] as string[], file: null as File | null };

export function UploadCard({ api, companyId, data, onDone }: { api: DmsApi; companyId: string; data: ConsoleData; onDone: () => void }) {
  const [form, setForm] = useState(EMPTY);
  const [fileKey, setFileKey] = useState(0);
  const [busy, setBusy] = useState(false);
  const [message, setMessage] = useState<{ text: string; error: boolean } | null>(null);
  const set = (patch: Partial<typeof EMPTY>) => setForm((current) => ({ ...current, ...patch }));
  const toggleTag = (id: string) =>
    set({ tagIds: form.tagIds.includes(id) ? form.tagIds.filter((tag) => tag !== id) : [...form.tagIds, id] });

  const upload = async (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    if (form.title.trim() === "" || !form.file) {
      setMessage({ text: "Title and file required", error: true });
      return;
    }
    setBusy(true);
    setMessage(null);
    try {
      await api.upload(companyId, {
        title: form.title.trim(),
        doc_type: form.docType.trim(),
        file: form.file,
        client_id: form.clientId,
        tag_ids: form.tagIds,
      });
      setMessage({ text: "Uploaded!", error: false });
      setForm(EMPTY);
      setFileKey((key) => key + 1);
      onDone();
      void data.reloadDocuments();
    } catch (failure) {
      setMessage({ text: errorText(failure), error: true });
    } finally {
      setBusy(false);
    }
  };

  return (
    <form className="dms-card dms-upload" onSubmit={upload}>
      <h3>UPLOAD DOCUMENT</h3>
      <label>
        Title *
        <input placeholder="Invoice #2024-01" value={form.title} onChange={(event) => set({ title: event.target.value })} />
      </label>
      <label>
        Type *
        <input list="dms-doc-types" value={form.docType} onChange={(event) => set({ docType: event.target.value })} />
        <datalist id="dms-doc-types">
          {DOC_TYPES.map((type) => (
            <option key={type} value={type} />
          ))}
        </datalist>
      </label>
      <label>
        Client
        <select value={form.clientId} onChange={(event) => set({ clientId: event.target.value })}>
          <option value="">— none —</option>
          {data.clients.map((client) => (
            <option key={client.id} value={client.id}>
              {client.name}
            </option>
          ))}
        </select>
      </label>
      <div>
        <span>Tags (click to select)</span>
        <div className="dms-tags">
          {data.tags.length === 0 && <small>No tags yet — create some in Tags tab</small>}
          {data.tags.map((tag) => (
            <button
              type="button"
              key={tag.id}
              className="dms-tag"
              style={{ background: tag.color }}
              aria-pressed={form.tagIds.includes(tag.id)}
              onClick={() => toggleTag(tag.id)}
            >
              {form.tagIds.includes(tag.id) ? `✓ ${tag.name}` : tag.name}
            </button>
          ))}
        </div>
      </div>
      <label>
        File * (PDF, HTML, any type)
        <input key={fileKey} type="file" onChange={(event) => set({ file: event.target.files?.[0] ?? null })} />
      </label>
      {form.file && (
        <small data-testid="dms-file-info">{`${form.file.name} · ${formatSize(form.file.size)} · ${form.file.type || "unknown mime"}`}</small>
      )}
      <button type="submit" disabled={busy}>
        Upload
      </button>
      {message && <p className={message.error ? "dms-error" : "dms-ok"}>{message.text}</p>}
    </form>
  );
}

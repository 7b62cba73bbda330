import { useEffect, useState } from "react";
import { saveFile } from "../../kit/saveFile";
import { readRaw } from "../../shell/api";
import { checkDownloadUrl, formatSize } from "./consoleRules";
import { formatDate } from "../../kit/dates";
import { errorText, type DmsApi, type DmsDocumentDetail } from "./dmsClient";

type Tab = "info" | "custom" | "raw";

interface Props {
  api: DmsApi;
  companyId: string;
  id: string;
  onDeleted: () => void;
}

export function DocumentDetail({ api, companyId, id, onDeleted }: Props) {
  const [state, setState] = useState<{ id: string; doc: DmsDocumentDetail | null; failed: boolean }>({ id, doc: null, failed: false });
  const [tab, setTab] = useState<Tab>("info");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    let current = true;
    api.document(companyId, id).then(
      (doc) => current && setState({ id, doc, failed: false }),
      () => current && setState({ id, doc: null, failed: true }),
    );
    return () => {
      current = false;
    };
  }, [api, companyId, id]);

  const download = async () => {
    setBusy(true);
    setError(null);
    try {
      const answer = await api.downloadUrl(companyId, id);
      const checked = checkDownloadUrl(answer?.url);
      if (!checked.ok) throw new Error(checked.reason);
      // The bytes travel as a blob download, which the desktop host turns into its save dialog;
      // it refuses new windows.
      const file = await readRaw(checked.value, { credentials: "omit" });
      if (!file.ok) throw new Error(`HTTP ${file.status}`);
      const name = doc?.title || "document";
      await saveFile(file.blob, name, doc?.mime_type || "application/octet-stream", name.split(".").pop() || "bin");
    } catch (failure) {
      setError(`Download failed: ${errorText(failure)}`);
    } finally {
      setBusy(false);
    }
  };

  const remove = async () => {
    if (!window.confirm("Soft-delete this document?")) return;
    setBusy(true);
    setError(null);
    try {
      await api.deleteDocument(companyId, id);
      onDeleted();
    } catch (failure) {
      setError(`Delete failed: ${errorText(failure)}`);
      setBusy(false);
    }
  };

  const doc = state.id === id ? state.doc : null;
  if (state.id === id && state.failed) return <aside className="dms-detail">Failed to load</aside>;
  if (!doc) return <aside className="dms-detail">Loading…</aside>;

  return (
    <aside className="dms-detail" data-testid="dms-detail">
      <div className="dms-row">
        {(["info", "custom", "raw"] as const).map((option) => (
          <button key={option} aria-pressed={tab === option} onClick={() => setTab(option)}>
            {option === "info" ? "Info" : option === "custom" ? "Custom" : "Raw"}
          </button>
        ))}
        <button onClick={download} disabled={busy}>
          Download
        </button>
        <button onClick={remove} disabled={busy}>
          Delete
        </button>
      </div>
      {error && <p className="dms-error">{error}</p>}
      {tab === "info" && (
        <div className="dms-stack">
          <h3>{doc.title}</h3>
          <p>{`${doc.doc_type} · ${doc.mime_type || "unknown"} · ${formatSize(doc.size_bytes)} · ${formatDate(doc.created_at) || "—"}`}</p>
          <p>{`Client: ${doc.client_name ?? ""}`}</p>
          <div className="dms-tags">
            {(doc.tags ?? []).map((tag) => (
              <span key={tag.id} className="dms-tag" style={{ background: tag.color }}>
                {tag.name}
              </span>
            ))}
          </div>
          <p>
            File key <code>{doc.file_key}</code>
          </p>
        </div>
      )}
      {tab === "custom" && <pre>{JSON.stringify(doc.custom_fields ?? {}, null, 2)}</pre>}
      {tab === "raw" && <pre>{JSON.stringify(doc, null, 2)}</pre>}
    </aside>
  );
}

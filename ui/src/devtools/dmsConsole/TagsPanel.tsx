import { useState, type FormEvent } from "react";
import { errorText, type DmsApi } from "./dmsClient";
import type { ConsoleData } from "./useConsoleData";
import { COLOURS } from "../../kit/tokens";

export function TagsPanel({ api, companyId, data }: { api: DmsApi; companyId: string; data: ConsoleData }) {
  const [name, setName] = useState("");
  const [color, setColor] = useState<string>(COLOURS.tagDefault);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const run = async (action: () => Promise<unknown>) => {
    setBusy(true);
    setError(null);
    try {
      await action();
      await data.reloadTags();
      return true;
    } catch (failure) {
      setError(errorText(failure));
      return false;
    } finally {
      setBusy(false);
    }
  };

  const create = async (event: FormEvent) => {
    event.preventDefault();
    const trimmed = name.trim();
    if (trimmed === "" || busy) return;
    if (await run(() => api.createTag(companyId, trimmed, color))) setName("");
  };

  return (
    <div className="dms-section">
      <h3>TAGS</h3>
      <form className="dms-row" onSubmit={create}>
        <input placeholder="Tag name" value={name} onChange={(event) => setName(event.target.value)} />
        <input type="color" aria-label="Tag colour" value={color} onChange={(event) => setColor(event.target.value)} />
        <button type="submit" disabled={busy || name.trim() === ""} aria-label="Create tag">
          +
        </button>
      </form>
      {error && <p className="dms-error">{error}</p>}
      <div className="dms-tags">
        {data.tags.map((tag) => (
          <span key={tag.id} className="dms-tag" style={{ background: tag.color }}>
            {tag.name}
            <button aria-label={`Delete tag ${tag.name}`} disabled={busy} onClick={() => run(() => api.deleteTag(companyId, tag.id))}>
              ×
            </button>
          </span>
        ))}
      </div>
    </div>
  );
}

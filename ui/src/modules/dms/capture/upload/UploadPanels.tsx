// The upload page's tab panels besides the describing form: metadata, extracted text, access, notes.
import { useTranslation } from "react-i18next";
import { Avatar } from "../../components/kit";
import { InfoCell as Cell } from "../fields/InfoCell";
import type { EngineResult } from "./enginePage";
import { formatSize } from "./pickEngine";
import { canRerunOcr, ocrFailureText } from "./recognisedText";
import type { UploadNote } from "./useUploadPage";
import type { useMemberLists } from "../../components/useMemberLists";
import { LoadFailed } from "../../../../kit/LoadFailed";
import { formatDate, formatLongDate } from "../../../../kit/dates";
import { COLOURS, FONTS } from "../../../../kit/tokens";

const MONO = FONTS.monoLight;

export function MetadataPanel({ file, result, kind, date, clientName, companyName }: { file: File; result: EngineResult; kind: string; date: string; clientName: string; companyName: string }) {
  const pages = result.metadata.pageCount;
  const dims = result.metadata.dimensions;
  return (
    <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 8, marginTop: 12 }}>
      <Cell name="File name">{file.name}</Cell>
      <Cell name="File size">{formatSize(file.size)}</Cell>
      <Cell name="File type">{kind}</Cell>
      <Cell name="Pages">{pages ? `${pages} pages` : "—"}</Cell>
      <Cell name="Width">{dims ? `${dims.width}px` : "—"}</Cell>
      <Cell name="Height">{dims ? `${dims.height}px` : "—"}</Cell>
      <Cell name="Date">{formatDate(date) || "—"}</Cell>
      <Cell name="Reference">—</Cell>
      <Cell name="Currency">DZD</Cell>
      <Cell name="Amount">—</Cell>
      <Cell name="Client">{clientName}</Cell>
      <Cell name="Company">{companyName}</Cell>
    </div>
  );
}

export function OcrPanel({ result, rerunning, onRerun }: { result: EngineResult; rerunning: boolean; onRerun: () => void }) {
  const { t } = useTranslation("common");
  return (
    <div style={{ marginTop: 12 }}>
      <p style={{ fontSize: 12, color: COLOURS.muted }}>Extracted text — page separators (---) for PDF/PPT, sheet separators for Excel</p>
      {result.ocrFailed && (
        <p role="status" style={{ fontSize: 12, color: COLOURS.danger }}>
          {ocrFailureText(result.ocrFailed, t)}
        </p>
      )}
      {canRerunOcr(result) && (
        <button type="button" disabled={rerunning} onClick={onRerun}>
          {rerunning ? "Running…" : "Re-run OCR"}
        </button>
      )}
      <pre data-testid="extracted-text" style={{ fontFamily: MONO, fontSize: 11, whiteSpace: "pre-wrap", maxHeight: 480, overflow: "auto", background: COLOURS.surface, border: `1px solid ${COLOURS.border}`, borderRadius: 8, padding: 10 }}>
        {result.ocrText || "—"}
      </pre>
    </div>
  );
}

interface AccessPanelProps {
  members: ReturnType<typeof useMemberLists>;
  userEmail: string | undefined;
  access: Record<string, boolean>;
  onAccess: (id: string, allowed: boolean) => void;
}

export function AccessPanel({ members, userEmail, access, onAccess }: AccessPanelProps) {
  const { users, usersLoaded, usersFailure, retry } = members;
  return (
    <div style={{ marginTop: 12 }}>
      <p style={{ fontSize: 12, color: COLOURS.muted }}>Access management — logic not yet implemented. Toggles are UI-only.</p>
      {usersFailure !== null && <LoadFailed compact message={usersFailure} onRetry={retry} />}
      {usersFailure === null && !usersLoaded && <p style={{ fontSize: 12, color: COLOURS.faint }}>Loading members…</p>}
      {usersLoaded && users.length === 0 && <p style={{ fontSize: 12, color: COLOURS.faint }}>This company has no members yet</p>}
      {users.map((u) => {
        const you = u.email === userEmail;
        return (
          <label key={u.id} style={{ display: "flex", alignItems: "center", gap: 8, padding: "6px 0", fontSize: 12 }}>
            <Avatar name={u.name} size={22} />
            <span style={{ flex: 1 }}>
              {u.name} {you && <strong>You</strong>} <span style={{ color: COLOURS.faint }}>{u.email}</span>
            </span>
            <input type="checkbox" role="switch" aria-label={`Access for ${u.name}`} disabled={you} checked={you || (access[u.id] ?? false)} onChange={(e) => onAccess(u.id, e.target.checked)} />
          </label>
        );
      })}
    </div>
  );
}

export interface NotesPanelProps {
  notes: readonly UploadNote[];
  authorName: (id: string) => string;
  draft: string;
  onDraft: (text: string) => void;
  onAdd: () => void;
}

export function NotesPanel({ notes, authorName, draft, onDraft, onAdd }: NotesPanelProps) {
  return (
    <div style={{ marginTop: 12 }}>
      {notes.length === 0 && <p style={{ fontSize: 12, color: COLOURS.faint }}>No notes yet</p>}
      {notes.map((note, i) => (
        <div key={i} style={{ fontSize: 12, padding: "6px 0" }}>
          <strong>{authorName(note.authorId)}</strong>{" "}
          <span style={{ color: COLOURS.faint }}>{formatLongDate(note.createdAt, "en", "momentInYear")}</span>
          <div>{note.content}</div>
        </div>
      ))}
      <textarea aria-label="Add a note" placeholder="Add a note…" value={draft} onChange={(e) => onDraft(e.target.value)} style={{ width: "100%", boxSizing: "border-box" }} />
      <button type="button" disabled={draft.trim() === ""} onClick={onAdd}>
        Add note
      </button>
    </div>
  );
}

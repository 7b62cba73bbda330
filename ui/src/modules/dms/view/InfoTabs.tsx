import { Shield, User, Users } from "lucide-react";
import { useState, type ReactNode } from "react";
import { useNavigate } from "react-router-dom";
import { documentTypeStyle } from "../lib/constants";
import { formatDocDate } from "../lib/helpers";
import { mimeLabel } from "../lib/mimeLabel";
import { accessLevelBadge } from "../lib/viewRules";
import type { AccessProfile, DmsClient, DmsDocument, DmsRole, DmsUser } from "../state/types";
import { Avatar } from "../components/kit";
import { COLOURS, FONTS } from "../../../kit/tokens";
import { Named } from "../../../kit/Isolate";

const pad = { padding: "12px 18px" } as const;

export function MetadataTab({ doc, client }: { doc: DmsDocument; client: DmsClient | undefined }) {
  const rows: [string, string][] = [
    ["Reference", doc.meta.ref || "—"],
    ["Type", documentTypeStyle(doc.type).label],
    ["Document date", formatDocDate(doc.date)],
    ["Created", doc.dateCreated ? formatDocDate(doc.dateCreated) : "—"],
    ...(doc.pages > 1 ? ([["Pages", `${doc.pages} pages`]] as [string, string][]) : []),
    ["File size", doc.size],
    ["Amount", doc.meta.amount ? `${doc.meta.amount} ${doc.meta.currency}`.trim() : "—"],
    ["VAT", doc.meta.vat || "—"],
    ["Client", client?.name || "—"],
    ["Client ref", client?.ref || "—"],
    ["City", client?.city || "—"],
    ["File format", mimeLabel(doc.mimeType, doc.title)],
  ];
  return (
    <dl style={{ ...pad, display: "grid", gridTemplateColumns: "1fr 1fr", gap: "10px 18px", margin: 0 }}>
      {rows.map(([label, value]) => (
        <div key={label}>
          <dt style={{ fontSize: 10.5, color: COLOURS.faint, textTransform: "uppercase" }}>{label}</dt>
          <dd data-testid={`meta-${label}`} style={{ margin: 0, fontSize: 13 }}>
            <Named text={value} />
          </dd>
        </div>
      ))}
    </dl>
  );
}

export function OcrTab({ text }: { text: string | null }) {
  return <pre style={{ ...pad, margin: 0, whiteSpace: "pre-wrap", fontFamily: FONTS.monoLight, fontSize: 12, color: COLOURS.grey700 }}>{text || "—"}</pre>;
}

type AccessKind = "user" | "role" | "dms";

interface AccessProps {
  doc: DmsDocument;
  users: readonly DmsUser[];
  roles: readonly DmsRole[];
  profiles: readonly AccessProfile[];
}

export function AccessTab({ doc, users, roles, profiles }: AccessProps) {
  const navigate = useNavigate();
  const [kind, setKind] = useState<AccessKind>("user");
  const entries = doc.permissions ?? [];
  const ofKind = (k: AccessKind) => entries.filter((entry) => (entry.type as string) === k);
  const describe = (targetId: string): { icon: ReactNode; name: string; detail: string } => {
    if (kind === "user") {
      const user = users.find((u) => u.id === targetId);
      return { icon: user ? <Avatar name={user.name} /> : <User size={16} color={COLOURS.blue500} />, name: user?.name ?? targetId, detail: user?.email ?? "" };
    }
    if (kind === "role") {
      const role = roles.find((r) => r.id === targetId);
      return { icon: <Users size={16} color={COLOURS.violet500} />, name: role?.name ?? targetId, detail: "Team role" };
    }
    const profile = profiles.find((p) => p.id === targetId);
    return { icon: <Shield size={16} color={COLOURS.grey700} />, name: profile?.name ?? targetId, detail: profile?.description ?? "" };
  };
  const shown = ofKind(kind);
  return (
    <div style={pad}>
      <div role="tablist" style={{ display: "flex", gap: 6, marginBottom: 10 }}>
        {(
          [
            ["user", "Users"],
            ["role", "Roles"],
            ["dms", "DMS Profiles"],
          ] as const
        ).map(([id, label]) => {
          const count = ofKind(id).length;
          return (
            <button key={id} type="button" role="tab" aria-selected={kind === id} onClick={() => setKind(id)} style={{ padding: "5px 10px", borderRadius: 8, border: `1px solid ${COLOURS.border}`, background: kind === id ? COLOURS.ink : COLOURS.surface, color: kind === id ? COLOURS.surface : COLOURS.grey700, fontSize: 12, cursor: "pointer" }}>
              {count ? `${label} ${count}` : label}
            </button>
          );
        })}
      </div>
      {shown.length === 0 ? (
        <p style={{ fontSize: 12.5, color: COLOURS.faint }}>No entries</p>
      ) : (
        shown.map((entry) => {
          const { icon, name, detail } = describe(entry.targetId);
          return (
            <div key={entry.id} data-testid="access-entry" style={{ display: "flex", alignItems: "center", gap: 10, padding: "8px 0", borderBottom: `1px solid ${COLOURS.grey100}` }}>
              {icon}
              <span style={{ flex: 1 }}>
                <span style={{ display: "block", fontSize: 13, fontWeight: 600 }}>{name}</span>
                <span style={{ display: "block", fontSize: 11.5, color: COLOURS.muted }}>{detail}</span>
              </span>
              {entry.permissions.map((level) => {
                const badge = accessLevelBadge(level);
                return (
                  <span key={level} style={{ fontSize: 11, padding: "2px 8px", borderRadius: 999, color: badge.color, background: badge.bg }}>
                    {badge.label}
                  </span>
                );
              })}
            </div>
          );
        })
      )}
      <button type="button" onClick={() => navigate("/dms/roles")} style={{ marginTop: 12, border: 0, background: "transparent", color: COLOURS.blue600, fontSize: 12, cursor: "pointer" }}>
        Manage access →
      </button>
    </div>
  );
}

interface NotesProps {
  doc: DmsDocument;
  users: readonly DmsUser[];
  /** Resolves true once the note is stored; the typed text stays until then. */
  onAdd: (text: string) => Promise<boolean>;
}

export function NotesTab({ doc, users, onAdd }: NotesProps) {
  const [typed, setTyped] = useState("");
  const [sending, setSending] = useState(false);
  const notes = doc.notes ?? [];
  const authorName = (id: string) => users.find((u) => u.id === id)?.name ?? id;
  const ready = typed.trim() !== "" && !sending;
  const add = async () => {
    setSending(true);
    const stored = await onAdd(typed.trim());
    setSending(false);
    if (stored) setTyped("");
  };
  return (
    <div style={pad}>
      {notes.length === 0 ? (
        <p style={{ fontSize: 12.5, color: COLOURS.faint }}>No notes yet</p>
      ) : (
        notes.map((note) => (
          <div key={note.id} data-testid="note" style={{ display: "flex", gap: 10, padding: "8px 0", borderBottom: `1px solid ${COLOURS.grey100}` }}>
            <Avatar name={authorName(note.author)} />
            <div style={{ minWidth: 0 }}>
              <div style={{ fontSize: 12, color: COLOURS.muted }}>
                <strong style={{ color: COLOURS.ink }}>
                  <Named text={authorName(note.author)} />
                </strong>{" "}
                · <bdi>{formatDocDate(note.date.slice(0, 10))}</bdi>
              </div>
              <div style={{ fontSize: 13, overflowWrap: "anywhere" }}>
                <Named text={note.text} />
              </div>
            </div>
          </div>
        ))
      )}
      <textarea aria-label="Add a note" value={typed} onChange={(e) => setTyped(e.target.value)} placeholder="Add a note…" rows={3} style={{ width: "100%", marginTop: 10, padding: 8, border: `1px solid ${COLOURS.border}`, borderRadius: 8, fontSize: 13, boxSizing: "border-box" }} />
      <button
        type="button"
        disabled={!ready}
        onClick={() => void add()}
        style={{ marginTop: 6, padding: "6px 12px", borderRadius: 8, border: 0, background: ready ? COLOURS.ink : COLOURS.grey300, color: COLOURS.surface, fontSize: 12.5, cursor: ready ? "pointer" : "default" }}
      >
        Add note
      </button>
    </div>
  );
}

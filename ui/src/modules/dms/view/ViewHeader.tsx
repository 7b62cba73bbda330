import { Pencil } from "lucide-react";
import { useState } from "react";
import { formatDocDate } from "../lib/helpers";
import { clientNameOf } from "../lib/helpers";
import { titleToCommit } from "../lib/viewRules";
import type { DmsClient, DmsDocument, DmsUser } from "../state/types";
import { Avatar, Badge } from "../components/kit";
import { COLOURS } from "../../../kit/tokens";
import { Parts, Named } from "../../../kit/Isolate";
import { LoadFailed } from "../../../kit/LoadFailed";
import { NotSaved } from "./NotSaved";
import "../../../kit/motion.css";
import "../components/dms.css";

interface Props {
  doc: DmsDocument;
  clients: readonly DmsClient[];
  /** The company's members, to name the people the document is shared with. */
  users: readonly DmsUser[];
  usersFailure: string | null;
  onRetryUsers: () => void;
  /** The title shown is not stored. */
  titleUnsaved: boolean;
  onTitle: (title: string) => void;
}

export function ViewHeader({ doc, clients, users, usersFailure, onRetryUsers, titleUnsaved, onTitle }: Props) {
  const [typed, setTyped] = useState<string | null>(null);
  const commit = () => {
    if (typed === null) return;
    const title = titleToCommit(typed, doc.title);
    setTyped(null);
    if (title !== null) onTitle(title);
  };
  const shared = doc.sharedUsers.map((id) => users.find((u) => u.id === id)).filter((u) => u !== undefined);
  const figures: [string, string][] = [
    ["Ref", doc.meta.ref || "—"],
    ...(doc.pages > 1 ? ([["Pages", `${doc.pages}p`]] as [string, string][]) : []),
    ["Size", doc.size],
    ["Amount", doc.meta.amount || "—"],
  ];
  return (
    <div style={{ padding: "14px 18px 10px" }}>
      <div style={{ display: "flex", alignItems: "center", gap: 8 }}>
        {typed === null ? (
          <>
            <h1 onClick={() => setTyped(doc.title)} style={{ margin: 0, fontSize: 18, fontWeight: 700, cursor: "text", overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}>
              <Named text={doc.title} />
            </h1>
            <button type="button" aria-label="Edit title" onClick={() => setTyped(doc.title)} style={{ border: 0, background: "transparent", cursor: "pointer", color: COLOURS.faint }}>
              <Pencil size={14} />
            </button>
            {titleUnsaved && <NotSaved />}
          </>
        ) : (
          <input dir="auto"
            autoFocus
            aria-label="Title"
            value={typed}
            onChange={(e) => setTyped(e.target.value)}
            onBlur={commit}
            onKeyDown={(e) => {
              if (e.key === "Enter") commit();
              if (e.key === "Escape") setTyped(null);
            }}
            style={{ flex: 1, fontSize: 17, fontWeight: 700, padding: "2px 6px", border: `1px solid ${COLOURS.grey300}`, borderRadius: 6 }}
          />
        )}
        <span data-testid="shared-with" style={{ marginLeft: "auto", display: "flex" }}>
          {usersFailure !== null && doc.sharedUsers.length > 0 && <LoadFailed compact message={usersFailure} onRetry={onRetryUsers} />}
          {shared.slice(0, 3).map((user) => (
            <span key={user.id} title={user.name} style={{ marginLeft: -6 }}>
              <Avatar name={user.name} />
            </span>
          ))}
          {doc.sharedUsers.length > 3 && <span style={{ marginLeft: -6, width: 26, height: 26, borderRadius: "50%", background: COLOURS.border, fontSize: 11, display: "inline-flex", alignItems: "center", justifyContent: "center" }}>{`+${doc.sharedUsers.length - 3}`}</span>}
        </span>
      </div>
      <div style={{ display: "flex", alignItems: "center", gap: 8, marginTop: 6, fontSize: 12.5, color: COLOURS.muted }}>
        <Badge type={doc.type} title="Edit main tag in the Tags field below" />
        <span>
          <Parts items={[clientNameOf(doc.client, clients), formatDocDate(doc.date)]} />
        </span>
      </div>
      <dl style={{ display: "flex", gap: 22, margin: "12px 0 0" }}>
        {figures.map(([label, value]) => (
          <div key={label}>
            <dt style={{ fontSize: 10.5, color: COLOURS.faint, textTransform: "uppercase" }}>{label}</dt>
            <dd className="dms-mono" data-testid={`figure-${label}`} style={{ margin: 0, fontSize: 13, fontWeight: 600 }}>
              <Named text={value} />
            </dd>
          </div>
        ))}
      </dl>
    </div>
  );
}

// The entry's detail dialog: its author, asked for each time it opens, and its documents.
import { ExternalLink, FileText, Lock, X } from "lucide-react";
import { useEffect, useState } from "react";
import { useNavigate } from "react-router-dom";
import { formatDate } from "../../../../kit/dates";
import { Overlay } from "../../../../kit/Overlay";
import { apiFetch } from "../../../../shell/api";
import { currentCompanyIdAtom, userAtom } from "../../../../shell/session";
import { useAtomValue } from "../../../../shell/state/jotai";
import type { Entry } from "../types";
import { resolveAuthor, roleColors } from "./listRules";
import type { Author, Member } from "./listRules";
import { TypeBadge } from "./TypeBadge";
import "../../../../kit/motion.css";
import { Named } from "../../../../kit/Isolate";

export function EntryDetail({ entry, onClose }: { entry: Entry; onClose: () => void }) {
  const companyId = useAtomValue(currentCompanyIdAtom);
  const user = useAtomValue(userAtom);
  const navigate = useNavigate();
  const [author, setAuthor] = useState<Author | null>(null);
  const createdBy = entry.created_by ? String(entry.created_by) : "";

  useEffect(() => {
    if (!createdBy) return;
    let live = true;
    const settle = (answer: Parameters<typeof resolveAuthor>[1]) => live && setAuthor(resolveAuthor(createdBy, answer, user));
    if (!companyId) settle({ ok: false, message: "" });
    else
      apiFetch<Member[]>(`/companies/${encodeURIComponent(companyId)}/members`).then(
        (members) => settle({ ok: true, members: Array.isArray(members) ? members : [] }),
        (err: unknown) => settle({ ok: false, message: err instanceof Error ? err.message : String(err) }),
      );
    return () => {
      live = false;
    };
  }, [companyId, createdBy, user]);

  const refs = entry.dms_refs ?? [];
  return (
    // At the window's level: the page's fade-in transform would otherwise move a fixed dialog with the page.
    <Overlay className="ais-veil" backdrop="rgba(17, 24, 39, 0.38)" onDismiss={onClose}>
      <div className="ais-dialog vesk-pop-in" role="dialog" aria-label={entry.label}>
        <div className="ais-dialog-head">
          <TypeBadge type={entry.entry_type} />
          {entry.ref_code && <span className="ais-dialog-ref">{entry.ref_code}</span>}
          <button type="button" aria-label="Close" onClick={onClose}>
            <X size={14} />
          </button>
        </div>
        <div className="ais-mono">{formatDate(entry.date)}</div>
        <strong>
          <Named text={entry.label} />
        </strong>
        {createdBy && (
          <section>
            <h3>Created by</h3>
            <AuthorCard author={author} />
          </section>
        )}
        {refs.length > 0 && (
          <section>
            <h3>Documents liés</h3>
            {refs.map((ref) => (
              <button
                key={ref.id}
                type="button"
                className="ais-dialog-doc"
                onClick={() => {
                  navigate(`/dms/main/view/${encodeURIComponent(ref.id)}`);
                  onClose();
                }}
              >
                <FileText size={14} /> <Named text={ref.text || ref.id} /> <ExternalLink size={12} />
              </button>
            ))}
          </section>
        )}
      </div>
    </Overlay>
  );
}

function AuthorCard({ author }: { author: Author | null }) {
  if (!author) return <div className="ais-author-wait" aria-label="Loading author" />;
  if (author.kind === "restricted") {
    return (
      <div className="ais-author">
        <span className="ais-avatar ais-avatar-lock">
          <Lock size={14} />
        </span>
        <div>
          <strong>Accès restreint</strong>
          <small>Vous n&apos;avez pas accès aux membres</small>
        </div>
      </div>
    );
  }
  const colors = author.kind === "member" ? roleColors(author.role) : null;
  return (
    <div className="ais-author">
      <span className="ais-avatar">{(author.name.charAt(0) || "U").toUpperCase()}</span>
      <div>
        <strong>
          <Named text={author.name} />
        </strong>
        {author.kind === "member" && colors && (
          <span className="ais-role" style={colors}>
            {author.role}
          </span>
        )}
        <small>{author.email}</small>
      </div>
    </div>
  );
}

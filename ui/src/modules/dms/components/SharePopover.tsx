// Chooses who a document is shared with (members and roles) and lists its public read links: one
// is made only on the user's press, and each can be revoked.
import { Check, Link2, Plus, Search, Shield, X } from "lucide-react";
import { useEffect, useMemo, useRef, useState, type CSSProperties, type ReactNode } from "react";
import { useTranslation } from "react-i18next";
import type { DmsDocument } from "../state/types";
import { Avatar } from "./kit";
import { linkValidity, type ShareLinkView } from "./shareLink";
import { useMemberLists } from "./useMemberLists";
import { useShareLinks } from "./useShareLinks";
import { LoadFailed } from "../../../kit/LoadFailed";
import { COLOURS } from "../../../kit/tokens";
import "../../../kit/motion.css";
import "./dms.css";
import { toggled } from "../../../kit/sets";
import { Named } from "../../../kit/Isolate";

type Tab = "users" | "roles" | "link";

interface Props {
  doc: DmsDocument;
  anchor?: HTMLElement | null;
  onClose: () => void;
  onConfirm: (userIds: string[], roleIds: string[]) => void;
}

const PANEL_WIDTH = 320;
const smallButton: CSSProperties = { padding: "6px 10px", borderRadius: 8, border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, fontSize: 12, cursor: "pointer", whiteSpace: "nowrap" };

function placement(anchor: HTMLElement | null | undefined): CSSProperties {
  const root = document.getElementById("dms-root");
  if (!anchor || anchor === document.body) return { top: 16, left: 16 };
  const frame = root?.getBoundingClientRect() ?? { left: -window.scrollX, top: -window.scrollY };
  const box = anchor.getBoundingClientRect();
  const scrollTop = root?.scrollTop ?? 0;
  return { top: box.bottom - frame.top + scrollTop + 8, left: Math.max(16, box.right - frame.left - PANEL_WIDTH) };
}

export function SharePopover({ doc, anchor, onClose, onConfirm }: Props) {
  const { users, roles, usersFailure, rolesFailure, ensure, retry } = useMemberLists();
  const [tab, setTab] = useState<Tab>("users");
  const [search, setSearch] = useState("");
  const [chosenUsers, setChosenUsers] = useState(() => new Set(doc.sharedUsers));
  const [chosenRoles, setChosenRoles] = useState(() => new Set(doc.sharedRoles));
  const { t } = useTranslation("common");
  const shareLinks = useShareLinks(doc.id);
  const { links } = shareLinks;
  const [copied, setCopied] = useState<string | null>(null);
  const panel = useRef<HTMLDivElement>(null);
  const [position] = useState<CSSProperties>(() => placement(anchor));
  useEffect(ensure, [ensure]);
  useEffect(() => {
    const onPress = (event: MouseEvent) => {
      if (panel.current && !panel.current.contains(event.target as Node)) onClose();
    };
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && onClose();
    document.addEventListener("mousedown", onPress);
    window.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onPress);
      window.removeEventListener("keydown", onKey);
    };
  }, [onClose]);

  const wanted = search.trim().toLowerCase();
  const shownUsers = useMemo(() => users.filter((u) => !wanted || u.name.toLowerCase().includes(wanted) || u.email.toLowerCase().includes(wanted)), [users, wanted]);
  const shownRoles = useMemo(() => roles.filter((r) => !wanted || r.name.toLowerCase().includes(wanted)), [roles, wanted]);
  const toggle = (set: Set<string>, id: string, write: (next: Set<string>) => void) => {
    write(toggled(set, id));
  };
  const copy = async (link: ShareLinkView) => {
    try {
      await navigator.clipboard.writeText(link.url);
      setCopied(link.id);
      setTimeout(() => setCopied(null), 2000);
    } catch {
      setCopied(null);
    }
  };
  const linkCount = links.state === "loaded" ? links.links.length : 0;
  const count = chosenUsers.size + chosenRoles.size;
  const tabButton = (id: Tab, label: string) => (
    <button type="button" role="tab" aria-selected={tab === id} onClick={() => setTab(id)} style={{ flex: 1, padding: "8px 0", border: 0, borderBottom: `2px solid ${tab === id ? COLOURS.ink : "transparent"}`, background: "transparent", fontSize: 12, fontWeight: tab === id ? 700 : 500, cursor: "pointer" }}>
      {label}
    </button>
  );
  const row = (id: string, chosen: boolean, onToggle: () => void, colour: string, content: ReactNode) => (
    <li key={id}>
      <button type="button" role="checkbox" aria-checked={chosen} onClick={onToggle} className="dms-row-hover" style={{ width: "100%", display: "flex", alignItems: "center", gap: 10, padding: "7px 10px", border: 0, background: "transparent", cursor: "pointer", textAlign: "left" }}>
        {content}
        <span style={{ marginLeft: "auto", width: 16, height: 16, borderRadius: 4, border: `1.5px solid ${chosen ? colour : COLOURS.grey300}`, background: chosen ? colour : COLOURS.surface, color: COLOURS.surface, display: "inline-flex", alignItems: "center", justifyContent: "center" }}>{chosen && <Check size={11} />}</span>
      </button>
    </li>
  );

  return (
    <div style={{ position: "absolute", inset: 0, zIndex: 50 }}>
      <div onClick={onClose} style={{ position: "fixed", inset: 0, background: "rgba(0,0,0,.25)", backdropFilter: "blur(3px)" }} />
      <div ref={panel} role="dialog" aria-label="Partager" className="dms-pop-in" style={{ position: "absolute", ...position, width: PANEL_WIDTH, background: COLOURS.surface, borderRadius: 14, boxShadow: "0 16px 48px rgba(0,0,0,.18)", overflow: "hidden" }}>
        <div style={{ display: "flex", alignItems: "center", padding: "12px 14px 6px" }}>
          <div style={{ minWidth: 0 }}>
            <div style={{ fontWeight: 700, fontSize: 14 }}>Partager</div>
            <div style={{ fontSize: 11.5, color: COLOURS.muted, overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}><Named text={doc.title} /></div>
          </div>
          <button type="button" aria-label="Close" onClick={onClose} style={{ marginLeft: "auto", border: 0, background: "transparent", cursor: "pointer" }}>
            <X size={15} />
          </button>
        </div>
        <label style={{ display: "flex", alignItems: "center", gap: 6, margin: "6px 14px", padding: "6px 8px", border: `1px solid ${COLOURS.border}`, borderRadius: 8 }}>
          <Search size={13} color={COLOURS.faint} />
          <input autoFocus value={search} onChange={(e) => setSearch(e.target.value)} placeholder="Rechercher un utilisateur ou rôle…" style={{ border: 0, outline: "none", flex: 1, fontSize: 12.5 }} />
        </label>
        <div role="tablist" style={{ display: "flex", borderBottom: `1px solid ${COLOURS.grey100}` }}>
          {tabButton("users", `Utilisateurs${chosenUsers.size ? ` (${chosenUsers.size})` : ""}`)}
          {tabButton("roles", `Rôles${chosenRoles.size ? ` (${chosenRoles.size})` : ""}`)}
          {tabButton("link", `Lien${linkCount ? ` (${linkCount})` : ""}`)}
        </div>
        <div className="dms-scroll" style={{ maxHeight: 260, overflowY: "auto" }}>
          {tab === "users" && usersFailure !== null && <LoadFailed compact message={usersFailure} onRetry={retry} />}
          {tab === "roles" && rolesFailure !== null && <LoadFailed compact message={rolesFailure} onRetry={retry} />}
          {tab === "users" && (
            <ul style={{ listStyle: "none", margin: 0, padding: 4 }}>
              {shownUsers.map((user) =>
                row(user.id, chosenUsers.has(user.id), () => toggle(chosenUsers, user.id, setChosenUsers), COLOURS.emerald500, (
                  <>
                    <Avatar name={user.name} />
                    <span style={{ minWidth: 0 }}>
                      <span style={{ display: "block", fontSize: 12.5, fontWeight: 600 }}>{user.name}</span>
                      <span style={{ display: "block", fontSize: 11, color: COLOURS.muted }}>{user.email}</span>
                    </span>
                  </>
                )),
              )}
            </ul>
          )}
          {tab === "roles" && (
            <ul style={{ listStyle: "none", margin: 0, padding: 4 }}>
              {shownRoles.map((role) =>
                row(role.id, chosenRoles.has(role.id), () => toggle(chosenRoles, role.id, setChosenRoles), COLOURS.violet500, (
                  <>
                    <span style={{ width: 26, height: 26, borderRadius: 8, background: COLOURS.violet50, color: COLOURS.violet500, display: "inline-flex", alignItems: "center", justifyContent: "center" }}>
                      <Shield size={13} />
                    </span>
                    <span style={{ minWidth: 0 }}>
                      <span style={{ display: "block", fontSize: 12.5, fontWeight: 600 }}>{role.name}</span>
                      <span style={{ display: "block", fontSize: 11, color: COLOURS.muted }}>{role.permissions.join(", ")}</span>
                    </span>
                  </>
                )),
              )}
            </ul>
          )}
          {tab === "link" && (
            <div style={{ padding: 14 }}>
              {links.state === "loading" && <p style={{ fontSize: 12, color: COLOURS.muted }}>…</p>}
              {links.state === "failed" && (
                <p role="alert" style={{ fontSize: 12, color: COLOURS.danger, display: "flex", gap: 8, alignItems: "center" }}>
                  {t("dmsLibrary.share.links.loadFailed")}
                  <button type="button" onClick={() => void shareLinks.reload()} style={smallButton}>
                    {t("dmsLibrary.share.links.retry")}
                  </button>
                </p>
              )}
              {links.state === "loaded" && links.links.length === 0 && <p style={{ fontSize: 12, color: COLOURS.muted, margin: "0 0 10px" }}>{t("dmsLibrary.share.links.none")}</p>}
              {links.state === "loaded" && (
                <ul aria-label="Liens" style={{ listStyle: "none", margin: 0, padding: 0 }}>
                  {links.links.map((link) => (
                    <li key={link.id} data-testid="share-link" style={{ marginBottom: 10 }}>
                      <div style={{ display: "flex", gap: 6 }}>
                        <input readOnly aria-label="Lien" value={link.url} style={{ flex: 1, minWidth: 0, fontSize: 11.5, padding: "6px 8px", border: `1px solid ${COLOURS.border}`, borderRadius: 8 }} />
                        <button type="button" onClick={() => void copy(link)} style={{ ...smallButton, background: COLOURS.ink, color: COLOURS.surface, border: 0 }}>
                          {copied === link.id ? "Copié!" : "Copier"}
                        </button>
                        <button type="button" disabled={shareLinks.writing} onClick={() => void shareLinks.revoke(link.id)} style={{ ...smallButton, color: COLOURS.danger }}>
                          {t("dmsLibrary.share.links.revoke")}
                        </button>
                      </div>
                      <p style={{ fontSize: 11.5, color: COLOURS.muted, margin: "6px 0 0", display: "flex", gap: 6, alignItems: "center" }}>
                        <Link2 size={12} />
                        {`${linkValidity(link.expires_at)} · Accès lecture seule`}
                      </p>
                    </li>
                  ))}
                </ul>
              )}
              {links.state === "loaded" && (
                <button type="button" disabled={shareLinks.writing} onClick={() => void shareLinks.create()} style={{ ...smallButton, display: "inline-flex", alignItems: "center", gap: 4 }}>
                  <Plus size={12} /> {t("dmsLibrary.share.links.create")}
                </button>
              )}
            </div>
          )}
        </div>
        <div style={{ display: "flex", alignItems: "center", gap: 8, padding: "10px 14px", borderTop: `1px solid ${COLOURS.grey100}` }}>
          <span style={{ fontSize: 11.5, color: COLOURS.muted }}>{`${count} sélectionné(s)`}</span>
          <button type="button" onClick={onClose} style={{ marginLeft: "auto", padding: "6px 12px", borderRadius: 8, border: `1px solid ${COLOURS.border}`, background: COLOURS.surface, fontSize: 12, cursor: "pointer" }}>
            Annuler
          </button>
          <button type="button" onClick={() => onConfirm([...chosenUsers], [...chosenRoles])} style={{ padding: "6px 12px", borderRadius: 8, border: 0, background: COLOURS.ink, color: COLOURS.surface, fontSize: 12, fontWeight: 600, cursor: "pointer" }}>
            Partager
          </button>
        </div>
      </div>
    </div>
  );
}

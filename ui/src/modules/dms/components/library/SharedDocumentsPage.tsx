import { useEffect } from "react";
import { useNavigate } from "react-router-dom";
import { LoadFailed } from "../../../../kit/LoadFailed";
import { failureFor, isLoadedFor } from "../../../../kit/loadable";
import { currentCompanyIdAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { formatDocDate } from "../../lib/helpers";
import { ensureClientsAtom, ensureUsersAtom, loadSharedDocumentsAtom } from "../../state/actions";
import { clientsAtom, listLoads, selectedDocumentAtom, sharedDocumentsAtom, usersAtom } from "../../state/dmsAtoms";
import { plural } from "../../manage/PageShell";
import { Badge } from "../kit";
import { Empty } from "./ArchivePage";
import { DocTile } from "./DocTile";
import { COLOURS } from "../../../../kit/tokens";
import "../../../../kit/motion.css";
import "../dms.css";
import { Named } from "../../../../kit/Isolate";

export function SharedDocumentsPage() {
  const navigate = useNavigate();
  const clients = useAtomValue(clientsAtom);
  const users = useAtomValue(usersAtom);
  const ensureClients = useSetAtom(ensureClientsAtom);
  const ensureUsers = useSetAtom(ensureUsersAtom);
  const select = useSetAtom(selectedDocumentAtom);
  const docs = useAtomValue(sharedDocumentsAtom);
  const loadShared = useSetAtom(loadSharedDocumentsAtom);
  const sharedLoad = useAtomValue(listLoads.sharedDocuments);
  const companyId = useAtomValue(currentCompanyIdAtom);
  const failure = failureFor(sharedLoad, companyId ?? "");

  useEffect(() => {
    ensureClients().catch((error) => console.error("loadClients:", error));
    void ensureUsers();
    void loadShared();
  }, [ensureClients, ensureUsers, loadShared]);

  const columns = "2fr 1fr 1fr 1fr";
  return (
    <div className="dms-root dms-scroll" style={{ height: "100%", overflowY: "auto", padding: "20px 28px", background: COLOURS.stone50 }}>
      <h1 style={{ margin: 0, fontSize: 22 }}>Shared with me</h1>
      <p className="dms-mono" style={{ margin: "2px 0 14px", fontSize: 11.5, color: COLOURS.muted }}>{`DMS · ${plural(isLoadedFor(sharedLoad, companyId) ? docs.length : null, "document")}`}</p>
      {failure !== null && docs.length > 0 && <LoadFailed refresh message={failure} onRetry={() => void loadShared()} />}
      {failure !== null && docs.length === 0 ? (
        <LoadFailed message={failure} onRetry={() => void loadShared()} />
      ) : docs.length === 0 ? (
        <Empty title="No shared documents" text="Documents shared with you by teammates will appear here" />
      ) : (
        <div role="table" style={{ background: COLOURS.surface, border: `1px solid ${COLOURS.hairline}`, borderRadius: 12, overflow: "hidden" }}>
          <div role="row" style={{ display: "grid", gridTemplateColumns: columns, padding: "8px 14px", fontSize: 11, color: COLOURS.muted, textTransform: "uppercase", borderBottom: `1px solid ${COLOURS.grey100}` }}>
            {["Document", "Type", "Shared by", "Date"].map((name) => (
              <span key={name} role="columnheader">
                {name}
              </span>
            ))}
          </div>
          {docs.map((doc) => {
            const uploader = users.find((u) => u.id === doc.uploadedBy);
            const name = uploader?.name ?? "Unknown";
            return (
              <div
                key={doc.id}
                role="row"
                data-testid="shared-row"
                onClick={() => {
                  select(doc);
                  navigate("/dms/main/view");
                }}
                className="dms-row-hover"
                style={{ display: "grid", gridTemplateColumns: columns, alignItems: "center", padding: "10px 14px", borderBottom: `1px solid ${COLOURS.grey100}`, cursor: "pointer" }}
              >
                <span role="cell" style={{ display: "flex", gap: 10, alignItems: "center", minWidth: 0 }}>
                  <DocTile type={doc.type} />
                  <span style={{ minWidth: 0 }}>
                    <span style={{ display: "block", fontWeight: 600, fontSize: 13 }}><Named text={doc.title} /></span>
                    <span style={{ display: "block", fontSize: 11.5, color: COLOURS.muted }}>{clients.find((c) => c.id === doc.client)?.name ?? ""}</span>
                  </span>
                </span>
                <span role="cell">
                  <Badge type={doc.type} />
                </span>
                <span role="cell" style={{ display: "flex", gap: 6, alignItems: "center", fontSize: 12.5 }}>
                  <span style={{ width: 22, height: 22, borderRadius: "50%", background: COLOURS.blue500, color: COLOURS.surface, display: "inline-flex", alignItems: "center", justifyContent: "center", fontSize: 11 }}>{uploader ? name.charAt(0).toUpperCase() : "?"}</span>
                  {name}
                </span>
                <span role="cell" style={{ fontSize: 12, color: COLOURS.muted }}>
                  <bdi>{formatDocDate(doc.date)}</bdi>
                </span>
              </div>
            );
          })}
        </div>
      )}
    </div>
  );
}

import { Building2, Pencil, Plus, Trash2, X } from "lucide-react";
import { useEffect, useState } from "react";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { createClientAtom, deleteClientAtom, loadClientsAtom, updateClientAtom } from "../state/actions";
import { clientsAtom, listLoads } from "../state/dmsAtoms";
import { useCreateOnce } from "../../../shell/api";
import { currentCompanyIdAtom } from "../../../shell/session";
import { toast } from "../../../shell/toast";
import { dmsApi } from "../api/dmsApi";
import type { DmsClient } from "../state/types";
import { clientRecords, type TypedClient } from "./createdRecords";
import { libraryWrite, useLibraryWriting } from "../state/libraryWrite";
import { countText } from "../lib/shownCounts";
import { Empty } from "../components/library/ArchivePage";
import { LoadFailed } from "../../../kit/LoadFailed";
import { errorMessage, isLoadedFor } from "../../../kit/loadable";
import { clientChanges, distinctCities, matchesClient, nextClientRef } from "./correspondentRules";
import { card, darkButton, fieldInput, lightButton, PageShell, plural, SearchBox } from "./PageShell";
import { useDocumentTotal } from "./useDocumentTotal";
import { CutName } from "../../../kit/Isolate";
import { COLOURS } from "../../../kit/tokens";
import "../../../kit/motion.css";
import "../components/dms.css";

interface Form {
  id: string | null;
  name: string;
  ref: string;
  city: string;
}

// Texts give way to the count and the actions, which keep their width.
const ROW_COLUMNS = "minmax(0, 2fr) minmax(0, 1fr) minmax(0, 1fr) 70px 90px";

export function CorrespondentsPage() {
  const clients = useAtomValue(clientsAtom);
  const documentTotal = useDocumentTotal();
  // The figures of a list not read (or whose read failed) are unknown, never 0.
  const known = isLoadedFor(useAtomValue(listLoads.clients), useAtomValue(currentCompanyIdAtom));
  const loadClients = useSetAtom(loadClientsAtom);
  const create = useSetAtom(createClientAtom);
  const update = useSetAtom(updateClientAtom);
  const remove = useSetAtom(deleteClientAtom);
  const writing = useLibraryWriting();
  const companyId = useAtomValue(currentCompanyIdAtom);
  const clientCreates = useCreateOnce<TypedClient, DmsClient>({ ...clientRecords, scope: companyId, shown: clients, lookUp: () => dmsApi.listClients() });
  const [search, setSearch] = useState("");
  const [form, setForm] = useState<Form | null>(null);
  const [confirming, setConfirming] = useState<string | null>(null);

  // A failed read shows its reason and Retry in place of the list, never "No correspondents yet".
  const [failure, setFailure] = useState<string | null>(null);
  const readClients = () =>
    loadClients().then(
      () => setFailure(null),
      (error: unknown) => setFailure(errorMessage(error, "")),
    );

  // Read on every show: the documents counts change with uploads and deletions elsewhere.
  useEffect(() => {
    void readClients();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  // The form closes once the server stored it; a failure is told and leaves it as typed.
  const save = async () => {
    if (!form || !form.name.trim()) return;
    if (form.id) {
      const { id } = form;
      const stored = clients.find((client) => client.id === id);
      const patch = stored ? clientChanges(stored, form) : {};
      if (Object.keys(patch).length === 0 || (await libraryWrite(() => update({ id, patch }), { reread: readClients })).ok) setForm(null);
      return;
    }
    const values = { name: form.name.trim(), ref: form.ref.trim(), city: form.city.trim() };
    const result = await libraryWrite(() => clientCreates.create(values, (typed) => create({ ...typed, ref: typed.ref || nextClientRef(clients.length) })), { reread: readClients });
    if (!result.ok || result.value.kind === "wait") return;
    if (result.value.kind === "kept") {
      toast.success(result.value.text);
      void readClients();
    }
    setForm(null);
  };
  const shown = clients.filter((client) => matchesClient(client, search));

  return (
    <PageShell
      title="Correspondents"
      subtitle={`DMS · ${plural(known ? clients.length : null, "correspondent")}`}
      action={
        <button type="button" onClick={() => setForm({ id: null, name: "", ref: "", city: "" })} style={darkButton()}>
          <Plus size={14} /> Add
        </button>
      }
    >
      <div style={{ display: "grid", gridTemplateColumns: "repeat(3, 1fr)", gap: 10, marginBottom: 14 }}>
        {(
          [
            ["Total", countText(known ? clients.length : null)],
            ["Cities", countText(known ? distinctCities(clients) : null)],
            ["Documents", countText(documentTotal)],
          ] as const
        ).map(([label, value]) => (
          <div key={label} style={{ ...card, padding: "10px 14px" }}>
            <div style={{ fontSize: 11, color: COLOURS.muted, textTransform: "uppercase" }}>{label}</div>
            <div data-testid={`figure-${label}`} style={{ fontSize: 20, fontWeight: 700 }}>
              {value}
            </div>
          </div>
        ))}
      </div>
      <SearchBox value={search} onChange={setSearch} placeholder="Search by name, city, or ref…" />
      {form && (
        <div role="form" aria-label={form.id ? "Edit correspondent" : "New correspondent"} style={{ ...card, padding: 14, marginBottom: 12 }}>
          <div style={{ display: "flex", alignItems: "center", marginBottom: 8 }}>
            <strong style={{ fontSize: 14 }}>{form.id ? "Edit correspondent" : "New correspondent"}</strong>
            <button type="button" aria-label="Close" onClick={() => setForm(null)} style={{ marginLeft: "auto", border: 0, background: "transparent", cursor: "pointer" }}>
              <X size={14} />
            </button>
          </div>
          <div style={{ display: "grid", gridTemplateColumns: "2fr 1fr 1fr", gap: 8 }}>
            {(
              [
                ["name", "Name *", "Company or person name"],
                ["ref", "Reference", "CLT-001"],
                ["city", "City", "Alger"],
              ] as const
            ).map(([key, label, placeholder]) => (
              <label key={key} style={{ fontSize: 12, color: COLOURS.grey700 }}>
                {label}
                <input aria-label={label} value={form[key]} placeholder={placeholder} onChange={(e) => setForm({ ...form, [key]: e.target.value })} style={fieldInput} />
              </label>
            ))}
          </div>
          <div style={{ display: "flex", gap: 8, marginTop: 10 }}>
            <button type="button" disabled={!form.name.trim() || writing} onClick={() => void save()} style={darkButton(!form.name.trim() || writing)}>
              {form.id ? "Save changes" : "Add correspondent"}
            </button>
            <button type="button" onClick={() => setForm(null)} style={lightButton}>
              Cancel
            </button>
          </div>
        </div>
      )}
      {failure !== null && clients.length > 0 && <LoadFailed refresh message={failure} onRetry={() => void readClients()} />}
      <div style={card}>
        <div style={{ display: "grid", gridTemplateColumns: ROW_COLUMNS, columnGap: 12, padding: "8px 14px", fontSize: 11, color: COLOURS.muted, textTransform: "uppercase", borderBottom: `1px solid ${COLOURS.grey100}` }}>
          <span>Name</span>
          <span>Reference</span>
          <span>City</span>
          <span>Docs</span>
          <span />
        </div>
        {failure !== null && clients.length === 0 ? (
          <LoadFailed message={failure} onRetry={() => void readClients()} />
        ) : clients.length === 0 ? (
          <Empty title="No correspondents yet" text="Add your first correspondent" />
        ) : shown.length === 0 ? (
          <Empty title="No results" text={`Nothing matching "${search}"`} />
        ) : (
          shown.map((client) => {
            const n = client.documentCount;
            return (
              <div key={client.id} data-testid="client-row" style={{ display: "grid", gridTemplateColumns: ROW_COLUMNS, columnGap: 12, alignItems: "center", padding: "8px 14px", borderBottom: `1px solid ${COLOURS.grey100}`, fontSize: 13 }}>
                <span style={{ display: "flex", alignItems: "center", gap: 8, minWidth: 0 }}>
                  <Building2 size={14} color={COLOURS.muted} style={{ flexShrink: 0 }} />
                  <CutName text={client.name} />
                </span>
                <CutName text={client.ref || "—"} className="dms-mono" />
                <CutName text={client.city || "—"} />
                <span data-testid="client-documents" style={{ color: n ? COLOURS.ink : COLOURS.faint, fontWeight: n ? 600 : 400 }}>
                  {countText(n)}
                </span>
                <span style={{ display: "flex", justifyContent: "flex-end", gap: 6 }}>
                  {confirming === client.id ? (
                    <>
                      <button
                        type="button"
                        onClick={() => {
                          setConfirming(null);
                          void libraryWrite(() => remove(client.id), { label: "write.deleting", reread: readClients });
                        }}
                        style={{ border: 0, background: "transparent", color: COLOURS.danger, fontSize: 12, cursor: "pointer" }}
                      >
                        Delete
                      </button>
                      <button type="button" aria-label="Cancel" onClick={() => setConfirming(null)} style={{ border: 0, background: "transparent", cursor: "pointer" }}>
                        <X size={13} />
                      </button>
                    </>
                  ) : (
                    <>
                      <button type="button" aria-label={`Edit ${client.name}`} onClick={() => setForm({ id: client.id, name: client.name, ref: client.ref, city: client.city })} style={{ border: 0, background: "transparent", cursor: "pointer", color: COLOURS.muted }}>
                        <Pencil size={13} />
                      </button>
                      <button type="button" aria-label={`Delete ${client.name}`} onClick={() => setConfirming(client.id)} style={{ border: 0, background: "transparent", cursor: "pointer", color: COLOURS.faint }}>
                        <Trash2 size={13} />
                      </button>
                    </>
                  )}
                </span>
              </div>
            );
          })
        )}
      </div>
    </PageShell>
  );
}

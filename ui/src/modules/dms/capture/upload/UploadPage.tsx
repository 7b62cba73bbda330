// The upload page: one file of any kind, its first page drawn and its text read, described like a
// scan and sent to the library.
import { useAtomValue, useSetAtom } from "jotai";
import { ChevronLeft, FileText, Info, Lock, MessageSquare, ScanText, Upload } from "lucide-react";
import { useRef, useState, type DragEvent, type ReactNode } from "react";
import { Link, useNavigate } from "react-router-dom";
import { currentCompanyAtom, userAtom } from "../../../../shell/session/sessionAtoms";
import { InPageTabs } from "../../../../shell/tabs/InPageTabs";
import { toast } from "../../../../shell/toast";
import { Avatar, FontLoader } from "../../components/kit";
import { documentTypeStyles, isDocumentType } from "../../lib/constants";
import { mimeLabel } from "../../lib/mimeLabel";
import { sampleClients, sampleUsers } from "../../lib/samples";
import { archivePlacesAtom, clientsAtom, customFieldsAtom, tagNamesAtom } from "../../state/dmsAtoms";
import { validateUploadFile } from "../../state/settings.store";
import type { DmsUploadInput } from "../../state/types";
import { uploadDocumentAtom } from "../../state/upload";
import { DescribeFields } from "../fields/DescribeFields";
import { clientToSend, customExtras, localToday } from "../fields/fieldsRules";
import { useDescribeFields } from "../fields/useDescribeFields";
import { recognizeText } from "../ocr/recognizeText";
import { useLoadedOnce } from "../wizard/FieldsStep";
import type { EngineResult } from "./enginePage";
import { runEngine } from "./engines";
import { formatSize, titleAndType } from "./pickEngine";

type Phase = "idle" | "processing" | "ready";
interface Note {
  authorId: string;
  content: string;
  createdAt: string;
}

const MONO = "'DM Mono', monospace";

export function UploadPage() {
  useLoadedOnce();
  const navigate = useNavigate();
  const upload = useSetAtom(uploadDocumentAtom);
  const loadedClients = useAtomValue(clientsAtom);
  const clients = loadedClients.length > 0 ? loadedClients : sampleClients;
  const tagNames = useAtomValue(tagNamesAtom);
  const places = useAtomValue(archivePlacesAtom);
  const customFields = useAtomValue(customFieldsAtom);
  const user = useAtomValue(userAtom);
  const company = useAtomValue(currentCompanyAtom);

  const [phase, setPhase] = useState<Phase>("idle");
  const [file, setFile] = useState<File | null>(null);
  const [result, setResult] = useState<EngineResult | null>(null);
  const [notes, setNotes] = useState<Note[]>([]);
  const [noteText, setNoteText] = useState("");
  const [access, setAccess] = useState<Record<string, boolean>>(() => Object.fromEntries(sampleUsers.map((u, i) => [u.id, i === 0])));
  const [tab, setTab] = useState("access");
  const [dragOver, setDragOver] = useState(false);
  const [saving, setSaving] = useState(false);
  const [rerunning, setRerunning] = useState(false);
  const run = useRef(0);
  const chooser = useRef<HTMLInputElement>(null);

  const describe = useDescribeFields(() => ({ title: "", type: "", client: "", tags: [], date: localToday() }), clients);
  const { form, setForm, chosenPlaces, customValues } = describe;
  const { client } = form;

  const choose = async (chosen: File) => {
    const refusal = validateUploadFile(chosen);
    if (refusal) return void toast.error(refusal);
    const mine = ++run.current;
    const still = () => run.current === mine;
    setFile(chosen);
    setResult(null);
    setForm((f) => ({ ...f, ...titleAndType(chosen.name) }));
    setPhase("processing");
    const { result: read, unreadable } = await runEngine(chosen, still);
    // A file dropped meanwhile has replaced this one.
    if (!still()) return;
    if (unreadable) toast.error("This file could not be read; you can still save it");
    setResult(read);
    setPhase("ready");
  };

  const rerunOcr = async () => {
    if (!result?.previewFull || rerunning) return;
    const mine = run.current;
    setRerunning(true);
    try {
      const { text } = await recognizeText(result.previewFull);
      if (run.current === mine) setResult((r) => (r ? { ...r, ocrText: text } : r));
    } catch (error) {
      console.error("OCR re-run failed:", error);
      toast.error("OCR failed");
    } finally {
      setRerunning(false);
    }
  };

  const save = async () => {
    if (!file || !result || saving || form.title.trim() === "") return;
    setSaving(true);
    const extras = Object.fromEntries(customExtras(customFields, customValues).map((e) => [e.label, e.value]));
    const input: DmsUploadInput = {
      file,
      title: form.title,
      type: form.type,
      client: clientToSend(client, loadedClients.map((c) => c.id)),
      tags: form.tags,
      ref: "",
      currency: "DZD",
      amount: "",
      date: form.date,
      archivePlaces: chosenPlaces,
      extras,
      thumb_b64: result.preview || undefined,
      previewFull: result.previewFull || undefined,
    };
    console.info("[DMS] → Backend payload:", { ...input, file: { name: file.name, size: file.size, type: file.type } }, user?.id ?? "—", company?.name ?? "—", `${result.ocrText.slice(0, 120)}…`);
    const stored = await upload(input);
    setSaving(false);
    if (stored) navigate("/dms/main");
  };

  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    setDragOver(false);
    const dropped = event.dataTransfer.files[0];
    if (dropped) void choose(dropped);
  };

  const picker = (
    <input
      ref={chooser}
      type="file"
      aria-label="Choose a file"
      hidden
      onChange={(e) => {
        const chosen = e.target.files?.[0];
        e.target.value = "";
        if (chosen) void choose(chosen);
      }}
    />
  );

  if (phase !== "ready" || !file || !result) {
    return (
      <div style={{ padding: 24, fontFamily: "'Instrument Sans', system-ui, sans-serif" }} onDragOver={(e) => e.preventDefault()} onDrop={onDrop}>
        <FontLoader />
        <nav style={{ fontSize: 12, color: "#6b7280", marginBottom: 16 }}>
          <Link to="/dms">Documents</Link> / Upload
        </nav>
        {picker}
        <div
          role="button"
          tabIndex={0}
          data-testid="drop-zone"
          onClick={() => phase === "idle" && chooser.current?.click()}
          onKeyDown={(e) => e.key === "Enter" && phase === "idle" && chooser.current?.click()}
          onDragEnter={() => setDragOver(true)}
          onDragLeave={() => setDragOver(false)}
          onDrop={onDrop}
          style={{ border: `2px dashed ${dragOver ? "#2563eb" : "#d1d5db"}`, background: dragOver ? "#eff6ff" : "#fafafa", borderRadius: 16, padding: 48, textAlign: "center", cursor: "pointer" }}
        >
          {phase === "processing" ? (
            <p>Processing file… {file?.name}</p>
          ) : (
            <>
              <Upload size={28} />
              <p style={{ fontWeight: 600 }}>Drop your document here</p>
              <p style={{ fontSize: 12, color: "#6b7280" }}>PDF · DOCX · XLSX · PPTX · TXT · JPG · PNG · WEBP — any type allowed (limited via DMS settings)</p>
              <span style={{ display: "inline-block", padding: "6px 14px", borderRadius: 8, background: "#111827", color: "#fff", fontSize: 12 }}>Browse files</span>
            </>
          )}
        </div>
      </div>
    );
  }

  const kind = mimeLabel(file.type, file.name);
  const pages = result.metadata.pageCount;
  const dims = result.metadata.dimensions;
  const typeLabel = isDocumentType(form.type) ? documentTypeStyles[form.type].label : form.type ? form.type.toUpperCase() : "—";
  const clientName = clients.find((c) => c.id === client)?.name ?? "—";
  const noteAuthor = (id: string) => sampleUsers.find((u) => u.id === id)?.name ?? user?.username ?? "—";
  const now = () => new Date().toLocaleString("en-GB", { day: "numeric", month: "short", year: "numeric", hour: "2-digit", minute: "2-digit" });

  return (
    <div style={{ display: "flex", height: "100%", minHeight: 480, fontFamily: "'Instrument Sans', system-ui, sans-serif" }} onDragOver={(e) => e.preventDefault()} onDrop={onDrop}>
      <FontLoader />
      {picker}
      <div style={{ width: "42%", background: "#000", color: "#fff", display: "flex", flexDirection: "column" }}>
        <div style={{ display: "flex", alignItems: "center", gap: 8, padding: 10 }}>
          <Link to="/dms" aria-label="Back" style={{ color: "#fff", display: "inline-flex" }}>
            <ChevronLeft size={16} />
          </Link>
          <span style={{ flex: 1, fontSize: 13, fontWeight: 600, overflow: "hidden", textOverflow: "ellipsis" }}>{file.name}</span>
          <span style={{ fontFamily: MONO, fontSize: 10 }}>
            {kind}
            {pages ? ` · ${pages}p` : ""}
          </span>
        </div>
        <div style={{ flex: 1, minHeight: 0, display: "flex", alignItems: "center", justifyContent: "center", padding: 12 }}>
          <img src={result.previewFull} alt="First page" style={{ maxWidth: "100%", maxHeight: "100%", objectFit: "contain" }} />
        </div>
        <div style={{ display: "flex", gap: 12, alignItems: "center", padding: 10, fontFamily: MONO, fontSize: 10 }}>
          <button
            type="button"
            onClick={() => {
              run.current += 1;
              setFile(null);
              setResult(null);
              setPhase("idle");
            }}
            style={{ border: "1px solid #4b5563", background: "transparent", color: "#fff", borderRadius: 6, padding: "4px 10px", cursor: "pointer" }}
          >
            Change file
          </button>
          {dims && <span>{`${dims.width}×${dims.height}px`}</span>}
          <span>{formatSize(file.size)}</span>
        </div>
      </div>
      <div style={{ flex: 1, overflow: "auto", padding: "16px 20px", background: "#f8f8f6" }}>
        <div style={{ display: "flex", alignItems: "center", gap: 12 }}>
          <div style={{ flex: 1 }}>
            <h1 style={{ margin: 0, fontSize: 18 }}>Upload Document</h1>
            <div style={{ fontFamily: MONO, fontSize: 10, color: "#6b7280" }}>{`${kind} · ${formatSize(file.size)}`}</div>
          </div>
          {saving && <span style={{ fontSize: 12, color: "#6b7280" }}>Saving…</span>}
          <button type="button" disabled={saving || form.title.trim() === ""} onClick={() => void save()} style={{ padding: "8px 16px", borderRadius: 8, border: 0, background: "#111827", color: "#fff", fontWeight: 600, opacity: saving || form.title.trim() === "" ? 0.5 : 1 }}>
            {saving ? "Saving…" : "Save"}
          </button>
        </div>
        <div style={{ display: "grid", gridTemplateColumns: "repeat(4, 1fr)", gap: 8, margin: "12px 0" }}>
          <Cell name="Type">{typeLabel}</Cell>
          <Cell name="Client">{clientName}</Cell>
          <Cell name="Date">{form.date || "—"}</Cell>
          <Cell name="Tags">{form.tags.length > 0 ? `${form.tags.length} ${form.tags.length === 1 ? "tag" : "tags"}` : "None"}</Cell>
        </div>
        <InPageTabs
          tabs={[
            { id: "fields", icon: FileText, label: "Fields" },
            { id: "meta", icon: Info, label: "Metadata" },
            { id: "ocr", icon: ScanText, label: "OCR" },
            { id: "access", icon: Lock, label: "Access", count: sampleUsers.length },
            { id: "notes", icon: MessageSquare, label: "Notes", count: notes.length || undefined },
          ]}
          active={tab}
          onChange={setTab}
        />
        {tab === "fields" && (
          <DescribeFields
            {...describe.bound}
            clients={clients}
            tagNames={tagNames}
            places={places}
            customFields={customFields}
            systemInfo={
              <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 8 }}>
                <Cell name="Uploaded by">{user ? `${user.username} · ${user.email}` : "—"}</Cell>
                <Cell name="Upload date">{now()}</Cell>
                <Cell name="File type">{kind}</Cell>
                <Cell name="File size">{formatSize(file.size)}</Cell>
                <Cell name="Company">{company?.name ?? "—"}</Cell>
              </div>
            }
          />
        )}
        {tab === "meta" && (
          <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 8, marginTop: 12 }}>
            <Cell name="File name">{file.name}</Cell>
            <Cell name="File size">{formatSize(file.size)}</Cell>
            <Cell name="File type">{kind}</Cell>
            <Cell name="Pages">{pages ? `${pages} pages` : "—"}</Cell>
            <Cell name="Width">{dims ? `${dims.width}px` : "—"}</Cell>
            <Cell name="Height">{dims ? `${dims.height}px` : "—"}</Cell>
            <Cell name="Date">{form.date || "—"}</Cell>
            <Cell name="Reference">—</Cell>
            <Cell name="Currency">DZD</Cell>
            <Cell name="Amount">—</Cell>
            <Cell name="Client">{clientName}</Cell>
            <Cell name="Company">{company?.name ?? "—"}</Cell>
          </div>
        )}
        {tab === "ocr" && (
          <div style={{ marginTop: 12 }}>
            <p style={{ fontSize: 12, color: "#6b7280" }}>Extracted text — page separators (---) for PDF/PPT, sheet separators for Excel</p>
            <button type="button" disabled={!result.previewFull || rerunning} onClick={() => void rerunOcr()}>
              {rerunning ? "Running…" : "Re-run OCR"}
            </button>
            <pre data-testid="extracted-text" style={{ fontFamily: MONO, fontSize: 11, whiteSpace: "pre-wrap", maxHeight: 480, overflow: "auto", background: "#fff", border: "1px solid #e5e7eb", borderRadius: 8, padding: 10 }}>
              {result.ocrText || "—"}
            </pre>
          </div>
        )}
        {tab === "access" && (
          <div style={{ marginTop: 12 }}>
            <p style={{ fontSize: 12, color: "#6b7280" }}>Access management — logic not yet implemented. Toggles are UI-only.</p>
            {sampleUsers.map((u) => {
              const you = u.email === user?.email;
              return (
                <label key={u.id} style={{ display: "flex", alignItems: "center", gap: 8, padding: "6px 0", fontSize: 12 }}>
                  <Avatar name={u.name} size={22} />
                  <span style={{ flex: 1 }}>
                    {u.name} {you && <strong>You</strong>} <span style={{ color: "#9ca3af" }}>{u.email}</span>
                  </span>
                  <input type="checkbox" role="switch" aria-label={`Access for ${u.name}`} disabled={you} checked={access[u.id] ?? false} onChange={(e) => setAccess((a) => ({ ...a, [u.id]: e.target.checked }))} />
                </label>
              );
            })}
          </div>
        )}
        {tab === "notes" && (
          <div style={{ marginTop: 12 }}>
            {notes.length === 0 && <p style={{ fontSize: 12, color: "#9ca3af" }}>No notes yet</p>}
            {notes.map((note, i) => (
              <div key={i} style={{ fontSize: 12, padding: "6px 0" }}>
                <strong>{noteAuthor(note.authorId)}</strong>{" "}
                <span style={{ color: "#9ca3af" }}>{new Date(note.createdAt).toLocaleString("en-GB", { month: "short", day: "numeric", hour: "2-digit", minute: "2-digit" })}</span>
                <div>{note.content}</div>
              </div>
            ))}
            <textarea aria-label="Add a note" placeholder="Add a note…" value={noteText} onChange={(e) => setNoteText(e.target.value)} style={{ width: "100%", boxSizing: "border-box" }} />
            <button
              type="button"
              disabled={noteText.trim() === ""}
              onClick={() => {
                setNotes((n) => [...n, { authorId: user?.id ?? "", content: noteText.trim(), createdAt: new Date().toISOString() }]);
                setNoteText("");
              }}
            >
              Add note
            </button>
          </div>
        )}
      </div>
    </div>
  );
}

function Cell({ name, children }: { name: string; children: ReactNode }) {
  return (
    <div style={{ background: "#fff", border: "1px solid #ececec", borderRadius: 8, padding: "6px 8px" }}>
      <div style={{ fontFamily: MONO, fontSize: 9, color: "#9ca3af", textTransform: "uppercase" }}>{name}</div>
      <div style={{ fontSize: 12, color: "#111827", marginTop: 2, overflowWrap: "anywhere" }}>{children}</div>
    </div>
  );
}

// The upload page: one file of any kind, its first page drawn and its text read, described like a
// scan and sent to the library.
import { FileText, Info, Lock, MessageSquare, ScanText } from "lucide-react";
import { useRef, useState, type DragEvent } from "react";
import { InPageTabs } from "../../../../shell/tabs";
import { mimeLabel } from "../../lib/mimeLabel";
import { DescribeFields } from "../fields/DescribeFields";
import { DescribeSummary } from "../fields/DescribeSummary";
import { InfoCell as Cell } from "../fields/InfoCell";
import { formatSize } from "./pickEngine";
import { UploadDropZone } from "./UploadDropZone";
import { UploadMessage } from "./UploadMessage";
import { AccessPanel, MetadataPanel, NotesPanel, OcrPanel } from "./UploadPanels";
import { UploadPreviewPane } from "./UploadPreviewPane";
import { useUploadPage } from "./useUploadPage";
import { formatLongDate } from "../../../../kit/dates";
import { COLOURS, FONTS } from "../../../../kit/tokens";
import "../../../../kit/motion.css";
import "../../components/dms.css";

const MONO = FONTS.monoLight;
const SANS = FONTS.sans;

export function UploadPage() {
  const page = useUploadPage();
  const { reading, describe, lists, members, user, company, saving, canSave } = page;
  const message = page.failure ?? page.refusal;
  const [tab, setTab] = useState("access");
  const chooser = useRef<HTMLInputElement>(null);

  const onDrop = (event: DragEvent) => {
    event.preventDefault();
    const dropped = event.dataTransfer.files[0];
    if (dropped) void page.choose(dropped);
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
        if (chosen) void page.choose(chosen);
      }}
    />
  );

  if (reading.phase !== "ready") {
    return (
      <div style={{ padding: 24, fontFamily: SANS }} onDragOver={(e) => e.preventDefault()} onDrop={onDrop}>
        {picker}
        <UploadDropZone reading={reading} onBrowse={() => chooser.current?.click()} onDrop={onDrop} />
        <UploadMessage text={message} />
      </div>
    );
  }

  const { file, result } = reading;
  const { form } = describe;
  const kind = mimeLabel(file.type, file.name);
  const clientName = lists.clients.find((c) => c.id === form.client)?.name ?? "—";
  const companyName = company?.name ?? "—";
  const authorName = (id: string) => members.users.find((u) => u.id === id)?.name ?? user?.username ?? "—";

  return (
    <div style={{ display: "flex", height: "100%", minHeight: 480, fontFamily: SANS }} onDragOver={(e) => e.preventDefault()} onDrop={onDrop}>
      {picker}
      <UploadPreviewPane file={file} result={result} kind={kind} onChangeFile={page.clear} />
      <div style={{ flex: 1, overflow: "auto", padding: "16px 20px", background: COLOURS.sand150 }}>
        <div style={{ display: "flex", alignItems: "center", gap: 12 }}>
          <div style={{ flex: 1 }}>
            <h1 style={{ margin: 0, fontSize: 18 }}>Upload Document</h1>
            <div style={{ fontFamily: MONO, fontSize: 10, color: COLOURS.muted }}>{`${kind} · ${formatSize(file.size)}`}</div>
          </div>
          {saving && <span style={{ fontSize: 12, color: COLOURS.muted }}>Saving…</span>}
          <button type="button" disabled={!canSave} onClick={() => void page.save()} style={{ padding: "8px 16px", borderRadius: 8, border: 0, background: COLOURS.text, color: COLOURS.surface, fontWeight: 600, opacity: canSave ? 1 : 0.5 }}>
            {saving ? "Saving…" : "Save"}
          </button>
        </div>
        <UploadMessage text={message} />
        <DescribeSummary form={form} clients={lists.clients} missing={page.missing} />
        <InPageTabs
          tabs={[
            { id: "fields", icon: FileText, label: "Fields" },
            { id: "meta", icon: Info, label: "Metadata" },
            { id: "ocr", icon: ScanText, label: "OCR" },
            { id: "access", icon: Lock, label: "Access", count: members.users.length || undefined },
            { id: "notes", icon: MessageSquare, label: "Notes", count: page.notes.length || undefined },
          ]}
          active={tab}
          onChange={setTab}
        />
        {tab === "fields" && (
          <DescribeFields
            {...describe.bound}
            {...lists}
            systemInfo={
              <div style={{ display: "grid", gridTemplateColumns: "1fr 1fr", gap: 8 }}>
                <Cell name="Uploaded by">{user ? `${user.username} · ${user.email}` : "—"}</Cell>
                <Cell name="Upload date">{formatLongDate(new Date(), "en", "moment")}</Cell>
                <Cell name="File type">{kind}</Cell>
                <Cell name="File size">{formatSize(file.size)}</Cell>
                <Cell name="Company">{companyName}</Cell>
              </div>
            }
          />
        )}
        {tab === "meta" && <MetadataPanel file={file} result={result} kind={kind} date={form.date} clientName={clientName} companyName={companyName} />}
        {tab === "ocr" && <OcrPanel result={result} rerunning={page.rerunning} onRerun={() => void page.rerunOcr()} />}
        {tab === "access" && <AccessPanel members={members} userEmail={user?.email} access={page.access} onAccess={page.setUserAccess} />}
        {tab === "notes" && <NotesPanel notes={page.notes} authorName={authorName} draft={page.noteDraft} onDraft={page.setNoteDraft} onAdd={page.addNote} />}
      </div>
    </div>
  );
}

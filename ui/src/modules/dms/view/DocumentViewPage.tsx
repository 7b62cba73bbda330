// One document: its file on the left, its actions, figures and five tabs on the right.
import { ArrowLeft, ChevronLeft, ChevronRight, Download, FileText, Lock, NotebookPen, PictureInPicture2, Save, ScanText, Share2, Tags } from "lucide-react";
import { useEffect, useMemo, useState } from "react";
import { useNavigate } from "react-router-dom";
import { usePipController } from "../pip";
import { InPageTabs } from "../../../shell/tabs";
import { i18n } from "../../../shell/i18n";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { toast } from "../../../shell/toast";
import { readOfPage } from "../../../kit/pageReads";
import { dmsApi } from "../api/dmsApi";
import { mimeLabel } from "../lib/mimeLabel";
import type { ViewTab } from "../lib/viewRules";
import { addNoteAtom, rereadDocumentAtom, ensureArchivePlacesAtom, loadArchivePlacesAtom, ensureClientsAtom, ensureCustomFieldsAtom, ensureTagNamesAtom } from "../state/actions";
import { accessProfilesAtom, archivePlacesAtom, customFieldsAtom, selectedDocumentAtom, tagNamesAtom } from "../state/dmsAtoms";
import { useMemberLists } from "../components/useMemberLists";
import { libraryWrite, useLibraryWriting } from "../state/libraryWrite";
import { shareDocumentAtom, tellShared } from "../state/share";
import type { DmsDocument } from "../state/types";
import { SharePopover } from "../components/SharePopover";
import { DocViewer, saveDocument } from "../viewer/DocViewer";
import { FieldsTab } from "./FieldsTab";
import { useCorrespondents } from "../components/useCorrespondents";
import { withKeyedFields } from "../lib/keyedFields";
import { AccessTab, MetadataTab, NotesTab, OcrTab } from "./InfoTabs";
import { TabSkeleton } from "./TabSkeleton";
import { NotSaved } from "./NotSaved";
import { useDocumentEdits } from "./useDocumentEdits";
import { ViewHeader } from "./ViewHeader";
import { COLOURS } from "../../../kit/tokens";
import "../../../kit/motion.css";
import "../components/dms.css";
import { Named } from "../../../kit/Isolate";

const TAB_DELAY_MS = 380;
const logged = (label: string) => (error: unknown) => console.error(label, error);

/** No document to show: none chosen, or (`gone`) the one named was deleted. */
export function NoDocument({ gone = false }: { gone?: boolean }) {
  const navigate = useNavigate();
  return (
    <div role={gone ? "alert" : undefined} style={{ padding: 60, textAlign: "center" }}>
      <h1 style={{ fontSize: 16, fontWeight: 600, margin: 0 }}>{gone ? i18n.t("common:dmsLibrary.deleted.title") : "No document selected"}</h1>
      <p style={{ fontSize: 13, color: COLOURS.muted }}>{gone ? i18n.t("common:dmsLibrary.deleted.text") : "Pick one from the list"}</p>
      <button type="button" onClick={() => navigate("/dms")} style={{ padding: "7px 14px", borderRadius: 8, border: 0, background: COLOURS.ink, color: COLOURS.surface, cursor: "pointer" }}>
        Back
      </button>
    </div>
  );
}

export function DocumentViewPage() {
  const doc = useAtomValue(selectedDocumentAtom);
  return doc ? <DocumentView key={doc.id} doc={doc} /> : <NoDocument />;
}

function DocumentView({ doc }: { doc: DmsDocument }) {
  const navigate = useNavigate();
  const { clients, note: clientsNote } = useCorrespondents();
  const tagNames = useAtomValue(tagNamesAtom);
  const fields = useAtomValue(customFieldsAtom);
  const places = useAtomValue(archivePlacesAtom);
  const members = useMemberLists();
  const { users, roles } = members;
  const profiles = useAtomValue(accessProfilesAtom);
  const ensureFields = useSetAtom(ensureCustomFieldsAtom);
  const ensureTags = useSetAtom(ensureTagNamesAtom);
  const ensureClients = useSetAtom(ensureClientsAtom);
  const ensurePlaces = useSetAtom(ensureArchivePlacesAtom);
  const loadPlaces = useSetAtom(loadArchivePlacesAtom);
  const storeNote = useSetAtom(addNoteAtom);
  const reread = useSetAtom(rereadDocumentAtom);
  const share = useSetAtom(shareDocumentAtom);
  const pip = usePipController();
  const edits = useDocumentEdits(doc);
  const writing = useLibraryWriting();
  const { edit, latest } = edits;
  const [tab, setTab] = useState<ViewTab>("fields");
  const [loadedTabs, setLoadedTabs] = useState<Set<ViewTab>>(() => new Set());
  const [ocr, setOcr] = useState<string | null>(null);
  const [page, setPage] = useState(1);
  const [pdfPages, setPdfPages] = useState(0);
  const [sharing, setSharing] = useState(false);

  useEffect(() => {
    void ensureFields();
    ensureTags().catch(logged("loadTagNames:"));
    ensureClients().catch(logged("loadClients:"));
    ensurePlaces().catch(logged("loadArchivePlaces:"));
    members.ensure();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  useEffect(() => {
    if (loadedTabs.has(tab)) return;
    let current = true;
    const done = () => current && setLoadedTabs((set) => new Set(set).add(tab));
    if (tab === "ocr") {
      readOfPage((signal) => dmsApi.getDocumentText(doc.id, signal)).then(
        (text) => {
          if (current) setOcr(text);
          done();
        },
        done,
      );
    } else {
      const timer = setTimeout(done, TAB_DELAY_MS);
      return () => {
        current = false;
        clearTimeout(timer);
      };
    }
    return () => {
      current = false;
    };
  }, [tab, loadedTabs, doc.id]);

  // Fields stored under their labels by earlier uploads show under their keys.
  const shown = useMemo(() => withKeyedFields(edits.shown ?? doc, fields), [edits.shown, doc, fields]);
  const pages = Math.max(doc.pages, pdfPages);
  const client = clients.find((c) => c.id === doc.client);
  // The typed note stays in its box unless it was stored.
  const addNote = async (text: string) => {
    const result = await libraryWrite(() => storeNote({ id: doc.id, text }), { reread: () => reread(doc.id) });
    if (result.ok && result.value.found) toast.success(i18n.t("common:dmsLibrary.noteFoundStored"));
    return result.ok;
  };
  const confirmShare = async (userIds: string[], roleIds: string[]) => {
    setSharing(false);
    const result = await libraryWrite(() => share({ id: doc.id, userIds, roleIds }));
    if (result.ok) tellShared(result.value);
  };
  const tabs = [
    { id: "fields", icon: Tags, label: "Fields" },
    { id: "metadata", icon: FileText, label: "Metadata" },
    { id: "ocr", icon: ScanText, label: "OCR" },
    { id: "access", icon: Lock, label: "Access", count: doc.permissions?.length ?? 0 },
    { id: "notes", icon: NotebookPen, label: "Notes", count: doc.notes?.length ?? 0 },
  ];
  const actionButton = (active = false) => ({ display: "inline-flex", alignItems: "center", gap: 6, height: 32, padding: "0 12px", borderRadius: 8, border: `1px solid ${COLOURS.border}`, background: active ? COLOURS.ink : COLOURS.surface, color: active ? COLOURS.surface : COLOURS.ink, fontSize: 12.5, cursor: "pointer" }) as const;

  return (
    <div id="dms-root" className="dms-root" style={{ position: "relative", display: "flex", height: "100%", background: COLOURS.surface }}>
      <section aria-label="Document file" style={{ width: "42%", display: "flex", flexDirection: "column", background: "#111318", color: COLOURS.surface }}>
        <div style={{ height: 44, display: "flex", alignItems: "center", gap: 10, padding: "0 12px", flex: "none" }}>
          <button type="button" aria-label="Back" onClick={() => navigate("/dms")} style={{ border: 0, background: "transparent", color: COLOURS.surface, cursor: "pointer" }}>
            <ArrowLeft size={16} />
          </button>
          <span style={{ fontSize: 13, fontWeight: 600, overflow: "hidden", textOverflow: "ellipsis", whiteSpace: "nowrap" }}><Named text={doc.title} /></span>
          <span className="dms-mono" style={{ marginLeft: "auto", fontSize: 10.5, padding: "2px 6px", borderRadius: 6, background: "#2a2d35" }}>
            {mimeLabel(doc.mimeType, doc.title)}
          </span>
        </div>
        <div style={{ flex: 1, minHeight: 0, padding: "0 10px 10px" }}>
          <DocViewer docId={doc.id} thumb_b64={doc.thumb_b64} previewFull={doc.previewFull} urls={doc.urls} mime={doc.mimeType} filename={doc.title} sizeBytes={doc.sizeBytes} height="100%" page={page} onPageCount={setPdfPages} />
        </div>
        {pages > 1 && (
          <div style={{ display: "flex", alignItems: "center", justifyContent: "center", gap: 12, padding: 8, flex: "none" }}>
            <button type="button" aria-label="Previous page" disabled={page <= 1} onClick={() => setPage((p) => Math.max(1, p - 1))} style={{ border: 0, background: "transparent", color: COLOURS.surface, cursor: "pointer" }}>
              <ChevronLeft size={16} />
            </button>
            <span className="dms-mono" data-testid="pager" dir="ltr" style={{ fontSize: 12 }}>{`${page} / ${pages}`}</span>
            <button type="button" aria-label="Next page" disabled={page >= pages} onClick={() => setPage((p) => Math.min(pages, p + 1))} style={{ border: 0, background: "transparent", color: COLOURS.surface, cursor: "pointer" }}>
              <ChevronRight size={16} />
            </button>
          </div>
        )}
      </section>
      <section aria-label="Document details" className="dms-scroll" style={{ flex: 1, minWidth: 0, overflowY: "auto" }}>
        <div style={{ display: "flex", gap: 8, padding: "12px 18px 0" }}>
          <button type="button" onClick={() => saveDocument(doc.id, doc.title, doc.mimeType, doc.sizeBytes)} style={actionButton()}>
            <Download size={14} /> Download
          </button>
          <button type="button" onClick={() => setSharing(true)} style={actionButton()}>
            <Share2 size={14} /> Share
          </button>
          <button type="button" onClick={() => void pip.togglePip()} style={actionButton(pip.pipOpen)}>
            <PictureInPicture2 size={14} /> PiP
            {pip.pipOpen && <span style={{ width: 6, height: 6, borderRadius: "50%", background: COLOURS.green500 }} />}
          </button>
          {edits.unsaved && (
            <span style={{ marginInlineStart: "auto", display: "inline-flex", alignItems: "center", gap: 8 }}>
              <NotSaved />
              <button type="button" disabled={writing} onClick={() => void edits.save()} style={actionButton(true)}>
                <Save size={14} /> {i18n.t("common:dmsLibrary.edits.save")}
              </button>
            </span>
          )}
        </div>
        <ViewHeader doc={shown} clients={clients} users={users} usersFailure={members.usersFailure} onRetryUsers={members.retry} titleUnsaved={edits.unsaved?.title !== undefined} onTitle={(title) => edit({ title })} />
        <InPageTabs tabs={tabs} active={tab} onChange={(id: string) => setTab(id as ViewTab)} />
        {!loadedTabs.has(tab) ? (
          <TabSkeleton />
        ) : tab === "fields" ? (
          <FieldsTab doc={shown} latest={() => latest() ?? doc} unsaved={edits.unsaved} clients={clients} clientsNote={clientsNote} tagNames={tagNames} places={places} users={users} fields={fields} edit={edit} reloadPlaces={() => loadPlaces().catch(logged("loadArchivePlaces:"))} />
        ) : tab === "metadata" ? (
          <MetadataTab doc={shown} client={client} />
        ) : tab === "ocr" ? (
          <OcrTab text={ocr} />
        ) : tab === "access" ? (
          <AccessTab doc={doc} users={users} roles={roles} profiles={profiles} />
        ) : (
          <NotesTab doc={doc} users={users} onAdd={addNote} />
        )}
      </section>
      {sharing && <SharePopover doc={doc} onClose={() => setSharing(false)} onConfirm={(u, r) => void confirmShare(u, r)} />}
    </div>
  );
}


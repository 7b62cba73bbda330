import { Check, Plus, Tag, Trash2, X } from "lucide-react";
import { useCallback, useEffect, useRef, useState } from "react";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { currentCompanyIdAtom } from "../../../shell/session";
import { useCreateOnce } from "../../../shell/api";
import { toast } from "../../../shell/toast";
import { dmsApi } from "../api/dmsApi";
import { loadTagNamesAtom, loadTagObjectsAtom } from "../state/actions";
import { listLoads, tagObjectsAtom } from "../state/dmsAtoms";
import type { DmsTag } from "../state/types";
import { tagRecords } from "./createdRecords";
import { libraryWrite, useLibraryWriting } from "../state/libraryWrite";
import { Empty } from "../components/library/ArchivePage";
import { LoadFailed } from "../../../kit/LoadFailed";
import { failureFor, isLoadedFor } from "../../../kit/loadable";
import { card, darkButton, PageShell, plural, SearchBox } from "./PageShell";
import { UNKNOWN_COUNT } from "../lib/shownCounts";
import { CutName, Ltr } from "../../../kit/Isolate";
import { COLOURS } from "../../../kit/tokens";

export function TagsPage() {
  const loadNames = useSetAtom(loadTagNamesAtom);
  const loadTags = useSetAtom(loadTagObjectsAtom);
  const tags = useAtomValue(tagObjectsAtom);
  const companyId = useAtomValue(currentCompanyIdAtom);
  const [search, setSearch] = useState("");
  const [adding, setAdding] = useState(false);
  const [typed, setTyped] = useState("");
  const [confirming, setConfirming] = useState<string | null>(null);
  const field = useRef<HTMLInputElement>(null);
  const writing = useLibraryWriting();
  const tagCreates = useCreateOnce<{ name: string }, DmsTag>({ ...tagRecords, scope: companyId, shown: tags, lookUp: () => dmsApi.listTagObjects() });

  // A failed read keeps its message in place of the list, never "No tags", until a retry.
  const tagsLoad = useAtomValue(listLoads.tagObjects);
  const failure = failureFor(tagsLoad, companyId ?? "");
  const reread = useCallback(async () => {
    await loadTags();
    await loadNames().catch((error: unknown) => console.error("loadTagNames:", error));
  }, [loadTags, loadNames]);

  useEffect(() => {
    void reread();
  }, [reread]);

  const open = () => {
    setAdding(true);
    setTimeout(() => field.current?.focus(), 50);
  };
  const close = () => {
    setAdding(false);
    setTyped("");
  };
  // The input closes once the tag is stored; a failure is told and leaves the name as typed.
  const save = async () => {
    const name = typed.trim().toLowerCase();
    if (!name || writing) return;
    // After a create that may have been stored, the look-up says whether the name is that one.
    if (!tagCreates.unsure && tags.some((tag) => tag.name === name)) return close();
    const result = await libraryWrite(() => tagCreates.create({ name }, (sent) => dmsApi.createTag(sent.name)));
    if (result.ok && result.value.kind !== "wait") close();
    if (result.ok && result.value.kind === "kept") toast.success(result.value.text);
    await reread();
  };
  const remove = async (name: string) => {
    setConfirming(null);
    const tag = tags.find((t) => t.name === name);
    if (!tag) return;
    await libraryWrite(() => dmsApi.deleteTag(tag.id), { label: "write.deleting" });
    await reread();
  };
  const wanted = search.trim().toLowerCase();
  const shown = tags.filter((tag) => tag.name.toLowerCase().includes(wanted));

  return (
    <PageShell
      title="Tags"
      subtitle={`DMS · ${plural(isLoadedFor(tagsLoad, companyId) ? tags.length : null, "tag")}`}
      action={
        <button type="button" disabled={adding} onClick={open} style={{ ...darkButton(adding), opacity: adding ? 0.5 : 1 }}>
          <Plus size={14} /> Add tag
        </button>
      }
    >
      <SearchBox value={search} onChange={setSearch} placeholder="Search tags…" />
      {failure !== null && tags.length > 0 && <LoadFailed refresh message={failure} onRetry={() => void reread()} />}
      <div style={card}>
        <div style={{ display: "flex", gap: 12, padding: "8px 14px", fontSize: 11, color: COLOURS.muted, textTransform: "uppercase", borderBottom: `1px solid ${COLOURS.grey100}` }}>
          <span style={{ flex: 1 }}>Tag name</span>
          <span style={{ width: 120 }}>Documents</span>
          <span style={{ width: 90 }} />
        </div>
        {adding && (
          <div style={{ display: "flex", alignItems: "center", gap: 8, padding: "8px 14px", borderBottom: `1px solid ${COLOURS.grey100}` }}>
            <input
              ref={field}
              value={typed}
              onChange={(e) => setTyped(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === "Enter") void save();
                if (e.key === "Escape") close();
              }}
              placeholder="New tag name…"
              aria-label="New tag name…"
              style={{ flex: 1, padding: "6px 8px", border: `1px solid ${COLOURS.border}`, borderRadius: 7, fontSize: 13 }}
            />
            <button type="button" aria-label="Save tag" disabled={!typed.trim() || writing} onClick={() => void save()} style={{ border: 0, background: "transparent", cursor: "pointer" }}>
              <Check size={15} />
            </button>
            <button type="button" aria-label="Cancel" onClick={close} style={{ border: 0, background: "transparent", cursor: "pointer" }}>
              <X size={15} />
            </button>
          </div>
        )}
        {failure !== null && tags.length === 0 ? (
          <LoadFailed message={failure} onRetry={() => void reread()} />
        ) : tags.length === 0 ? (
          <Empty title="No tags" text="Create tags to organise your documents" />
        ) : shown.length === 0 ? (
          <Empty title={`No tags match "${search}"`} text="" />
        ) : (
          shown.map((tag) => {
            // The server's count; none known, like none at all, shows "—".
            const n = tag.documentCount;
            const red = confirming === tag.name;
            return (
              <div key={tag.id} data-testid="tag-row" style={{ display: "flex", alignItems: "center", gap: 12, padding: "8px 14px", borderBottom: `1px solid ${COLOURS.grey100}`, background: red ? COLOURS.dangerSurface : COLOURS.surface }}>
                <span style={{ flex: 1, minWidth: 0, display: "flex", alignItems: "center", gap: 8, fontSize: 13 }}>
                  <span style={{ flexShrink: 0, width: 24, height: 24, borderRadius: 6, background: tag.color || COLOURS.grey100, color: COLOURS.surface, display: "inline-flex", alignItems: "center", justifyContent: "center" }}>
                    <Tag size={12} />
                  </span>
                  <CutName text={tag.name} />
                </span>
                <span data-testid="tag-documents" style={{ flexShrink: 0, width: 120, fontSize: 12.5, color: COLOURS.muted }}>
                  <Ltr>{n ? plural(n, "doc") : UNKNOWN_COUNT}</Ltr>
                </span>
                <span style={{ flexShrink: 0, width: 90, display: "flex", justifyContent: "flex-end", gap: 6 }}>
                  {red ? (
                    <>
                      <button type="button" onClick={() => void remove(tag.name)} style={{ border: 0, background: COLOURS.danger, color: COLOURS.surface, borderRadius: 6, padding: "3px 8px", fontSize: 12, cursor: "pointer" }}>
                        Delete
                      </button>
                      <button type="button" aria-label="Cancel" onClick={() => setConfirming(null)} style={{ border: 0, background: "transparent", cursor: "pointer" }}>
                        <X size={13} />
                      </button>
                    </>
                  ) : (
                    <button type="button" aria-label={`Delete ${tag.name}`} onClick={() => setConfirming(tag.name)} style={{ border: 0, background: "transparent", cursor: "pointer", color: COLOURS.faint }}>
                      <Trash2 size={14} />
                    </button>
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

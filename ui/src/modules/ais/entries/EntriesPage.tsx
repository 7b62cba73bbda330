// The journal page: the entry list, or one way of writing an entry, with the one save action.
import { useCallback, useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { currentCompanyIdAtom, useKeptDraft } from "../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { Button } from "../../../kit/Button";
import { WriteStatus } from "../../../kit/WriteStatus";
import { TYPING_PAUSE_MS, useSettled } from "../../../kit/useSettled";
import { mayBeStored } from "../../../shell/api";
import { JournalPageFrame } from "../shared/JournalPageFrame";
import { loadAccountsAtom, loadTiersAtom, loadTierTypesAtom } from "../stores";
import { EMPTY_PAGE, entryListAtoms, entryListView, loadEntriesAtom } from "./entries.store";
import { QuickEntryForm } from "../quick/QuickEntryForm";
import { EntryForm } from "./EntryForm";
import { ImageEntry } from "../imageEntry/ImageEntry";
import { EntryList } from "./list/EntryList";
import { changeFilters, filtersAfterStore, listParams, NO_FILTERS, waitsForTyping } from "./list/listQuery";
import type { ListFilters } from "./list/listQuery";
import type { Entry } from "./types";
import { useEntrySave } from "./useEntrySave";
import "./entries.css";

/** The ways of writing an entry the page offers, with the button that opens each. */
const WRITING_MODES = [
  { mode: "add", label: "actions.newEntry" },
  { mode: "quick", label: "actions.quickEntry" },
  { mode: "image", label: "actions.imageEntry" },
] as const;

type Mode = "list" | (typeof WRITING_MODES)[number]["mode"];

export function EntriesPage() {
  const { t } = useTranslation("ais");
  const companyId = useAtomValue(currentCompanyIdAtom);
  const held = useAtomValue(entryListAtoms.journal);
  const loadEntries = useSetAtom(loadEntriesAtom);
  const loadAccounts = useSetAtom(loadAccountsAtom);
  const loadTierTypes = useSetAtom(loadTierTypesAtom);
  const loadTiers = useSetAtom(loadTiersAtom);
  // A form left open when the session expired opens again once the user has signed in again.
  const { restored: restoredMode, keep: keepMode } = useKeptDraft<Mode>("journal.mode");
  const [mode, setMode] = useState<Mode>(() => restoredMode ?? "list");
  const [filters, setFilters] = useState<ListFilters>(NO_FILTERS);
  const [found, setFound] = useState(false);
  const onStored = (entry: Entry, kept: boolean) => {
    setMode("list");
    setFound(kept);
    setFilters(filtersAfterStore(entry, kept));
  };
  // What is asked for: the typed search once the typing pauses, any other change at once.
  const asked = useSettled(filters, TYPING_PAUSE_MS, waitsForTyping);
  // A post reads the list again as it shows afterwards: without the search that could hide the new entry.
  const { save, onSave } = useEntrySave({ companyId, listParams: listParams(NO_FILTERS), onStored });

  useEffect(() => {
    if (!companyId) return;
    void loadAccounts(companyId);
    void loadTierTypes(companyId);
    void loadTiers({ companyId });
  }, [companyId, loadAccounts, loadTierTypes, loadTiers]);

  // Only rows read for these filters show: another page's, another view's or another company's never.
  const { view: load, shown } = entryListView(held, listParams(asked));
  const entries = shown ?? EMPTY_PAGE;

  const reload = useCallback(() => {
    if (companyId) void loadEntries({ view: "journal", companyId, params: listParams(asked) });
  }, [companyId, asked, loadEntries]);
  useEffect(reload, [reload]);

  useEffect(() => keepMode(mode === "list" ? undefined : mode), [mode, keepMode]);

  const set = (change: Partial<ListFilters>) => setFilters((current) => changeFilters(current, change));

  const toList = () => {
    setMode("list");
    save.clear();
  };


  return (
    <JournalPageFrame
      title={t("page.title")}
      subtitle={t("page.subtitle")}
      actions={
        mode === "list" ? (
          WRITING_MODES.map(({ mode: next, label }) => (
            <Button key={next} variant={next === "add" ? "primary" : "secondary"} onClick={() => (setFound(false), setMode(next))}>
              {t(label)}
            </Button>
          ))
        ) : (
          <Button variant="secondary" onClick={toList}>
            {t("actions.cancel")}
          </Button>
        )
      }
    >
      {mode === "list" && found && (
        <div className="ais-found-band" role="status">
          {t("entryForm.foundStored")}
        </div>
      )}
      {mode === "list" && (
        <EntryList
          entries={entries.data ?? []}
          search={filters.search}
          filterType={filters.type}
          filterFrom={filters.from}
          filterTo={filters.to}
          // The page of the rows shown: while the next page loads, the pager still names the rows on screen.
          currentPage={entries.page}
          totalItems={entries.total ?? 0}
          isLoading={load.status === "loading" || held.loading}
          loadError={load.status === "failed" || load.status === "stale" ? load.error : null}
          onRetry={reload}
          onSearch={(search) => set({ search })}
          onFilter={(type) => set({ type })}
          onFilterFrom={(from) => set({ from })}
          onFilterTo={(to) => set({ to })}
          onPageChange={(page) => set({ page })}
        />
      )}
      {mode !== "list" && save.status === "failed" && (
        // A save that may have been stored is a warning, not a refusal: its colour says which.
        <div className={save.end && mayBeStored(save.end) ? "ais-error-band ais-unsure-band" : "ais-error-band"} role="alert">
          <span>✕</span> {save.text}
        </div>
      )}
      {mode !== "list" && save.running && <WriteStatus status="running" text={save.text} />}
      {mode === "add" && <EntryForm onSave={onSave} onCancel={toList} saving={save.running} onLinesChange={save.clear} />}
      {mode === "quick" && <QuickEntryForm onSave={onSave} onCancel={toList} saving={save.running} />}
      {mode === "image" && <ImageEntry onSave={onSave} onCancel={toList} />}
    </JournalPageFrame>
  );
}

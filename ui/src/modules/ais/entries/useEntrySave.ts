// The journal's one save, shared by the manual, quick and image entry forms. After a save whose
// answer was lost, the next save looks in the journal for that try as it was sent, whatever was
// changed since; found, the user is asked before anything is posted. The record of that try is
// kept beside the form's draft, so a page rebuilt after an expired session looks for it too.
import { useCallback, useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { askChoice } from "../../../kit/confirm";
import { withoutBidiControls } from "../../../kit/bidiControls";
import { formatDate } from "../../../kit/dates";
import { settleEarlierTry } from "../../../kit/earlierTry";
import { fmt } from "../../../kit/money";
import { mayBeStored, useHeldUnsureWrite, useWrite } from "../../../shell/api";
import { useKeptDraft, userAtom } from "../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../shell/state/jotai";
import { createEntryAtom, entryListAtoms } from "./entries.store";
import type { EntryListParams } from "./entriesApi";
import { lookForPostedEntry, type UnsurePost } from "./postEntryOnce";
import { sameEntryPayload } from "./postedEntryMatch";
import type { Entry, EntryPayload } from "./types";

export interface EntrySaveOptions {
  companyId: string | null;
  /** The list the journal shows, read again after a post. */
  listParams: EntryListParams;
  /** The entry is in the journal: posted now, or `kept` from an earlier try (nothing posted). */
  onStored(entry: Entry, kept: boolean): void;
}

export function useEntrySave({ companyId, listParams, onStored }: EntrySaveOptions) {
  const { t } = useTranslation("ais");
  const createEntry = useSetAtom(createEntryAtom);
  const user = useAtomValue(userAtom);
  const shown = useAtomValue(entryListAtoms.journal).held;
  const save = useWrite();
  // A post whose answer was lost, in its company: the next save there looks for it before posting again.
  const lostDraft = useKeptDraft<UnsurePost>("journal.lostPost");
  const [lost, setLostPost] = useState<{ companyId: string; post: UnsurePost } | null>(() =>
    lostDraft.restored && companyId ? { companyId, post: lostDraft.restored } : null,
  );
  const setLost = (next: { companyId: string; post: UnsurePost } | null) => {
    setLostPost(next);
    lostDraft.keep(next?.post);
  };
  const unsure = lost !== null && lost.companyId === companyId ? lost.post : null;
  useHeldUnsureWrite(unsure !== null, "entry", unsure === null ? undefined : withoutBidiControls(unsure.sent.label.trim()));
  // Every entry this page has shown or posted: none of them is a lost post's own.
  const known = useRef(new Set<string>());
  useEffect(() => {
    known.current = new Set();
  }, [companyId]);
  useEffect(() => (shown.data ?? []).forEach((entry) => known.current.add(String(entry.id))), [shown]);
  // A question asked is part of the save: another press waits for its answer.
  const busy = useRef(false);

  const named = useCallback(
    (entry: Entry) => t("entryForm.earlier.named", { number: entry.ref_code || String(entry.id), date: formatDate(entry.date), label: withoutBidiControls(entry.label.trim()), amount: fmt(entry.total_debit) }),
    [t],
  );
  const isItTheTry = (entry: Entry) =>
    askChoice({ title: t("entryForm.earlier.isItTitle"), message: t("entryForm.earlier.isItMessage", { entry: named(entry) }), confirmLabel: t("entryForm.earlier.isItYes"), cancelLabel: t("entryForm.earlier.isItNo") });
  const sendAsWell = (entry: Entry) =>
    askChoice({ title: t("entryForm.earlier.asWellTitle"), message: t("entryForm.earlier.asWellMessage", { entry: named(entry) }), confirmLabel: t("entryForm.earlier.asWellYes"), cancelLabel: t("entryForm.earlier.asWellNo") });

  const post = async (id: string, payload: EntryPayload, seen: Entry | null) => {
    if (seen) known.current.add(String(seen.id));
    const earlier = { sent: payload, sinceMs: Date.now(), knownIds: new Set(known.current), userId: user ? String(user.id) : null };
    const result = await save.run(() => createEntry({ companyId: id, payload, reload: listParams }));
    if (!result.ok) {
      // What was typed stays; a post that may have been stored is looked for before the next.
      if (mayBeStored(result.end)) setLost({ companyId: id, post: earlier });
      return;
    }
    known.current.add(String(result.value.id));
    setLost(null);
    onStored(result.value, false);
  };

  const onSave = async (payload: EntryPayload) => {
    if (!companyId || busy.current || save.running) return;
    busy.current = true;
    try {
      if (unsure === null) return await post(companyId, payload, null);
      const looked = await save.run(() => lookForPostedEntry(companyId, unsure));
      // The look-up failed: the earlier try stays to look for, and nothing is posted.
      if (!looked.ok) return;
      save.clear();
      const changed = !sameEntryPayload(payload, unsure.sent);
      const settled = await settleEarlierTry(looked.value, { isItTheTry, sendAsWell: changed ? sendAsWell : null });
      if (settled.kind === "wait") return;
      if (settled.kind === "send") return await post(companyId, payload, settled.seen);
      known.current.add(String(settled.record.id));
      setLost(null);
      onStored(settled.record, true);
    } finally {
      busy.current = false;
    }
  };

  return { save, onSave };
}

// The upload page's state: the company lists the form offers, the file being read, its
// description, the notes (posted to the document once it is stored), the access toggles (kept on
// the page, never sent), and the save. What the page holds outlives an expired session: signed in
// again to the same company, the page is back with its file and what was typed.
import { useEffect, useState } from "react";
import { useTranslation } from "react-i18next";
import { useNavigate } from "react-router-dom";
import { currentCompanyAtom, useKeptDraft, userAtom } from "../../../../shell/session";
import { useAtomValue, useSetAtom } from "../../../../shell/state/jotai";
import { useCorrespondents } from "../../components/useCorrespondents";
import { useMemberLists } from "../../components/useMemberLists";
import { toast } from "../../../../shell/toast";
import { addNotesAtom } from "../../state/actions";
import { archivePlacesAtom, customFieldsAtom, tagNamesAtom, uploadProgressAtom } from "../../state/dmsAtoms";
import { uploadDocumentAtom } from "../../state/upload";
import { today } from "../../../../kit/dates";
import { useDescribeFields, type DescribeDraft } from "../fields/useDescribeFields";
import { useLoadedOnce } from "../fields/useLoadedOnce";
import { customValuesByKey, lacksNothing, missingBeforeSave } from "../fields/fieldsRules";
import { hasUnreadableAmount } from "../../lib/amountField";
import { titleAndType } from "./pickEngine";
import { uploadInput } from "./uploadInput";
import { unkeptNotesNotices } from "./uploadNotes";
import { useFileReading, type ReadFile } from "./useFileReading";

export interface UploadNote {
  authorId: string;
  content: string;
  createdAt: string;
}

interface UploadDraft {
  reading: ReadFile;
  describe: DescribeDraft;
  notes: UploadNote[];
  noteDraft: string;
  access: Record<string, boolean>;
}

export function useUploadPage() {
  useLoadedOnce();
  const { t } = useTranslation("common");
  const navigate = useNavigate();
  const upload = useSetAtom(uploadDocumentAtom);
  const addNotes = useSetAtom(addNotesAtom);
  const { clients, note: clientsNote } = useCorrespondents();
  const lists = { clients, clientsNote, tagNames: useAtomValue(tagNamesAtom), places: useAtomValue(archivePlacesAtom), customFields: useAtomValue(customFieldsAtom) };
  const members = useMemberLists();
  const { ensure: ensureMembers } = members;
  useEffect(ensureMembers, [ensureMembers]);
  const user = useAtomValue(userAtom);
  const company = useAtomValue(currentCompanyAtom);

  const { restored, keep } = useKeptDraft<UploadDraft>("dms.upload");
  const describe = useDescribeFields(() => ({ title: "", type: "", client: "", tags: [], date: today() }), clients, restored?.describe);
  const reading = useFileReading((file) => describe.setForm((f) => ({ ...f, ...titleAndType(file.name, file.type) })), restored?.reading);
  const [saving, setSaving] = useState(false);
  // A failed save keeps the file and its description; its message stays until the next try.
  const [failed, setFailed] = useState(false);
  const progress = useAtomValue(uploadProgressAtom);
  const failure = failed && progress.stage === "error" ? progress.message : null;
  const [notes, setNotes] = useState<UploadNote[]>(restored?.notes ?? []);
  const [noteDraft, setNoteDraft] = useState(restored?.noteDraft ?? "");
  const [access, setAccess] = useState<Record<string, boolean>>(() => restored?.access ?? {});
  const shownFile = reading.reading;
  useEffect(
    () => keep(shownFile.phase === "ready" ? { reading: shownFile, describe: describe.draft, notes, noteDraft, access } : undefined),
    [keep, shownFile, describe.draft, notes, noteDraft, access],
  );

  const missing = missingBeforeSave(describe.form.type, lists.customFields, describe.customValues);
  const canSave = reading.reading.phase === "ready" && !saving && describe.form.title.trim() !== "" && lacksNothing(missing) && !hasUnreadableAmount(customValuesByKey(lists.customFields, describe.customValues));

  const save = async () => {
    const current = reading.reading;
    if (current.phase !== "ready" || !canSave) return;
    setSaving(true);
    setFailed(false);
    const input = uploadInput(current.file, current.result, describe, lists.customFields, clients.map((c) => c.id));
    // Saving lasts until the notes are posted too: the document is not sent a second time meanwhile.
    try {
      const stored = await upload(input);
      if (!stored) return setFailed(true);
      if (notes.length > 0) {
        for (const notice of unkeptNotesNotices(t, await addNotes({ id: stored.id, texts: notes.map((note) => note.content) }))) toast.error(notice.title, notice.body);
      }
      // Stored, the page lets go of it: shown again before the library replaces it, it starts afresh.
      reading.clear();
      describe.reset();
      setNotes([]);
      setNoteDraft("");
      navigate("/dms/main");
    } finally {
      setSaving(false);
    }
  };

  const addNote = () => {
    setNotes((n) => [...n, { authorId: user?.id ?? "", content: noteDraft.trim(), createdAt: new Date().toISOString() }]);
    setNoteDraft("");
  };
  const setUserAccess = (id: string, allowed: boolean) => setAccess((a) => ({ ...a, [id]: allowed }));

  return { ...reading, describe, lists, members, user, company, saving, missing, canSave, save, failure, notes, noteDraft, setNoteDraft, addNote, access, setUserAccess };
}

export type UploadPageState = ReturnType<typeof useUploadPage>;

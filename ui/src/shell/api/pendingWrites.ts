// The writes not yet known to have ended: those running now (every write of the REST client, and
// from its press a save that does work of its own before its request) and
// those whose answer was lost while the page still holds what they sent (a look-up for them is
// due). Signing out, switching company and closing a tab ask first while one is held.
import type { TFunction } from "i18next";
import { askConfirm } from "../../kit/confirm";

/** The kinds of write the question names; each has its text in every language of the UI. */
export const WRITE_SUBJECTS = [
  "entry",
  "entryValidation",
  "entryReversal",
  "tier",
  "tierType",
  "account",
  "fiscalYear",
  "fiscalYearClose",
  "template",
  "variable",
  "statement",
  "document",
  "upload",
  "note",
  "tag",
  "correspondent",
  "storagePlace",
  "customField",
  "accessProfile",
  "access",
  "shareLink",
  "change",
] as const;

export type WriteSubject = (typeof WRITE_SUBJECTS)[number];

export interface PendingWrite {
  readonly subject: WriteSubject;
  readonly state: "running" | "unsure";
  /** The page (route path) the write was made from. */
  readonly path: string;
  /** What the write holds, as the user knows it; absent when the page does not say. */
  readonly name?: string;
}

const held = new Set<PendingWrite>();

/** Holds `write` until the returned release is called. */
export function holdWrite(write: PendingWrite): () => void {
  const own = { ...write };
  held.add(own);
  return () => held.delete(own);
}

export function pendingWrites(): PendingWrite[] {
  return [...held];
}

/** A write held since the user pressed Save, as the page names it; its request is not held again. */
export interface PressedWrite {
  readonly subject: WriteSubject;
  readonly name?: string;
  readonly pressed: true;
}

/**
 * Holds a write as running from the user's press until `work` settles: the work before its request
 * (reading a file, building a form, looking up its limits) counts, and so does telling its outcome.
 * Work already inside a press is not held a second time.
 */
export async function fromPress<T>(write: Omit<PressedWrite, "pressed"> | PressedWrite, work: (pressed: PressedWrite) => Promise<T>): Promise<T> {
  if ("pressed" in write) return work(write);
  const release = holdWrite({ ...write, state: "running", path: window.location.pathname });
  try {
    return await work({ ...write, pressed: true });
  } finally {
    release();
  }
}

/** The held writes made from a page `from` accepts. */
export function writesHeldFrom(from: (path: string) => boolean): PendingWrite[] {
  return pendingWrites().filter((write) => from(write.path));
}

// The last segment of a request's path that names a kind of record, or an action on one, says
// what the write is.
const SUBJECTS: Record<string, WriteSubject> = {
  entries: "entry",
  validate: "entryValidation",
  reverse: "entryReversal",
  tiers: "tier",
  "tier-types": "tierType",
  accounts: "account",
  "fiscal-years": "fiscalYear",
  close: "fiscalYearClose",
  templates: "template",
  "statement-templates": "template",
  variables: "variable",
  statements: "statement",
  reports: "statement",
  documents: "document",
  upload: "upload",
  notes: "note",
  tags: "tag",
  clients: "correspondent",
  "storage-places": "storagePlace",
  "custom-fields": "customField",
  "access-profiles": "accessProfile",
  access: "access",
  "share-link": "shareLink",
  "share-links": "shareLink",
};

export function subjectOfRequest(path: string): WriteSubject {
  const segments = path.split("?")[0].split("/").reverse();
  for (const segment of segments) if (Object.hasOwn(SUBJECTS, segment)) return SUBJECTS[segment];
  return "change";
}

export const isWriteMethod = (method: string | undefined): boolean => !["GET", "HEAD", "OPTIONS"].includes((method ?? "GET").toUpperCase());

/** The lines that tell the held writes, in the UI's language. */
export function pendingWritesText(t: TFunction, writes: readonly PendingWrite[]): string {
  // Where the language has genders, a sentence agrees with its kind's ("une note … enregistrée");
  // the kinds it does not list take the plain sentence.
  const genders = t("common:leaving.gender", { returnObjects: true }) as Partial<Record<WriteSubject, string>>;
  return writes
    .map((write) => {
      const subject = t(`common:leaving.subject.${write.subject}`);
      const what = write.name === undefined ? subject : t("common:leaving.named", { subject, name: write.name });
      return t(`common:leaving.${write.state}`, { what, context: genders[write.subject] });
    })
    .join(" ");
}

export type Leaving = "signOut" | "switchCompany" | "closeTab";

/**
 * Whether to go on leaving: true at once when no write made from a page `from` accepts is held,
 * else the user is asked, the writes named.
 */
export async function mayLeave(t: TFunction, leaving: Leaving, from: (path: string) => boolean = () => true): Promise<boolean> {
  const writes = writesHeldFrom(from);
  if (writes.length === 0) return true;
  return askConfirm({ title: t(`common:leaving.title.${leaving}`), message: pendingWritesText(t, writes), confirmLabel: t(`common:leaving.go.${leaving}`), cancelLabel: t("common:leaving.stay"), danger: true });
}

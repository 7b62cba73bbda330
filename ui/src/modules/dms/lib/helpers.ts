// Grouping, extension and filter rules of the library.
import type { DmsClient, DmsDocument, GroupBy } from "../state/types";
import { formatLongDate } from "../../../kit/dates";
import { fileKind } from "../../../kit/fileKind";

const NO_DATE = "—";

/** The library writes document dates in French: 2024-03-05 → "5 mars 2024"; "—" for an empty or unreadable date. */
export function formatDocDate(date: string | null | undefined): string {
  return formatLongDate(date, "fr", "day") || NO_DATE;
}

export function groupKeyOf(date: string, groupBy: GroupBy): string {
  if (groupBy === "day") return date;
  if (groupBy === "month") return date.slice(0, 7);
  return date.slice(0, 4);
}

export function formatGroupLabel(key: string, groupBy: GroupBy): string {
  if (!key) return NO_DATE;
  if (groupBy === "day") return formatDocDate(key);
  if (groupBy === "month") return formatLongDate(key, "fr", "month") || NO_DATE;
  return key;
}

export interface DocumentGroup {
  key: string;
  docs: DmsDocument[];
}

/** Groups newest key first; inside a group the given order stays. */
export function groupDocuments(docs: readonly DmsDocument[], groupBy: GroupBy): DocumentGroup[] {
  const groups = new Map<string, DmsDocument[]>();
  for (const doc of docs) {
    const key = groupKeyOf(doc.date, groupBy);
    const list = groups.get(key);
    if (list) list.push(doc);
    else groups.set(key, [doc]);
  }
  return [...groups.entries()]
    .sort(([a], [b]) => (a < b ? 1 : a > b ? -1 : 0))
    .map(([key, list]) => ({ key, docs: list }));
}

const GROUP_LEVELS: readonly GroupBy[] = ["day", "month", "year"];

export function coarserGrouping(groupBy: GroupBy): GroupBy {
  return GROUP_LEVELS[Math.min(GROUP_LEVELS.indexOf(groupBy) + 1, GROUP_LEVELS.length - 1)]!;
}

export function finerGrouping(groupBy: GroupBy): GroupBy {
  return GROUP_LEVELS[Math.max(GROUP_LEVELS.indexOf(groupBy) - 1, 0)]!;
}

/** The document's kind, as the Types filter names it (the title being its file name). */
export function docExtension(doc: Pick<DmsDocument, "title" | "mimeType">): string {
  return fileKind(doc.title, doc.mimeType);
}

export function clientNameOf(clientId: string, clients: readonly DmsClient[]): string {
  return clients.find((client) => client.id === clientId)?.name ?? "";
}

export function matchesDocumentSearch(doc: DmsDocument, search: string, clients: readonly DmsClient[]): boolean {
  if (!search) return true;
  const wanted = search.toLowerCase();
  const haystack = [doc.title, clientNameOf(doc.client, clients), doc.ocrText ?? "", doc.meta?.ref ?? "", ...doc.tags];
  return haystack.some((text) => text.toLowerCase().includes(wanted));
}

export function filterDocuments(
  docs: readonly DmsDocument[],
  search: string,
  clientId: string,
  tags: readonly string[],
  types: readonly string[],
  clients: readonly DmsClient[],
): DmsDocument[] {
  const wantedTypes = types.map((type) => type.toLowerCase());
  return docs.filter(
    (doc) =>
      (clientId === "all" || doc.client === clientId) &&
      tags.every((tag) => doc.tags.includes(tag)) &&
      (wantedTypes.length === 0 || wantedTypes.includes(docExtension(doc))) &&
      matchesDocumentSearch(doc, search, clients),
  );
}

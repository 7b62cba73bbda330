// The library's client of the server's document interface under the company's "/dms", plus the
// company's members and roles.
import { atMostRows } from "../../../kit/pageRows";
import type {
  AccessProfile,
  ArchivePlace,
  ClientPatch,
  DmsClient,
  DmsDocument,
  DmsRole,
  DmsTag,
  DmsUser,
  DocumentCounts,
  DocumentNote,
  DocumentPatch,
  StorageSpace,
  StorageStats,
} from "../state/types";
import { isId, readAnswer, record } from "../../../kit/answerShape";
import { buildUploadForm, type UploadRequest } from "./uploadForm";
import {
  asList,
  asValues,
  buildStorageTree,
  mapAccessProfile,
  mapArchivePlace,
  mapArchivePlaces,
  mapClient,
  mapDocumentCounts,
  mapFullDocument,
  mapNote,
  mapRole,
  mapServerDocument,
  mapUser,
  type ServerDocument,
  type ServerNote,
  type ServerPlace,
} from "./mappers";
import { createTag, readTags, resolveTagIds } from "./tagCache";
import { saveStorageTree } from "./storageTreeSave";
import { companyPath, dmsJson, dmsRecord, jsonCall, queryOf, segment } from "./transport";
import { findUploadedDocument, type SentUpload } from "./uploadedMatch";
import type { EarlierTry, FoundTry } from "../../../kit/earlierTry";
import type { PressedWrite } from "../../../shell/api";
import { sendUpload } from "./uploadSend";
import type { UploadLimits } from "./uploadRules";

type Json = Record<string, unknown>;

export interface ListParams {
  search?: string;
  type?: string;
  clientId?: string;
  /** Documents carrying every one of these tags. */
  tagIds?: readonly string[];
  /** Documents of any one of these kinds (file extensions, as the Types filter names them). */
  kinds?: readonly string[];
  page?: number;
  limit?: number;
  /** Rows to skip, when given instead of a page. */
  offset?: number;
}

export interface DocumentPage {
  data: DmsDocument[];
  page: number;
  limit: number;
  total: number;
}

export interface PreviewListParams {
  search?: string;
  doc_type?: string;
  client_id?: string;
  archived?: boolean;
  trash?: boolean;
  limit?: number;
}

const doc = (id: string, rest = "") => `/documents/${segment(id)}${rest}`;
const rows = (answer: unknown, what: string) => asList<ServerDocument>(answer, what).map(mapServerDocument);

function listQuery(params: ListParams): string {
  const pairs: [string, string][] = [["range", "all"]];
  if (params.search) pairs.push(["search", params.search]);
  if (params.type) pairs.push(["doc_type", params.type]);
  if (params.clientId) pairs.push(["client_id", params.clientId]);
  for (const id of params.tagIds ?? []) pairs.push(["tag_id", id]);
  for (const kind of params.kinds ?? []) pairs.push(["ext", kind]);
  if (params.limit !== undefined) pairs.push(["limit", String(params.limit)]);
  if (params.offset !== undefined) pairs.push(["offset", String(params.offset)]);
  else if (params.page !== undefined && params.limit !== undefined) pairs.push(["offset", String((params.page - 1) * params.limit)]);
  return queryOf(pairs);
}

/**
 * The custom fields an edit sends: the values the document holds, under their keys, and no empty
 * key added for a field it does not hold (the company may have no such field); the meta's four
 * only when it carries no values of its own.
 */
function patchCustomFields(meta: NonNullable<DocumentPatch["meta"]>): Record<string, unknown> {
  if (meta.extras) return { ...meta.extras };
  const vat = meta.vat === "—" ? "" : meta.vat;
  return { ref: meta.ref || "", currency: meta.currency || "", amount: meta.amount || "", vat: vat || "" };
}

export async function patchBody(patch: DocumentPatch): Promise<Json> {
  const body: Json = {};
  if ("title" in patch) body.title = patch.title;
  if ("type" in patch) body.doc_type = patch.type;
  if ("client" in patch) body.client_id = patch.client ? patch.client : null;
  if (patch.tags) body.tag_ids = await resolveTagIds(patch.tags);
  if (patch.meta) body.custom_fields = patchCustomFields(patch.meta);
  if (patch.thumbs?.blur) body.thumb_b64 = patch.thumbs.blur;
  if ("storagePlaceId" in patch) body.storage_place_id = patch.storagePlaceId || null;
  return body;
}

async function getDocument(id: string, signal?: AbortSignal): Promise<DmsDocument> {
  const [full, info] = await Promise.all([
    dmsJson<ServerDocument>(doc(id, "/full"), { signal }),
    dmsJson<{ preview_url?: string | null }>(doc(id, "/preview-info"), { signal }).catch(() => null),
  ]);
  return mapFullDocument(full, info?.preview_url ?? null);
}

async function listStorageRows(signal?: AbortSignal): Promise<ServerPlace[]> {
  return asList<ServerPlace>(await dmsJson("/storage-places", { signal }), "storage places");
}

function present<T extends object>(patch: T, pairs: [keyof T, string][]): Json {
  const body: Json = {};
  for (const [from, to] of pairs) if (from in patch) body[to] = patch[from];
  return body;
}

export const dmsApi = {
  async listDocuments(params: ListParams = {}, signal?: AbortSignal): Promise<DocumentPage> {
    const data = atMostRows(asList<ServerDocument>(await dmsJson(`/documents${listQuery(params)}`, { signal }), "documents"), params.limit).map(mapServerDocument);
    return { data, page: params.page ?? 1, limit: params.limit ?? data.length, total: data.length };
  },
  /** The figures of the whole list these filters give; paging parameters play no part. */
  async countDocuments({ search, type, clientId, tagIds, kinds }: ListParams = {}, signal?: AbortSignal): Promise<DocumentCounts> {
    return mapDocumentCounts(await dmsJson(`/documents/counts${listQuery({ search, type, clientId, tagIds, kinds })}`, { signal }));
  },
  /** The kinds of every document the list holds, loaded or not. */
  listDocumentKinds: async (signal?: AbortSignal): Promise<string[]> => asValues(await dmsJson("/documents/kinds", { signal }), "document kinds").map(String),
  getDocument,
  async getDocumentText(id: string, signal?: AbortSignal): Promise<string> {
    return asList<{ ocr_text?: string }>(await dmsJson(doc(id, "/text"), { signal }), "text")
      .map((entry) => entry.ocr_text ?? "")
      .join("\n\n");
  },
  async uploadDocument(request: UploadRequest, limits: UploadLimits, pressed?: PressedWrite): Promise<DmsDocument> {
    const { form, thumb } = buildUploadForm(request);
    // An answer without the stored document's id is no upload to show: it may have been stored all the same.
    const answer = readAnswer(await sendUpload<unknown>("/documents", form, limits, pressed), record<ServerDocument>({ id: isId }), "uploaded document");
    const stored = mapServerDocument({ ...answer, id: String(answer.id) });
    if (request.input.previewFull) stored.previewFull = request.input.previewFull;
    if (!stored.thumb_b64 && thumb) stored.thumb_b64 = thumb;
    return stored;
  },
  /** The document a lost upload stored (or may have), looked for by its title among the newest rows; null when none is it. */
  async findUploaded(sent: SentUpload, earlier: EarlierTry): Promise<FoundTry<DmsDocument> | null> {
    const found = findUploadedDocument(asList<ServerDocument>(await dmsJson(`/documents${listQuery({ search: sent.title.trim(), limit: 100 })}`), "documents"), sent, earlier);
    return found ? { record: mapServerDocument(found.record), sure: found.sure } : null;
  },
  async updateDocument(id: string, patch: DocumentPatch): Promise<DmsDocument> {
    await dmsJson(doc(id), { method: "PATCH", body: await patchBody(patch) });
    return getDocument(id);
  },
  async addNote(id: string, note: string): Promise<DocumentNote> {
    return mapNote((await dmsRecord(doc(id, "/notes"), { method: "POST", body: { note } }, "note")) as ServerNote);
  },
  async deleteDocument(id: string): Promise<void> {
    await dmsJson(doc(id), { method: "DELETE" });
  },
  async getPreview(id: string): Promise<string | null> {
    return (await dmsJson<{ preview_url?: string | null }>(doc(id, "/preview-info"))).preview_url ?? null;
  },
  async downloadDocument(id: string): Promise<string> {
    const answer = await dmsJson<{ url?: unknown }>(doc(id, "/download"));
    return typeof answer.url === "string" ? answer.url : "";
  },
  getPreviewInfo: (id: string) => dmsJson<unknown>(doc(id, "/preview-info")),
  listPreviews(params: PreviewListParams = {}) {
    const pairs: [string, string][] = [["range", "all"]];
    if (params.search) pairs.push(["search", params.search]);
    if (params.doc_type) pairs.push(["doc_type", params.doc_type]);
    if (params.client_id) pairs.push(["client_id", params.client_id]);
    if (params.archived) pairs.push(["archived", "true"]);
    if (params.trash) pairs.push(["trash", "true"]);
    if (params.limit !== undefined) pairs.push(["limit", String(params.limit)]);
    return dmsJson<unknown>(`/documents/previews${queryOf(pairs)}`);
  },
  async archiveDocument(id: string): Promise<void> {
    await dmsJson(doc(id, "/archive"), { method: "POST" });
  },
  async unarchiveDocument(id: string): Promise<void> {
    await dmsJson(doc(id, "/unarchive"), { method: "POST" });
  },
  async restoreDocument(id: string): Promise<void> {
    await dmsJson(doc(id, "/restore"), { method: "POST" });
  },
  listTrash: async () => rows(await dmsJson("/documents/trash"), "trash"),
  listArchived: async (signal?: AbortSignal) => rows(await dmsJson("/documents?range=all&archived=true", { signal }), "archived documents"),
  bulkAction: (body: unknown) => dmsJson<unknown>("/documents/bulk", { method: "POST", body }),
  searchDocuments: (body: unknown) => dmsJson<unknown>("/documents/search", { method: "POST", body }),
  listVersions: (id: string) => dmsJson<unknown[]>(doc(id, "/versions")),
  createVersion(id: string, file: File, limits: UploadLimits) {
    const form = new FormData();
    form.append("file", file, file.name);
    return sendUpload<unknown>(doc(id, "/versions"), form, limits);
  },
  restoreVersion: (id: string, versionId: string) =>
    dmsJson<unknown>(doc(id, `/versions/${segment(versionId)}/restore`), { method: "POST" }),
  listShareLinks: (id: string, signal?: AbortSignal) => dmsJson<unknown[]>(doc(id, "/share-links"), { signal }),
  createShareLink: (id: string, body?: unknown) => dmsJson<unknown>(doc(id, "/share-link"), { method: "POST", body: body ?? {} }),
  async revokeShareLink(linkId: string): Promise<void> {
    await dmsJson(`/share-links/${segment(linkId)}`, { method: "DELETE" });
  },
  listAuditTenant(filters: Record<string, unknown> = {}) {
    const pairs = Object.entries(filters)
      .filter(([, value]) => value !== undefined && value !== null)
      .map(([key, value]): [string, string] => [key, String(value)]);
    return dmsJson<unknown[]>(`/audit${queryOf(pairs)}`);
  },
  listAuditDoc: (id: string) => dmsJson<unknown[]>(doc(id, "/audit")),
  getStorageStats: (signal?: AbortSignal) => dmsJson<StorageStats>("/storage/stats", { signal }),
  listCustomFields: async (signal?: AbortSignal) => asList<Json>(await dmsJson("/custom-fields", { signal }), "custom fields"),
  createCustomField: (body: unknown) => dmsRecord("/custom-fields", { method: "POST", body }, "custom field"),
  updateCustomField: (id: string, body: unknown) => dmsRecord(`/custom-fields/${segment(id)}`, { method: "PATCH", body }, "custom field"),
  async deleteCustomField(id: string): Promise<void> {
    await dmsJson(`/custom-fields/${segment(id)}`, { method: "DELETE" });
  },
  listDocAccess: (id: string) => dmsJson<unknown[]>(doc(id, "/access")),
  grantDocAccess: (id: string, body: unknown) => dmsJson<unknown>(doc(id, "/access"), { method: "POST", body }),
  async revokeDocAccess(id: string, accessId: string): Promise<void> {
    await dmsJson(doc(id, `/access/${segment(accessId)}`), { method: "DELETE" });
  },
  applyAccessProfile: (id: string, profileId: string, userIds: string[] = [], roleIds: string[] = []) =>
    dmsJson<unknown>(doc(id, "/apply-profile"), {
      method: "POST",
      body: { profile_id: profileId, user_ids: userIds, role_ids: roleIds },
    }),
  listTagObjects: (signal?: AbortSignal): Promise<DmsTag[]> => readTags(signal),
  createTag: (name: string, color?: string): Promise<DmsTag> => createTag(name, color ?? null),
  updateTag: (id: string, body: unknown) => dmsJson<unknown>(`/tags/${segment(id)}`, { method: "PATCH", body }),
  async deleteTag(id: string): Promise<void> {
    await dmsJson(`/tags/${segment(id)}`, { method: "DELETE" });
  },
  listArchivePlaces: async (signal?: AbortSignal) => mapArchivePlaces(await listStorageRows(signal)),
  async createArchivePlace(place: Omit<ArchivePlace, "id">): Promise<ArchivePlace> {
    return mapArchivePlace(
      (await dmsRecord(
        "/storage-places",
        { method: "POST", body: { parent_id: null, name: place.label, kind: place.type, location_detail: place.location_detail } },
        "storage place",
      )) as ServerPlace,
    );
  },
  async updateArchivePlace(id: string, patch: Partial<Omit<ArchivePlace, "id">>): Promise<ArchivePlace> {
    const body = present(patch, [
      ["label", "name"],
      ["type", "kind"],
      ["location_detail", "location_detail"],
    ]);
    return mapArchivePlace((await dmsRecord(`/storage-places/${segment(id)}`, { method: "PATCH", body }, "storage place")) as ServerPlace);
  },
  async deleteArchivePlace(id: string): Promise<void> {
    await dmsJson(`/storage-places/${segment(id)}`, { method: "DELETE" });
  },
  async listTags(signal?: AbortSignal): Promise<string[]> {
    return (await dmsApi.listTagObjects(signal)).map((tag) => tag.name);
  },
  listClients: async (signal?: AbortSignal): Promise<DmsClient[]> => asList<Json>(await dmsJson("/clients", { signal }), "clients").map(mapClient),
  async createClient(client: { name: string; ref?: string; city?: string }): Promise<DmsClient> {
    return mapClient(
      await dmsRecord("/clients", { method: "POST", body: { name: client.name, address: client.city || null, notes: client.ref || null } }, "correspondent"),
    );
  },
  async updateClient(id: string, patch: ClientPatch): Promise<DmsClient> {
    const body = present(patch, [
      ["name", "name"],
      ["address", "address"],
      ["ref", "notes"],
    ]);
    return mapClient(await dmsRecord(`/clients/${segment(id)}`, { method: "PATCH", body }, "correspondent"));
  },
  async deleteClient(id: string): Promise<void> {
    await dmsJson(`/clients/${segment(id)}`, { method: "DELETE" });
  },
  listUsers: async (signal?: AbortSignal): Promise<DmsUser[]> => asList<Json>(await jsonCall(companyPath("/members"), { signal }), "members").map(mapUser),
  listRoles: async (signal?: AbortSignal): Promise<DmsRole[]> => asList<Json>(await jsonCall(companyPath("/roles"), { signal }), "roles").map(mapRole),
  listStorageSpaces: async (signal?: AbortSignal): Promise<StorageSpace[]> => buildStorageTree(await listStorageRows(signal)),
  saveStorageSpaces: (tree: StorageSpace[], previous: StorageSpace[]) => saveStorageTree(tree, previous),
  listSharedWithMe: async (signal?: AbortSignal) => rows(await dmsJson("/shared", { signal }), "shared documents"),
  listAccessProfiles: async (signal?: AbortSignal): Promise<AccessProfile[]> =>
    asList<Json>(await dmsJson("/access-profiles", { signal }), "access profiles").map(mapAccessProfile),
  async createAccessProfile(profile: Omit<AccessProfile, "id">): Promise<AccessProfile> {
    const body = { name: profile.name, color: profile.color, description: profile.description ?? null, permissions: profile.permissions ?? [] };
    return mapAccessProfile(await dmsRecord("/access-profiles", { method: "POST", body }, "access profile"));
  },
  async updateAccessProfile(id: string, patch: Partial<Omit<AccessProfile, "id">>): Promise<AccessProfile> {
    const body = present(patch, [
      ["name", "name"],
      ["color", "color"],
      ["description", "description"],
      ["permissions", "permissions"],
    ]);
    return mapAccessProfile(await dmsRecord(`/access-profiles/${segment(id)}`, { method: "PATCH", body }, "access profile"));
  },
  async deleteAccessProfile(id: string): Promise<void> {
    await dmsJson(`/access-profiles/${segment(id)}`, { method: "DELETE" });
  },
};

export type DmsApi = typeof dmsApi;

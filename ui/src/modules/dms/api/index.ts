export { dmsApi, patchBody, type DmsApi, type DocumentPage, type ListParams } from "./dmsApi";
export { fetchRawBlob, fetchRawDocument, dmsPath, requireCompanyId, type RawDocument } from "./transport";
export { formatFileSize } from "../lib/fileSize";
export * from "./mappers";
export { tagCache, resolveTagIds, loadTagCache, clearTagCache } from "./tagCache";
export { currentEpoch, bumpEpoch } from "./epoch";
export { serialQueue } from "./serial";

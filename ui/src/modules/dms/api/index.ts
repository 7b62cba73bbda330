export { dmsApi, patchBody, type DmsApi, type DocumentPage, type ListParams } from "./dmsApi";
export { fetchRawBlob, fetchRawDocument, dmsPath, requireCompanyId, type RawDocument } from "./transport";
export { formatFileSize } from "../lib/fileSize";
export * from "./mappers";
export { tagCache, resolveTagIds, clearTagCache } from "./tagCache";
export { serialQueue } from "./serial";

// The library's records as its pages show them.
export interface DmsPreviewUrls {
  full?: string | null;
  sm: string | null;
  md: string | null;
  lg: string | null;
  xl: string | null;
}

export interface DmsDocument {
  id: string;
  client: string;
  title: string;
  type: string;
  date: string;
  dateCreated: string;
  size: string;
  mimeType: string;
  tags: string[];
  thumb_b64: string | null;
  previewFull: string | null;
  urls: DmsPreviewUrls;
  ocrText?: string;
  meta: { ref?: string; [key: string]: unknown };
  [key: string]: unknown;
}

export interface DmsClient {
  id: string;
  name: string;
  ref?: string;
  city?: string;
  [key: string]: unknown;
}

export interface DmsTag {
  id: string;
  name: string;
  color: string | null;
}

export type GroupBy = "day" | "month" | "year";
export type LibraryView = "grid" | "list";

export interface LibraryFilters {
  search: string;
  clientId: string;
  tags: string[];
  types: string[];
  groupBy: GroupBy;
  view: LibraryView;
}

export type UploadStage = "idle" | "reading" | "uploading" | "processing" | "done" | "error";

export interface UploadProgress {
  stage: UploadStage;
  percent: number;
  message: string;
}

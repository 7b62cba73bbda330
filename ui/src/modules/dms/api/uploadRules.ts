// How large an upload may be: pure rules shared by every upload
// of the library (the upload page, the scan's save, a document's new version).

// (An upload's time bound is the REST client's rule: shell/api's uploadTimeoutMs.)
export const MIB = 1_048_576;
// A multipart part's boundary line and headers, counted generously: the estimate of a body must
// not fall short of what the browser sends.
const PART_OVERHEAD_BYTES = 256;

export interface UploadLimits {
  /** The largest request body the server takes, when it said so; null when unknown. */
  serverMaxBytes: number | null;
  /** The library settings' own maximum for a file, in MB as stored; 0 lifts it. */
  pageMaxMb: number;
}

/** The server's limit from its storage figures (`max_upload_bytes`), or null when it gives none. */
export function serverLimitOf(stats: unknown): number | null {
  const value = typeof stats === "object" && stats !== null ? (stats as { max_upload_bytes?: unknown }).max_upload_bytes : undefined;
  return typeof value === "number" && Number.isFinite(value) && value > 0 ? value : null;
}

/** A limit in bytes as MB for a message: one decimal, rounded down so it never promises more. */
export function megabytes(bytes: number): number {
  return Math.floor((bytes / MIB) * 10) / 10;
}

/** The limit in MB that refuses `bytes` (the smaller of the two when both apply), or null. */
export function sizeRefusal(bytes: number, { serverMaxBytes, pageMaxMb }: UploadLimits): number | null {
  const limits: { bytes: number; mb: number }[] = [];
  if (pageMaxMb > 0) limits.push({ bytes: pageMaxMb * MIB, mb: pageMaxMb });
  if (serverMaxBytes !== null && serverMaxBytes > 0) limits.push({ bytes: serverMaxBytes, mb: megabytes(serverMaxBytes) });
  const smallest = limits.sort((a, b) => a.bytes - b.bytes)[0];
  return smallest && bytes > smallest.bytes ? smallest.mb : null;
}

/** The size of the form's "file" part and an upper estimate of the whole multipart body. */
export function formSizes(form: FormData): { file: number; body: number } {
  let file = 0;
  let body = PART_OVERHEAD_BYTES;
  const encoder = new TextEncoder();
  form.forEach((value, name) => {
    const bytes = typeof value === "string" ? encoder.encode(value).length : value.size + encoder.encode(value.name).length;
    if (name === "file" && typeof value !== "string") file += value.size;
    body += PART_OVERHEAD_BYTES + encoder.encode(name).length + bytes;
  });
  return { file, body };
}

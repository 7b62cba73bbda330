// Saves a document's original file through a blob download, which the desktop host turns into its
// save dialog. The server's address is fetched without the token; when it cannot be read (or is not
// a safe address) the bytes come from the raw endpoint with the token instead. Both reads are held
// to the client's bounds for a document read. A download that fails says so, with its reason (the
// server's refusal, or the bound the read went past).
import { errorMessage } from "../../../kit/loadable";
import { saveFile } from "../../../kit/saveFile";
import { ApiError, readRaw } from "../../../shell/api";
import { i18n } from "../../../shell/i18n";
import { toast } from "../../../shell/toast";
import { dmsApi } from "../api/dmsApi";
import { fetchRawBlob } from "../api/transport";
import { checkedDownloadAddress, downloadFileName } from "../lib/downloadAddress";
import { fileNameExtension } from "../../../kit/fileKind";

interface Downloaded {
  id: string;
  title: string;
  mimeType?: string;
  /** The file's size as the library lists it: a read of more is refused at once. */
  sizeBytes?: number;
}

async function fromAddress(address: string | null, sizeBytes: number | undefined): Promise<Blob | null> {
  if (!address) return null;
  try {
    const { ok, blob } = await readRaw(address, { credentials: "omit" }, sizeBytes);
    return ok ? blob : null;
  } catch {
    return null;
  }
}

async function saveDocumentFile(doc: Downloaded): Promise<void> {
  let address: string | null;
  try {
    address = checkedDownloadAddress(await dmsApi.downloadDocument(doc.id));
  } catch (error) {
    // The server's refusal (no right to download, no such document) holds for its file too.
    if (error instanceof ApiError) throw error;
    address = null;
  }
  const blob = (await fromAddress(address, doc.sizeBytes)) ?? (await fetchRawBlob(doc.id, "full", doc.sizeBytes)).blob;
  const name = downloadFileName(doc.title, doc.mimeType || blob.type);
  await saveFile(blob, name, doc.mimeType || blob.type || "application/octet-stream", fileNameExtension(name) || "bin");
}

export async function downloadDocument(doc: Downloaded): Promise<void> {
  try {
    await saveDocumentFile(doc);
  } catch (error) {
    console.error("download:", error);
    toast.error(i18n.t("common:dmsLibrary.download.failed"), errorMessage(error, i18n.t("common:dmsLibrary.download.noReason")));
  }
}

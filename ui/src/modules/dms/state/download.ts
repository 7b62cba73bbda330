// Saves a document's original file through a blob download, which the desktop host turns into its
// save dialog. The server's address is fetched without the token; when it cannot be read (or is not
// a safe address) the bytes come from the raw endpoint with the token instead. Both reads are held
// to the client's bounds for a document read.
import { saveFile } from "../../../kit/saveFile";
import { readRaw } from "../../../shell/api";
import { dmsApi } from "../api/dmsApi";
import { fetchRawBlob } from "../api/transport";
import { checkedDownloadAddress, downloadFileName } from "../lib/downloadAddress";
import { fileNameExtension } from "../../../kit/fileKind";

async function fromAddress(address: string | null): Promise<Blob | null> {
  if (!address) return null;
  try {
    const { ok, blob } = await readRaw(address, { credentials: "omit" });
    return ok ? blob : null;
  } catch {
    return null;
  }
}

export async function downloadDocument(doc: { id: string; title: string; mimeType?: string }): Promise<void> {
  let address: string | null;
  try {
    address = checkedDownloadAddress(await dmsApi.downloadDocument(doc.id));
  } catch {
    address = null;
  }
  const blob = (await fromAddress(address)) ?? (await fetchRawBlob(doc.id, "full")).blob;
  const name = downloadFileName(doc.title);
  await saveFile(blob, name, doc.mimeType || blob.type || "application/octet-stream", fileNameExtension(name) || "bin");
}

// What a draft keeps of the document the image entry works on: plain data naming it, never its
// pictures or bytes. Given back, it names the library's record when listed, else a bare one.
import type { DmsDocument } from "../../dms";
import { localDocument } from "./localDocument";

export interface DocumentRef {
  id: string;
  title: string;
  mimeType: string;
}

export const documentRef = (doc: DmsDocument): DocumentRef => ({ id: doc.id, title: doc.title, mimeType: doc.mimeType ?? "" });

export function refDocument(ref: DocumentRef, documents: readonly DmsDocument[]): DmsDocument {
  return documents.find((doc) => doc.id === ref.id) ?? localDocument({ name: ref.title, type: ref.mimeType }, new Date(), ref.id);
}

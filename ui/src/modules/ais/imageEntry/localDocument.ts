// A file the user picks instead of a library document: it lends its name and type only.
import type { DmsDocument } from "../../dms";

export function localDocument(file: { name: string; type: string }, now: Date, id: string): DmsDocument {
  const stamp = now.toISOString();
  return {
    id,
    client: "",
    title: file.name,
    type: "",
    date: stamp,
    dateCreated: stamp,
    size: "",
    pages: 1,
    tags: [],
    sharedUsers: [],
    sharedRoles: [],
    thumbs: { blur: "", thumb_sm: "", thumb_md: "", thumb_lg: "", thumb_xl: "", original: "" },
    meta: { ref: "", currency: "", amount: "", vat: "", archivePlaces: [] },
    uploadedBy: "",
    uploadedAt: stamp,
    mimeType: file.type,
    thumb_b64: null,
    urls: { sm: null, md: null, lg: null, xl: null },
    previewFull: null,
  };
}

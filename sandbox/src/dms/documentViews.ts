import type { Store } from "../data/store.js";
import type { DocumentRecord } from "../data/types.js";

export function tagsOf(store: Store, doc: DocumentRecord) {
  return doc.tag_ids.flatMap((id) => {
    const tag = store.tags.find((t) => t.id === id && t.company_id === doc.company_id);
    return tag ? [{ id: tag.id, name: tag.name, color: tag.color }] : [];
  });
}

export function clientName(store: Store, doc: DocumentRecord): string | null {
  if (!doc.client_id) return null;
  return store.clients.find((c) => c.id === doc.client_id && c.company_id === doc.company_id)?.name ?? null;
}

// The row form of the document lists and of the upload's answer.
export function listView(store: Store, doc: DocumentRecord) {
  return {
    id: doc.id,
    title: doc.title,
    doc_type: doc.doc_type,
    client_id: doc.client_id ?? "",
    client_name: clientName(store, doc),
    size_bytes: doc.size_bytes,
    created_at: doc.created_at,
    tags: tagsOf(store, doc),
    mime_type: doc.mime_type,
    // Only a picture given as data goes back out: a stored address would be fetched by the viewer.
    thumb_b64: doc.thumb_b64?.startsWith("data:image/") ? doc.thumb_b64 : null,
    uploaded_by: doc.uploaded_by,
    preview_keys: { ...doc.preview_keys },
    storage_place_id: doc.storage_place_id,
  };
}

export function fullView(store: Store, doc: DocumentRecord) {
  return {
    ...listView(store, doc),
    custom_fields: doc.custom_fields,
    file_key: doc.file_key,
    texts: doc.texts.map((ocr_text) => ({ ocr_text })),
    notes: doc.notes.map((note) => ({ ...note })),
    access: doc.access.map((grant) => ({ ...grant })),
    archived_at: doc.archived_at,
    deleted_at: doc.deleted_at,
  };
}

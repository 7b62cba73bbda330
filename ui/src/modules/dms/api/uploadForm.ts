// The multipart form of one upload, parts in the server's expected order.
import type { DmsUploadInput, PreviewSet, PreviewSize } from "../state/types";

export interface UploadRequest {
  input: DmsUploadInput;
  tagIds: string[];
  previews: PreviewSet;
}

const SIZES: readonly PreviewSize[] = ["sm", "md", "lg", "xl"];

/** The upload's custom fields: ref, currency, amount and date, then the extras (which win). */
export function uploadCustomFields(input: DmsUploadInput): Record<string, unknown> {
  return {
    ref: input.ref ?? "",
    currency: input.currency ?? "",
    amount: input.amount ?? "",
    date: input.date ?? "",
    ...(input.extras ?? {}),
  };
}

export function buildUploadForm({ input, tagIds, previews }: UploadRequest): { form: FormData; thumb: string | null } {
  const form = new FormData();
  form.append("file", input.file, input.file.name);
  form.append("title", input.title);
  form.append("doc_type", input.type);
  if (input.client) form.append("client_id", input.client);
  const place = input.archivePlaces?.[0];
  if (place) form.append("storage_place_id", place.id);
  if (tagIds.length > 0) form.append("tag_ids", JSON.stringify(tagIds));
  form.append("custom_fields", JSON.stringify(uploadCustomFields(input)));
  const thumb = previews.thumb_b64 || input.thumb_b64 || null;
  if (thumb) form.append("thumb_b64", thumb);
  for (const size of SIZES) {
    const blob = previews.blobs[size];
    if (blob) form.append(`preview_${size}`, blob, `${size}.jpg`);
  }
  return { form, thumb };
}

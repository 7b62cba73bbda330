// Card pictures read once per document and size while the company stays: a card drawn again
// (scrolled back, grid and list switched, regrouped) shows the picture already read. Emptied,
// and its object URLs released, by the library's reset.
import { fetchRawDocument, type RawDocument } from "../api/transport";
import type { PreviewSize } from "./types";

const pictures = new Map<string, Promise<RawDocument>>();
const made: string[] = [];

/**
 * The stored picture of a document at a size; a failed read is forgotten so a later card asks
 * again. `originalBytes`: the listed size of a picture answered by its own file, its read's bound.
 */
export function cardPicture(docId: string, size: PreviewSize, originalBytes?: number): Promise<RawDocument> {
  const key = `${docId}\n${size}`;
  let picture = pictures.get(key);
  if (!picture) {
    picture = fetchRawDocument(docId, size, originalBytes).then((raw) => {
      made.push(raw.url);
      return raw;
    });
    pictures.set(key, picture);
    picture.catch(() => pictures.delete(key));
  }
  return picture;
}

export function clearCardPictures(): void {
  pictures.clear();
  for (const url of made.splice(0)) URL.revokeObjectURL(url);
}

// The size caps of documents unpacked by the pages (Word files, workbooks, slides), in one place.
// What an archive's directory declares is never trusted: entries are inflated here with a running
// count of the bytes actually produced, and the readers after it get only those bytes.
import { Unzip, UnzipInflate, zipSync, type Zippable } from "fflate";

/** Raw bytes above this are not unpacked at all. */
export const MAX_UNPACK_BYTES = 25 * 1024 * 1024;
/** What one archive may produce once inflated, all entries together. */
export const MAX_UNPACKED_TOTAL = 100 * 1024 * 1024;

export class TooLargeError extends Error {}

// Input is fed in slices so that the count is checked at least every ~16 MB of output (deflate
// expands at most about 1,032 times).
const SLICE = 16 * 1024;

const isZip = (bytes: Uint8Array) => bytes.length >= 4 && bytes[0] === 0x50 && bytes[1] === 0x4b && bytes[2] === 0x03 && bytes[3] === 0x04;

const tooLarge = (size: number) => {
  if (size > MAX_UNPACK_BYTES) throw new TooLargeError("File too large to show here (over 25 MB)");
};

function checkRawSize(bytes: Uint8Array): void {
  tooLarge(bytes.length);
}

/** A file's bytes for a reader that unpacks it, refused before they are read when there are too many. */
export function bytesToUnpack(file: Blob): Promise<ArrayBuffer> {
  tooLarge(file.size);
  return file.arrayBuffer();
}

/**
 * The entries of a ZIP archive that `keep` selects, inflated under the running cap (entries not
 * kept are never inflated). Throws TooLargeError past the cap, a plain Error for a broken archive.
 */
export function unpackEntries(bytes: Uint8Array, keep: (name: string) => boolean = () => true, cap = MAX_UNPACKED_TOTAL): Map<string, Uint8Array> {
  checkRawSize(bytes);
  const entries = new Map<string, Uint8Array>();
  const open = new Set<string>();
  let produced = 0;
  const unzip = new Unzip((file) => {
    if (file.name.endsWith("/") || !keep(file.name)) return;
    const parts: Uint8Array[] = [];
    open.add(file.name);
    file.ondata = (error, chunk, final) => {
      if (error) throw error;
      produced += chunk.length;
      if (produced > cap) throw new TooLargeError("File too large to show here once unpacked");
      parts.push(chunk);
      if (!final) return;
      open.delete(file.name);
      entries.set(file.name, join(parts));
    };
    file.start();
  });
  unzip.register(UnzipInflate);
  for (let at = 0; at < bytes.length; at += SLICE) unzip.push(bytes.subarray(at, at + SLICE), at + SLICE >= bytes.length);
  if (open.size > 0) throw new Error("The archive is cut short");
  return entries;
}

function join(parts: Uint8Array[]): Uint8Array {
  if (parts.length === 1) return parts[0]!;
  const whole = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) whole.set(part, (at += part.length) - part.length);
  return whole;
}

/**
 * Bytes a document reader may unpack: a ZIP archive comes back inflated under the cap and packed
 * again without compression, so the reader inflates nothing itself; other formats only have their
 * raw size checked.
 */
export function withinUnpackLimits(bytes: Uint8Array): Uint8Array {
  checkRawSize(bytes);
  if (!isZip(bytes)) return bytes;
  const files: Zippable = {};
  for (const [name, data] of unpackEntries(bytes)) files[name] = [data, { level: 0 }];
  return zipSync(files);
}

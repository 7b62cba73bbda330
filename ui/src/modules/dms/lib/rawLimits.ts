// Raw bytes above this are not unpacked in the page (Word, workbooks).
export const MAX_UNPACK_BYTES = 25 * 1024 * 1024;
// What an archive may hold once unpacked, read from its own directory before anything is inflated.
export const MAX_UNPACKED_TOTAL = 200 * 1024 * 1024;

export class TooLargeError extends Error {}

/** The sum of the entries' unpacked sizes of a ZIP archive, from its central directory; null when not a ZIP. */
export function zipUnpackedTotal(bytes: Uint8Array): number | null {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const lowest = Math.max(0, bytes.length - 65_557);
  for (let end = bytes.length - 22; end >= lowest; end--) {
    if (view.getUint32(end, true) !== 0x06054b50) continue;
    const entries = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    let total = 0;
    for (let i = 0; i < entries; i++) {
      if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014b50) return null;
      total += view.getUint32(at + 24, true);
      at += 46 + view.getUint16(at + 28, true) + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
    }
    return total;
  }
  return null;
}

/** Refuses bytes too large to unpack in the page. */
export function checkUnpackable(bytes: Uint8Array): void {
  if (bytes.length > MAX_UNPACK_BYTES) throw new TooLargeError("File too large to show here (over 25 MB)");
  const unpacked = zipUnpackedTotal(bytes);
  if (unpacked !== null && unpacked > MAX_UNPACKED_TOTAL) throw new TooLargeError("File too large to show here once unpacked");
}

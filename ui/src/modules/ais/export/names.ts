// Names built from data: file names and sheet names the writer and the file system accept.
import { withoutBidiControls } from "../../../kit/bidiControls";

// Control characters and the characters a file name cannot hold on any desktop system.
// eslint-disable-next-line no-control-regex
const FILE_UNSAFE = /[/\\:*?"<>|\u0000-\u001f\u007f]/g;

/** A part of a file name taken from data (a type code, an account number). */
export function safeFileSegment(text: string): string {
  return withoutBidiControls(text).replace(FILE_UNSAFE, "_");
}

const SHEET_UNSAFE = /[:\\/?*[\]]/g;
export const SHEET_NAME_MAX = 31;

/** A sheet name the writer accepts: forbidden characters become "_", at most 31, never empty. */
export function safeSheetName(name: string | undefined, fallback: string): string {
  const cleaned = withoutBidiControls(name ?? "").replace(SHEET_UNSAFE, "_").slice(0, SHEET_NAME_MAX);
  return cleaned === "" ? fallback : cleaned;
}

/** The name itself when free, else its first 28 characters, "_" and the first free number from 2. */
export function uniqueSheetName(name: string, used: ReadonlySet<string>): string {
  if (!used.has(name)) return name;
  const stem = name.slice(0, SHEET_NAME_MAX - 3);
  for (let k = 2; ; k++) {
    const candidate = `${stem}_${k}`.slice(0, SHEET_NAME_MAX);
    if (!used.has(candidate)) return candidate;
  }
}

// The Arabic-capable font of report PDFs: DejaVu Sans, copied into the bundle at build with its
// licence from the system's font package.
import type { jsPDF } from "jspdf";

export const ARABIC_FONT = "DejaVuSans";

export interface FontFiles {
  regular: Uint8Array;
  bold: Uint8Array;
}

export type FontSource = () => Promise<FontFiles>;

async function bytesOf(path: string): Promise<Uint8Array> {
  const response = await fetch(path);
  if (!response.ok) throw new Error(`font ${path}: HTTP ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
}

let bundled: Promise<FontFiles> | null = null;

/** The bundled font files, fetched from the app's own assets once. */
export const bundledFonts: FontSource = () => {
  bundled ??= Promise.all([
    bytesOf("/vendor/fonts/DejaVuSans.ttf"),
    bytesOf("/vendor/fonts/DejaVuSans-Bold.ttf"),
  ]).then(([regular, bold]) => ({ regular, bold }));
  bundled.catch(() => (bundled = null));
  return bundled;
};

function binaryString(bytes: Uint8Array): string {
  let out = "";
  for (let i = 0; i < bytes.length; i += 0x8000) out += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return out;
}

export function registerArabicFont(doc: jsPDF, files: FontFiles): void {
  doc.addFileToVFS("DejaVuSans.ttf", binaryString(files.regular));
  doc.addFont("DejaVuSans.ttf", ARABIC_FONT, "normal");
  doc.addFileToVFS("DejaVuSans-Bold.ttf", binaryString(files.bold));
  doc.addFont("DejaVuSans-Bold.ttf", ARABIC_FONT, "bold");
}

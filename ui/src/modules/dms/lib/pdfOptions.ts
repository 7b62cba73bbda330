// How every PDF is opened, on the page or in a worker: character maps, standard fonts, WASM decoders
// and colour profiles from the bundle, and nothing from the document ever evaluated.
import type { DocumentInitParameters } from "pdfjs-dist/types/src/display/api";

const VENDOR = "/vendor/pdfjs/";

export function pdfOpenOptions(data?: Uint8Array): DocumentInitParameters & { isEvalSupported: boolean } {
  return {
    data,
    // This release never compiles font programs into functions; the flag keeps any build that
    // still could from doing so.
    isEvalSupported: false,
    enableXfa: false,
    cMapUrl: `${VENDOR}cmaps/`,
    cMapPacked: true,
    standardFontDataUrl: `${VENDOR}standard_fonts/`,
    wasmUrl: `${VENDOR}wasm/`,
    iccUrl: `${VENDOR}iccs/`,
  };
}

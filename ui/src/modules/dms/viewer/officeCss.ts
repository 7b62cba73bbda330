// Page looks of converted Word documents and sheets, scaled by the viewer's zoom. They set their
// own text colours: the panes around a viewer may set theirs for a dark background.
import { COLOURS, FONTS } from "../../../kit/tokens";

export function officeCss(scale: number): string {
  const px = (value: number) => `${Math.round(value * scale)}px`;
  return `
.dms-doc-page { background: ${COLOURS.surface}; margin: 16px auto; padding: ${px(56)} ${px(64)}; max-width: ${px(820)}; font-size: ${px(13)}; line-height: 1.55; color: ${COLOURS.ink}; box-shadow: 0 2px 10px rgba(0,0,0,.08); }
.dms-doc-page p { margin: 0 0 .9em; }
.dms-doc-page h1 { font-size: 1.6em; } .dms-doc-page h2 { font-size: 1.3em; } .dms-doc-page h3 { font-size: 1.1em; }
.dms-doc-page table { border-collapse: collapse; } .dms-doc-page td, .dms-doc-page th { border: 1px solid ${COLOURS.border}; padding: 6px 10px; }
.dms-doc-page img { max-width: 100%; } .dms-doc-page ul, .dms-doc-page ol { padding-left: 1.5em; }
.dms-xlsx-page { font-family: ${FONTS.monoLight}; font-size: ${px(11.5)}; padding: 8px; color: ${COLOURS.text}; background: ${COLOURS.surface}; }
.dms-xlsx-page table { border-collapse: collapse; background: ${COLOURS.surface}; }
.dms-xlsx-page td { border: 1px solid ${COLOURS.border}; padding: 4px 8px; white-space: nowrap; min-width: 60px; color: ${COLOURS.text}; }
.dms-xlsx-page tr:first-child td { background: ${COLOURS.green50}; font-weight: 700; color: ${COLOURS.green800}; }
`;
}

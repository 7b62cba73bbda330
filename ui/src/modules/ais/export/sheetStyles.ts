// Fills, fonts and borders of the styled report sheets, and the style of each kind of row.
import { hexDigits } from "../../../kit/colourFormats";
import { COLOURS } from "../../../kit/tokens";
import type { ExportColumn } from "./types";

export const AMOUNT_FORMAT = "#,##0.00";

const FILL = { dark: hexDigits(COLOURS.slate800), medium: hexDigits(COLOURS.slate700), colHead: hexDigits(COLOURS.slate100), total: hexDigits(COLOURS.slate200), white: hexDigits(COLOURS.surface) } as const;

interface Font {
  name: string;
  sz: number;
  bold: boolean;
  color: { rgb: string };
}

const font = (name: string, sz: number, bold: boolean, rgb: string): Font => ({ name, sz, bold, color: { rgb } });
const FONT = {
  whiteBold: font("Calibri", 10, true, hexDigits(COLOURS.surface)),
  darkBold: font("Calibri", 9, true, hexDigits(COLOURS.slate800)),
  dark: font("Calibri", 9, false, hexDigits(COLOURS.grey700)),
  gray: font("Calibri", 8, false, hexDigits(COLOURS.muted)),
  mono: font("Courier New", 9, false, hexDigits(COLOURS.grey700)),
  monoBold: font("Courier New", 9, true, hexDigits(COLOURS.slate800)),
};

type Side = { style: string; color: { rgb: string } };
const thin: Side = { style: "thin", color: { rgb: hexDigits(COLOURS.slate300) } };
const medium: Side = { style: "medium", color: { rgb: hexDigits(COLOURS.slate400) } };
const sides = (top: Side, right: Side, bottom: Side, left: Side) => ({ top, right, bottom, left });
const BORDER = {
  all: sides(thin, thin, thin, thin),
  outer: sides(medium, medium, medium, medium),
  colHead: sides(medium, thin, medium, thin),
  total: sides(medium, thin, medium, thin),
};

export interface CellStyle {
  fill?: { patternType: "solid"; fgColor: { rgb: string } };
  font?: Font;
  border?: Record<string, Side>;
  alignment?: { horizontal?: string; vertical: "center" };
  numFmt?: string;
}

const solid = (rgb: string) => ({ patternType: "solid" as const, fgColor: { rgb } });
const byColumn = (column: ExportColumn | undefined) => (column?.align === "right" ? "right" : "left");
const hex = (color: string | undefined) => (/^#[0-9a-fA-F]{6}$/.test(color ?? "") ? hexDigits(color!) : hexDigits(COLOURS.indigo500));

export const ROW_HEIGHT: Record<string, number> = { blank: 6, title: 22, company: 18, colHead: 20, total: 20, section: 18 };

/** The style of one cell by its row kind, column and value. */
export function cellStyle(kind: string, index: number, column: ExportColumn | undefined, value: unknown, sectionColor?: string): CellStyle {
  const numeric = typeof value === "number";
  const align = (horizontal: string) => ({ horizontal, vertical: "center" as const });
  switch (kind) {
    case "company":
      return { fill: solid(FILL.dark), font: FONT.whiteBold, border: BORDER.outer, alignment: align("left") };
    case "title":
      return {
        fill: solid(FILL.medium),
        font: { ...FONT.whiteBold, sz: 11 },
        border: BORDER.outer,
        alignment: align(index === 0 ? "center" : "right"),
      };
    case "period":
      return { fill: solid(FILL.dark), font: FONT.gray, alignment: align("center") };
    case "blank":
      return { fill: solid(FILL.dark), alignment: { vertical: "center" } };
    case "colHead":
      return { fill: solid(FILL.colHead), font: FONT.darkBold, border: BORDER.colHead, alignment: align(byColumn(column)) };
    case "section": {
      const rgb = hex(sectionColor);
      return {
        fill: solid(FILL.white),
        font: index === 0 ? { ...FONT.darkBold, sz: 10, color: { rgb } } : FONT.dark,
        border: index === 0 ? { ...BORDER.all, left: { style: "thick", color: { rgb } } } : BORDER.all,
        alignment: align(byColumn(column)),
      };
    }
    case "subhead":
      return { fill: solid(FILL.colHead), font: FONT.darkBold, border: BORDER.all, alignment: align(byColumn(column)) };
    case "total":
      return {
        fill: solid(FILL.total),
        font: FONT.monoBold,
        border: BORDER.total,
        alignment: align(byColumn(column)),
        ...(numeric ? { numFmt: AMOUNT_FORMAT } : {}),
      };
    default: {
      const amount = numeric && column?.isNum === true;
      return {
        fill: solid(FILL.white),
        font: amount ? FONT.mono : FONT.dark,
        border: BORDER.all,
        alignment: align(byColumn(column)),
        ...(amount ? { numFmt: AMOUNT_FORMAT } : {}),
      };
    }
  }
}

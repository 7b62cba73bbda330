// The two preview images filed with a report: a full preview card and a 20 × 20 swatch.
import { COLOURS, FONTS } from "../../../../kit/tokens";

const FORMAT_COLOURS: Record<string, string> = { pdf: COLOURS.danger, xlsx: COLOURS.green600, docx: COLOURS.blue600 };

export interface ReportPreviews {
  thumb: string;
  full: string;
}

function canvas(width: number, height: number): [HTMLCanvasElement, CanvasRenderingContext2D] {
  const el = document.createElement("canvas");
  el.width = width;
  el.height = height;
  const ctx = el.getContext("2d");
  if (!ctx) throw new Error("No 2D canvas");
  return [el, ctx];
}

export function makeReportThumbnails(ext: string, title: string): ReportPreviews {
  const colour = FORMAT_COLOURS[ext] ?? COLOURS.slate600;
  const [full, f] = canvas(280, 380);
  f.fillStyle = COLOURS.slate50;
  f.fillRect(0, 0, 280, 380);
  f.fillStyle = `${colour}1a`;
  f.fillRect(0, 0, 280, 380);
  f.fillStyle = colour;
  f.beginPath();
  f.roundRect(90, 130, 100, 65, 10);
  f.fill();
  f.textAlign = "center";
  f.textBaseline = "middle";
  f.fillStyle = COLOURS.surface;
  f.font = `bold 18px ${FONTS.monoLight}`;
  f.fillText(ext.toUpperCase(), 140, 162);
  f.fillStyle = colour;
  f.font = `12px ${FONTS.display}`;
  f.fillText(title, 140, 260);
  f.fillStyle = COLOURS.slate300;
  f.font = "10px monospace";
  f.fillText("Vesk · Logiciel comptable", 140, 350);
  const [thumb, t] = canvas(20, 20);
  t.fillStyle = colour;
  t.fillRect(0, 0, 20, 20);
  return { full: full.toDataURL("image/jpeg", 0.85), thumb: thumb.toDataURL("image/png") };
}

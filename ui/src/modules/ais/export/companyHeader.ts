// The company rows above a plain spreadsheet export.
import { generatedOnDate } from "./dates";
import type { ExportCompany } from "./types";

const set = (value: string | null | undefined): value is string => typeof value === "string" && value !== "";

export function buildCompanyHeader(company: ExportCompany | null | undefined, title: string, _unused?: unknown): string[][] {
  void _unused;
  const rows: string[][] = [];
  const c = company ?? {};
  if (set(c.name)) rows.push([c.name]);
  if (set(c.nif)) rows.push([`NIF : ${c.nif}`]);
  if (set(c.nis)) rows.push([`NIS : ${c.nis}`]);
  if (set(c.rc)) rows.push([`RC  : ${c.rc}`]);
  const place = [c.address, c.wilaya].filter(set);
  if (place.length) rows.push([place.join(", ")]);
  rows.push([title]);
  rows.push([`Généré le ${generatedOnDate()}`, "Vesk — Logiciel comptable algérien"]);
  return rows;
}

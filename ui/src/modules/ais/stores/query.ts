// Query texts of the books' requests.
import type { QueryParams } from "./types";

function pairs(params: QueryParams | undefined, dropEmpty: boolean): string {
  return Object.entries(params ?? {})
    .filter(([, value]) => value !== null && value !== undefined && (!dropEmpty || value !== ""))
    .map(([key, value]) => `${encodeURIComponent(key)}=${encodeURIComponent(String(value))}`)
    .join("&");
}

/** "?" and the set pairs, or nothing at all when none is set. */
export function optionalQuery(params: QueryParams | undefined, dropEmpty = false): string {
  const text = pairs(params, dropEmpty);
  return text === "" ? "" : `?${text}`;
}

/** "?" and the set pairs; the "?" stays even when none is set. */
export function alwaysQuery(params: QueryParams | undefined): string {
  return `?${pairs(params, false)}`;
}

/** The company's path; every segment from data is encoded. */
export function companyPath(companyId: string, ...segments: string[]): string {
  return ["/companies", companyId, ...segments].map((s, i) => (i === 0 ? s : encodeURIComponent(s))).join("/");
}
